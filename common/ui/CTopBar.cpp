/*
 * Assembles the bar from frames of one sheet, placing each piece against the edges of the visible
 * area. The two clipped base halves lie at z 0 and the batch with bar, corners and lines at z 1,
 * so the base stays behind. A missing frame costs only the pieces that depend on it, and init()
 * still succeeds.
 */
#include "common/ui/CTopBar.h"

#include "platform/engine/ClippingNode.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteBatchNode.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"

using namespace engine;

namespace {

// A sprite of the frame, or null while the frame is missing.
Sprite* frameSprite(const char* name, Vec2 anchor, Vec2 position) {
    if (!SpriteFrameCache::shared().findSpriteFrame(name)) return nullptr;
    Sprite* sprite = Sprite::createWithSpriteFrameName(name);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    return sprite;
}

}  // namespace

float CTopBar::GetTopBarHeight() {
    // The frame is looked up in the cache, which init() fills, so a call before the sheet is
    // loaded gives 0.
    SpriteFrame* frame = SpriteFrameCache::shared().findSpriteFrame("all_topbase.png");
    return frame ? frame->getOriginalSize().height : 0;
}

bool CTopBar::init() {
    if (!Layer::init()) return false;
    SpriteFrameCache::shared().addSpriteFramesWithFile("base_all.plist");
    // A batch node draws its children from a single texture, so whatever is added to it must be a
    // frame of this sheet.
    SpriteBatchNode* batch = SpriteBatchNode::create("base_all.png", kBatchCapacity);
    if (!batch) return false;
    addChild(batch, 1);

    addBaseHalf(true);
    addBaseHalf(false);

    Vec2 topLeft = VisibleRect::leftTop();
    Vec2 topRight = VisibleRect::rightTop();
    Sprite* bar = frameSprite("all_topbar.png", Vec2(0.5f, 1), VisibleRect::top());
    Sprite* left = frameSprite("all_topcorner.png", Vec2(0, 1), topLeft);
    Sprite* right = frameSprite("all_topcorner.png", Vec2(1, 1), topRight);
    for (Sprite* sprite : {bar, left, right}) {
        if (sprite) batch->addChild(sprite, 0);
    }
    if (right) right->setFlipX(true);
    // The lines are measured from the left corner and the bar; without either, the pieces added so
    // far stay and no line is drawn.
    if (!bar || !left) return true;

    float barHalf = bar->getContentSize().width / 2;
    // The gap between the left corner and the bar. With a visible width of 1000 from x 0, a corner
    // of 100 and a bar of 300, it is 500 - 0 - 100 - 150 = 250. Both corners use the same frame,
    // so the right gap is equal.
    float span = VisibleRect::center().x - topLeft.x - left->getContentSize().width - barHalf;
    Sprite* leftLine =
        frameSprite("all_topline.png", Vec2(0, 1), topLeft + Vec2(left->getContentSize().width, 0));
    Sprite* rightLine = right ? frameSprite("all_topline.png", Vec2(1, 1),
                                            topRight - Vec2(right->getContentSize().width, 0))
                              : nullptr;
    for (Sprite* line : {leftLine, rightLine}) {
        // A line without width would divide by zero; one 10 wide gets scale 25 for a gap of 250.
        if (!line || line->getContentSize().width <= 0) continue;
        line->setScaleX(span / line->getContentSize().width);
        batch->addChild(line, 0);
    }
    return true;
}

void CTopBar::addBaseHalf(bool left) {
    Rect visible = VisibleRect::rect();
    Size size(visible.size.width / 2, visible.size.height);
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect(Vec2(0, 0), Vec2(size.width, size.height), Color4B(255, 255, 255, 255));
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setContentSize(size);
    clip->setAnchorPoint(left ? Vec2(0, 1) : Vec2(1, 1));
    clip->setPosition(left ? VisibleRect::leftTop() : VisibleRect::rightTop());
    // The position is in the clip's own coordinates. Each strip hangs from its outer top corner,
    // so what reaches past the middle of the screen is cut off.
    if (Sprite* base = frameSprite("all_topbase.png", left ? Vec2(0, 1) : Vec2(1, 1),
                                   Vec2(left ? 0 : size.width, size.height))) {
        clip->addChild(base);
    }
    addChild(clip, 0);
}
