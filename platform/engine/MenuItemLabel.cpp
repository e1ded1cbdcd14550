/*
 * Wraps a label as a menu item, with the label as its child and the item's content size copied
 * from it.
 */
#include "platform/engine/MenuItemLabel.h"

#include "platform/engine/Label.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Label* label, Callback callback) {
    auto* item = new MenuItemLabel();
    return finishCreate(item, item->initWithLabel(label, std::move(callback)));
}

bool MenuItemLabel::initWithLabel(Label* label, Callback callback) {
    if (!label || !initWithCallback(std::move(callback))) return false;
    label_ = label;
    // With its lower left corner at the item's origin, the label exactly covers the item's box.
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(0, 0);
    addChild(label);
    setContentSize(label->getContentSize());
    return true;
}

void MenuItemLabel::setString(const std::string& text) {
    label_->setString(text);
    // The size is a copy, so it must be taken again after the text changes.
    setContentSize(label_->getContentSize());
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Without this test, disabling twice would save the disabled colour as the one to restore.
    if (enabled != isEnabled()) {
        if (!enabled) colorBeforeDisabled_ = label_->getColor();
        label_->setColor(enabled ? colorBeforeDisabled_ : disabledColor_);
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace engine
