/*
 * Holds each sub-item by a reference and makes one at a time a child, found again by a reserved
 * tag. activate() switches through setSelectedIndex() before the base class acts, so the call-back
 * sees the new index. Press states go to the shown item, enabling to all.
 */
#include "platform/engine/MenuItemToggle.h"

namespace engine {

namespace {
constexpr int kCurrentItemTag = 0x7c0c5001;
}

MenuItemToggle* MenuItemToggle::create(std::vector<MenuItem*> items, Callback callback) {
    auto* item = new MenuItemToggle();
    return finishCreate(item, item->initWithItems(std::move(items), std::move(callback)));
}

bool MenuItemToggle::initWithItems(std::vector<MenuItem*> items, Callback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    for (MenuItem* item : items) addSubItem(item);
    // No item has this index, so the next call is not taken for a repeat of the default 0. With an
    // empty list it stays, and selectedItem() gives null.
    index_ = ~0u;
    setSelectedIndex(0);
    return true;
}

MenuItemToggle::~MenuItemToggle() {
    for (MenuItem* item : items_) item->release();
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    item->retain();
    items_.push_back(item);
}

MenuItem* MenuItemToggle::selectedItem() const {
    return index_ < items_.size() ? items_[index_] : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index == index_ || index >= items_.size()) return;
    // Without clean-up the outgoing item's actions and schedules wait for its return.
    if (Node* current = getChildByTag(kCurrentItemTag)) removeChild(current, false);
    index_ = index;
    MenuItem* item = items_[index];
    addChild(item, 0, kCurrentItemTag);
    Size size = item->getContentSize();
    setContentSize(size);
    item->setPosition(size.width / 2, size.height / 2);
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    // With three items, index 2 goes to (2 + 1) % 3 = 0.
    if (!items_.empty()) setSelectedIndex((index_ + 1) % items_.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (MenuItem* item : items_) item->setEnabled(enabled);
}

}  // namespace engine
