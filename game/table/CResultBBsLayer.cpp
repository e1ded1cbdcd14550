/*
 * Runs queued text messages one at a time across a clipped strip at the top of the screen. The
 * layer's visibility doubles as its busy flag: a message that arrives while the bar is hidden
 * starts at once, and one that arrives while it is visible waits in the queue. Starting a message
 * also sets a timer on the layer, which starts the next one until the queue is empty and the bar
 * hides.
 */
#include "game/table/CResultBBsLayer.h"

#include <vector>

#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Label.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;

namespace {
constexpr int kViewZ = 10;
constexpr int kMessageTag = 1;
}

CResultBBsLayer* CResultBBsLayer::create() {
    return engine::createDefault<CResultBBsLayer>();
}

bool CResultBBsLayer::init() {
    if (!Layer::init()) return false;
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("game_bbs_bk.png");
    if (!background) return false;
    background->setAnchorPoint(Vec2(0.5f, 1));
    background->setPosition(engine::VisibleRect::center().x, engine::VisibleRect::top().y);
    addChild(background, 0, kBackgroundTag);
    setVisible(false);
    return true;
}

void CResultBBsLayer::showMessage(const std::string& text) {
    queue_.push_back(text);
    if (!isVisible()) startBBSFromQueue();
}

void CResultBBsLayer::clear() {
    // Collected first, because removing a child while looping over the child list would disturb
    // the loop.
    std::vector<engine::Node*> views;
    for (engine::Node* child : getChildren()) {
        if (child->getTag() != kBackgroundTag) views.push_back(child);
    }
    for (engine::Node* view : views) removeChild(view, true);
}

engine::Node* CResultBBsLayer::currentMessage() const {
    for (engine::Node* child : getChildren()) {
        if (child->getTag() == kBackgroundTag) continue;
        return child->getChildByTag(kMessageTag);
    }
    return nullptr;
}

void CResultBBsLayer::startBBSFromQueue() {
    clear();
    if (queue_.empty()) {
        setVisible(false);
        return;
    }
    setVisible(true);
    // A copy, since pop_front destroys the string that front refers to.
    const std::string text = queue_.front();
    queue_.pop_front();
    engine::Node* background = getChildByTag(kBackgroundTag);
    const engine::Size strip = background->getContentSize();
    engine::Label* label = engine::Label::create(text, "Arial", 28);
    label->setColor(engine::Color3B{211, 255, 189});
    label->setAnchorPoint(Vec2(0, 0));
    // The clipping view over the strip of the background; the label centred in its height
    // starts just right of it.
    engine::Node* window = engine::Node::create();
    window->setContentSize(strip);
    engine::ClippingNode* view = engine::ClippingNode::create(window);
    view->setContentSize(strip);
    // The background hangs from its top centre, so this is the strip's lower left corner.
    view->setPosition(background->getPosition() - Vec2(strip.width / 2, strip.height));
    view->addChild(label, 0, kMessageTag);
    addChild(view, kViewZ);
    label->setPosition(strip.width, (strip.height - label->getContentSize().height) / 2);
    // The path is the strip plus the label's own width, so longer text moves faster: a strip of
    // 600 and a label of 300 make 900 units in 20 s, or 45 a second.
    label->runAction(engine::MoveTo::create(kScrollSeconds,
                                            Vec2(-label->getContentSize().width, label->getPositionY())));
    // The bar keeps the time, so the next message starts from an action that stays alive.
    runAction(engine::Sequence::create({engine::DelayTime::create(kScrollSeconds),
                                        engine::CallFunc::create([this] { startBBSFromQueue(); })}));
}
