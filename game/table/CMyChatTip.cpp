#include "game/table/CMyChatTip.h"

CMyChatTip* CMyChatTip::create(const std::string& frameName, bool flip) {
    auto* tip = new CMyChatTip();
    return engine::finishCreate(tip, tip->initWithFrame(frameName, flip));
}

bool CMyChatTip::initWithFrame(const std::string& frameName, bool flip) {
    if (!engine::Sprite::init()) return false;
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(frameName);
    if (!background) return false;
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
    unschedule(&CMyChatTip::disapper);
    text_->setString(text);
    setVisible(true);
    schedule(&CMyChatTip::disapper, kShowSeconds);
}

void CMyChatTip::disapper(float) {
    setVisible(false);
}
