#include "game/table/CResultBBsLayer.h"

#include <vector>

#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Label.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;

namespace {
constexpr int kViewZ = 10;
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
    std::vector<engine::Node*> views;
    for (engine::Node* child : getChildren()) {
        if (child->getTag() != kBackgroundTag) views.push_back(child);
    }
    for (engine::Node* view : views) removeChild(view, true);
}

engine::Node* CResultBBsLayer::currentMessage() const {
    for (engine::Node* child : getChildren()) {
        if (child->getTag() == kBackgroundTag) continue;
        auto* view = dynamic_cast<engine::ScrollView*>(child);
        return view ? view->getContainer() : nullptr;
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
    const std::string text = queue_.front();
    queue_.pop_front();
    engine::Node* background = getChildByTag(kBackgroundTag);
    const engine::Size strip = background->getContentSize();
    engine::Label* label = engine::Label::create(text, "Arial", 28);
    label->setColor(engine::Color3B{211, 255, 189});
    label->setAnchorPoint(Vec2(0, 0));
    engine::ScrollView* view = engine::ScrollView::create(strip, label);
    view->setTouchEnabled(false);
    // The strip of the background: its bottom edge, the label centred in its height.
    const Vec2 at = background->getPosition() -
                    Vec2(strip.width / 2, strip.height / 2 + label->getContentSize().height / 2);
    view->setPosition(at);
    addChild(view, kViewZ);
    label->setPosition(strip.width, 0);
    label->runAction(engine::MoveTo::create(kScrollSeconds, Vec2(-label->getContentSize().width, 0)));
    // The bar keeps the time, so the next message starts from an action that stays alive.
    runAction(engine::Sequence::create({engine::DelayTime::create(kScrollSeconds),
                                        engine::CallFunc::create([this] { startBBSFromQueue(); })}));
}
