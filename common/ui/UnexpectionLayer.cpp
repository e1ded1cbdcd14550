/*
 * Blocks touches during a wait and shows a notice if the wait drags on. init builds the board,
 * label and spinner hidden; startUnexpectionAni makes the layer visible and schedules the notice
 * and the timeout; stopUnexpectionAni returns it to idle, directly or through timeOver. The
 * layer's visibility is the state flag that start, stop and touchBegan test, so toggling it
 * elsewhere would break their bookkeeping.
 */
#include "common/ui/UnexpectionLayer.h"

#include "common/session/HallEvents.h"
#include "common/text/StringUtils.h"
#include "common/ui/UnexpectionListener.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/engine/VisibleRect.h"

using namespace engine;

namespace {
// The label shares the board's depth and is drawn over it because it is added later.
constexpr int kBoardZ = 10000;
constexpr int kSpinnerZ = 10001;
constexpr Color3B kLabelColor{50, 30, 0};
}  // namespace

UnexpectionLayer* UnexpectionLayer::create(UnexpectionListener* listener) {
    auto* layer = new UnexpectionLayer(listener);
    return finishCreate(layer, layer->init());
}

UnexpectionLayer::~UnexpectionLayer() = default;

bool UnexpectionLayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    setTouchPriority(kIdlePriority);
    TextureCache::setPVRImagesHavePremultipliedAlpha(true);
    // The sheet must be loaded before the sprites below are made from its frames.
    SpriteFrameCache::shared().addSpriteFramesWithFile("loading_animation.plist");

    Vec2 centre = VisibleRect::center();
    Sprite* board = Sprite::createWithSpriteFrameName("loading_board.png");
    board->setPosition(centre);
    board->setVisible(false);
    addChild(board, kBoardZ, kBoardTag);
    float boardWidth = board->getContentSize().width;

    Label* label = Label::create(StringUtils::getStringById("HLS_UNEXPECTION_TIP"), "Arial", 30);
    label->setColor(kLabelColor);
    label->setAnchorPoint(Vec2(0, 0.5f));
    // Measured from the board's left edge: with the centre at 640 and a board 600 wide, the text
    // starts at 410, 70 inside the edge at 340.
    label->setPosition(centre.x + 70 - boardWidth / 2, centre.y);
    label->setVisible(false);
    addChild(label, kBoardZ, kLabelTag);

    Sprite* spinner = Sprite::createWithSpriteFrameName("loading_1.png");
    // The spinner's left edge lies 139 inside the board's right edge; half its width is added
    // because its position is its centre.
    spinner->setPosition(centre.x + boardWidth / 2 - 139 + spinner->getContentSize().width / 2,
                         board->getPositionY());
    spinner->setVisible(false);
    addChild(spinner, kSpinnerZ, kSpinnerTag);

    setVisible(false);
    return true;
}

void UnexpectionLayer::onExit() {
    Layer::onExit();
}

void UnexpectionLayer::registerWithTouchDispatcher() {
    // At the priority of its state: a layer that enters the stage while waiting still swallows.
    TouchDispatcher::shared().addTargetedHandler(this, getTouchPriority(), true);
}

bool UnexpectionLayer::touchBegan(const Touch&) {
    // Idle, the layer is hidden and lets touches through to what lies below.
    return isVisible();
}

// A call during a wait changes nothing, so the first delay and timeout stand. With 1 and 10,
// touches are blocked at once, the notice appears after 1 second and timeOver runs after 10. A
// timeout shorter than the delay ends the wait before the notice shows.
void UnexpectionLayer::startUnexpectionAni(float delay, float timeout) {
    if (isVisible()) return;
    setVisible(true);
    setTouchPriority(kWaitingPriority);
    unschedule(&UnexpectionLayer::unexpectionAni);
    unschedule(&UnexpectionLayer::timeOver);
    scheduleOnce(&UnexpectionLayer::unexpectionAni, delay);
    scheduleOnce(&UnexpectionLayer::timeOver, timeout);
}

void UnexpectionLayer::unexpectionAni(float) {
    for (int tag : {kLabelTag, kBoardTag, kSpinnerTag}) {
        if (Node* child = getChildByTag(tag)) child->setVisible(true);
    }
    if (Node* spinner = getChildByTag(kSpinnerTag)) {
        // Twelve steps of 30 degrees make a full turn every 1.2 seconds.
        spinner->runAction(RepeatForever::create(RotateBy::create(0.1f, -30)));
    }
    // Logged with the notice, so a wait that ends before the delay leaves no event.
    HallEvents::log("Network_Unexpected_Error");
}

void UnexpectionLayer::stopUnexpectionAni() {
    if (!isVisible()) return;
    setVisible(false);
    setTouchPriority(kIdlePriority);
    // Both timers have to go: a late unexpectionAni would start the spinner on an idle layer, and
    // a late timeOver would still call the listener.
    unschedule(&UnexpectionLayer::unexpectionAni);
    unschedule(&UnexpectionLayer::timeOver);
    if (Node* spinner = getChildByTag(kSpinnerTag)) {
        spinner->setVisible(false);
        // Without this the next wait would add a second endless rotation and the spinner would
        // turn faster.
        spinner->stopAllActions();
    }
    if (Node* board = getChildByTag(kBoardTag)) board->setVisible(false);
    if (Node* label = getChildByTag(kLabelTag)) label->setVisible(false);
}

void UnexpectionLayer::timeOver(float) {
    // The layer is idle before the listener hears of it, so the listener can start a new wait from
    // its callback; stopping afterwards would cancel that wait.
    stopUnexpectionAni();
    if (listener_) listener_->onUnexpectionListener();
}

// Null text empties the label. The board and spinner keep their places, whatever the text's
// length.
void UnexpectionLayer::setLabelString(const char* text) {
    if (auto* label = dynamic_cast<Label*>(getChildByTag(kLabelTag)))
        label->setString(text ? text : "");
}
