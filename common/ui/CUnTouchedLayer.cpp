/*
 * Decides each touch by comparing it, in the layer's own coordinates, with the background area
 * last given to setBackground().
 */
#include "common/ui/CUnTouchedLayer.h"

#include "platform/engine/Director.h"

using namespace engine;

bool CUnTouchedLayer::init() {
    setContentSize(Director::shared().getWinSize());
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    setBackKeyEnabled(true);
    setTouchPriority(kTouchPriority);
    return true;
}

void CUnTouchedLayer::setBackground(Sprite* sprite) {
    if (sprite) background_ = sprite->getTextureRect();
}

void CUnTouchedLayer::setBackground(Scale9Sprite* sprite) {
    if (!sprite) return;
    Size size = sprite->getContentSize();
    Vec2 anchor = sprite->getAnchorPoint();
    // Turns the anchored position into the lower left corner: x 400, anchor 0.5 and width 200 give
    // 300. The result is in the coordinates of the sprite's parent.
    background_ = Rect(sprite->getPositionX() - anchor.x * size.width,
                       sprite->getPositionY() - anchor.y * size.height, size.width, size.height);
}

void CUnTouchedLayer::addChild(ControlButton* button) {
    if (!button) return;
    Layer::addChild(button);
    // Lower numbers are asked first, so a button at 0 moves to -131 under a layer at -130.
    if (button->getTouchPriority() >= getTouchPriority()) {
        button->setTouchPriority(getTouchPriority() - 1);
    }
}

bool CUnTouchedLayer::touchBegan(const Touch& touch) {
    Vec2 local = convertToNodeSpace(touch.getLocation());
    if (isVisible() && background_.containsPoint(local)) return true;
    setVisible(false);
    return false;
}

void CUnTouchedLayer::touchEnded(const Touch&) {}
