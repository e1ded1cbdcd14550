/*
 * Shows one chat line in a bubble and hides it again after a set time. The sprite is built hidden,
 * show fills and reveals it, and a timer calls disapper. Because an open chat panel shares the
 * same parent, restack puts the bubble just below the panel while that is open and at its usual
 * height otherwise.
 */
#include "game/table/CMyChatTip.h"

#include <vector>

#include "game/framework/BaseGame.h"

CMyChatTip* CMyChatTip::create(const std::string& frameName, bool flip) {
    auto* tip = new CMyChatTip();
    return engine::finishCreate(tip, tip->initWithFrame(frameName, flip));
}

bool CMyChatTip::initWithFrame(const std::string& frameName, bool flip) {
    if (!engine::Sprite::init()) return false;
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(frameName);
    if (!background) return false;
    // Only the background is mirrored, so the text stays readable in a flipped bubble.
    background->setFlipX(flip);
    const engine::Size size = background->getContentSize();
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background);
    text_ = engine::Label::create("", "Arial", kFontSize,
                                  engine::Size(size.width - 100, size.height - 28),
                                  engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    text_->setColor(engine::Color3B{0, 82, 80});
    text_->setPosition(background->getPositionX(), size.height / 2 + 10.5f);
    addChild(text_);
    setContentSize(size);
    setVisible(false);
    return true;
}

void CMyChatTip::show(const std::string& text) {
    // Dropping the running timer gives a new line its full time, even if the previous one was
    // about to vanish.
    unschedule(&CMyChatTip::disapper);
    text_->setString(text);
    restack();
    setVisible(true);
    schedule(&CMyChatTip::disapper, kShowSeconds);
}

void CMyChatTip::disapper(float) {
    setVisible(false);
}

void CMyChatTip::restack() {
    engine::Node* parent = getParent();
    if (!parent) return;
    const bool panelOpen = parent->getChildByTag(BaseGame::kChatTag) != nullptr;
    const int z = panelOpen ? BaseGame::kPanelZ - 1 : BaseGame::kBubbleZ;
    if (getZOrder() != z) parent->reorderChild(this, z);
}

void CMyChatTip::restackAll(engine::Node* parent) {
    // The loop walks a copy of the child list, because restack can reorder the parent's children
    // meanwhile.
    const std::vector<engine::Node*> children = parent->getChildren();
    for (engine::Node* child : children) {
        if (auto* tip = dynamic_cast<CMyChatTip*>(child)) tip->restack();
    }
}
