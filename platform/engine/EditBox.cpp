/*
 * Holds the text of an input field and applies keyboard input to it. A touch that begins and ends
 * inside opens editing; typeText(), deleteBackward() and pressReturn() act only while editing_ is
 * set and tell the delegate, if there is one, what happened. Typed input passes filter() and then
 * the length limit, while setText() stores its text with neither check and no delegate call.
 */
#include "platform/engine/EditBox.h"

#include <cstring>

#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/TextMetrics.h"

namespace engine {

EditBox* EditBox::create(Size size, Scale9Sprite* background) {
    auto* box = new EditBox();
    return finishCreate(box, box->initWithSizeAndBackgroundSprite(size, background));
}

bool EditBox::initWithSizeAndBackgroundSprite(Size size, Scale9Sprite* background) {
    if (!Control::init()) return false;
    setContentSize(size);
    if (background) {
        background_ = background;
        background->setPreferredSize(size);
        background->setAnchorPoint(Vec2(0.5f, 0.5f));
        background->setPosition(size.width / 2, size.height / 2);
        addChild(background, -1);
    }
    return true;
}

EditBox::~EditBox() = default;

void EditBox::setText(const std::string& text) {
    text_ = text;
}

std::string EditBox::getDisplayedText() const {
    // The placeholder is shown as it is, even in a password box.
    if (text_.empty()) return placeholder_;
    if (!isPassword()) return text_;
    std::string bullets;
    for (size_t i = TextMetrics::length(text_); i > 0; --i) bullets += "\xE2\x97\x8F";
    return bullets;
}

void EditBox::setFont(const std::string& name, float size) {
    fontName_ = name;
    fontSize_ = size;
}

void EditBox::setPlaceholderFont(const std::string& name, float size) {
    placeholderFont_ = name;
    placeholderSize_ = size;
}

void EditBox::setMargins(float left, float right) {
    marginLeft_ = left;
    marginRight_ = right;
}

void EditBox::openKeyboard() {
    if (editing_) return;
    // Changed before the delegate is called, so a nested openKeyboard() returns at once and begin
    // and end reports alternate.
    editing_ = true;
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() {
    if (!editing_) return;
    editing_ = false;
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

std::string EditBox::filter(const std::string& utf8) const {
    const char* allowed = nullptr;
    switch (inputMode_) {
        case InputMode::Numeric:
            allowed = "0123456789";
            break;
        case InputMode::Decimal:
            allowed = "0123456789.";
            break;
        case InputMode::PhoneNumber:
            allowed = "0123456789+*#";
            break;
        default:
            break;
    }
    std::string kept;
    for (char c : utf8) {
        // The test works byte by byte. The bytes of a non-ASCII UTF-8 character are in none of
        // these lists, so such a character is dropped whole.
        if (allowed && !std::strchr(allowed, c)) continue;
        // Line breaks survive only in the Any, EmailAddress and Url modes.
        if (inputMode_ != InputMode::Any && inputMode_ != InputMode::EmailAddress &&
            inputMode_ != InputMode::Url && (c == '\n' || c == '\r')) {
            continue;
        }
        kept += c;
    }
    return kept;
}

std::string EditBox::typeText(const std::string& utf8) {
    if (!editing_) return std::string();
    // Filtered before it is measured, so refused characters use up no room: in Numeric mode "1a2"
    // with room for 2 adds "12".
    std::string typed = filter(utf8);
    if (maxLength_ > 0) {
        size_t used = TextMetrics::length(text_);
        // setText() may have stored more than the limit, and the unsigned subtraction would then
        // wrap to a huge number. With a limit of 10 and 8 used, room is 2. A limit of 0 or less
        // means none.
        size_t room = used >= static_cast<size_t>(maxLength_) ? 0 : maxLength_ - used;
        typed = TextMetrics::prefix(typed, room);
    }
    if (typed.empty()) return typed;
    text_ += typed;
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
    return typed;
}

void EditBox::deleteBackward() {
    if (!editing_ || text_.empty()) return;
    // Shortens by one TextMetrics unit, the same measure the limit uses, not by one byte.
    text_ = TextMetrics::prefix(text_, TextMetrics::length(text_) - 1);
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::pressReturn() {
    if (!editing_) return;
    // The delegate may let go of the box when editing ends, yet delegate_ is read again after
    // that, so a reference is held until both calls are done.
    RefGuard keep(this);
    closeKeyboard();
    if (delegate_) delegate_->editBoxReturn(this);
}

bool EditBox::touchBegan(const Touch& touch) {
    pressed_ = isEnabled() && hasVisibleParents() && isTouchInside(touch);
    return pressed_;
}

void EditBox::touchEnded(const Touch& touch) {
    if (!pressed_) return;
    pressed_ = false;
    // Lifting the finger outside leaves the keyboard closed, so a press can be abandoned by
    // sliding off.
    if (isTouchInside(touch)) openKeyboard();
}

}  // namespace engine
