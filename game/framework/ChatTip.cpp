/*
 * Speech bubble that is built once, stays hidden, and is reused for each text. show replaces the
 * text and starts a timed action that hides the bubble again.
 */
#include "game/framework/ChatTip.h"

#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"

using engine::Vec2;

ChatTip* ChatTip::create(const std::string& frame) {
    auto* tip = new ChatTip();
    return engine::finishCreate(tip, tip->initWithFrame(frame));
}

bool ChatTip::initWithFrame(const std::string& frame) {
    if (!init()) return false;
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(frame);
    if (!background) return false;
    background->setAnchorPoint(Vec2(0, 0));
    background->setPosition(0, 0);
    addChild(background);
    float width = 0, height = 0;
    // Virtual, so a derived bubble can give the text another box; the height also centres the text
    // vertically within it.
    GetRectSize(width, height);
    label_ = engine::Label::create("", "Arial", kFontSize, engine::Size(width, height),
                                   engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    label_->setAnchorPoint(Vec2(0, 0.5f));
    const engine::Size size = background->getContentSize();
    label_->setPosition(7, size.height / 2 + 10.5f);
    addChild(label_);
    setContentSize(size);
    setVisible(false);
    return true;
}

void ChatTip::GetRectSize(float& width, float& height) const {
    width = 294;
    height = 93;
}

void ChatTip::show(const std::string& text) {
    // Drops the hide still pending from the previous text. With texts at 0 and 4 seconds, the
    // bubble now goes at 10 instead of 6.
    stopAllActions();
    label_->stopAllActions();
    label_->setString(text);
    setVisible(true);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kShowSeconds), engine::Hide::create()}));
}

void ChatTip::disapper(float) {
    setVisible(false);
}
