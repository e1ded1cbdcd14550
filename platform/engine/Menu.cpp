/*
 * Builds menus from items and turns one touch at a time into selecting and activating them.
 * touchBegan claims the touch and starts tracking, touchMoved shifts the selection, and touchEnded
 * or touchCancelled clears both. Tracking is kept apart from the selected item because a finger
 * may slide off every item, leaving the selection null, and then back onto one.
 */
#include "platform/engine/Menu.h"

#include <cstdarg>

#include "platform/engine/Director.h"
#include "platform/engine/MenuItem.h"

namespace engine {

std::vector<MenuItem*> Menu::collectItems(MenuItem* first, va_list rest) {
    std::vector<MenuItem*> items;
    // A null first item gives an empty list. Without a closing null pointer the loop would read
    // past the arguments.
    for (MenuItem* next = first; next; next = va_arg(rest, MenuItem*)) items.push_back(next);
    return items;
}

Menu* Menu::create(MenuItem* item, ...) {
    va_list rest;
    va_start(rest, item);
    std::vector<MenuItem*> items = collectItems(item, rest);
    va_end(rest);
    return createWithArray(items);
}

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    return finishCreate(menu, menu->initWithArray(items));
}

bool Menu::init() {
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setTouchPriority(kDefaultTouchPriority);
    setTouchEnabled(true);
    Size win = Director::shared().getWinSize();
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(win);
    setPosition(win.width / 2, win.height / 2);
    int z = 0;
    // Rising z orders place later items above earlier ones.
    for (MenuItem* item : items) addChild(item, z++);
    return true;
}

bool Menu::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemForTouch(const Touch& touch) const {
    const std::vector<Node*>& children = getChildren();
    // Goes backwards so that, where items overlap, the child later in the list wins.
    for (auto at = children.rbegin(); at != children.rend(); ++at) {
        auto* item = dynamic_cast<MenuItem*>(*at);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // The test runs in the item's own space, so the plain content size is compared with the
        // point, without applying the scale again.
        Vec2 local = item->convertToNodeSpace(touch.getLocation());
        if (Rect(Vec2(), item->getContentSize()).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(const Touch& touch) {
    // A second finger is refused while one is tracked. Disabling the menu stops new touches only;
    // one already tracked goes on.
    if (tracking_ || !enabled_ || !isShownOnScreen()) return false;
    selectedItem_ = itemForTouch(touch);
    if (!selectedItem_) return false;
    tracking_ = true;
    selectedItem_->selected();
    return true;
}

void Menu::touchMoved(const Touch& touch) {
    if (!tracking_) return;
    MenuItem* item = itemForTouch(touch);
    if (item == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::touchEnded(const Touch&) {
    if (!tracking_) return;
    tracking_ = false;
    MenuItem* item = selectedItem_;
    // The press is over before the call-back runs, so code called from it finds no selected item.
    selectedItem_ = nullptr;
    if (!item) return;
    // The call-back may remove the item from the menu; the guard keeps it alive until activate
    // returns.
    RefGuard keep(item);
    item->unselected();
    item->activate();
}

void Menu::touchCancelled(const Touch&) {
    if (!tracking_) return;
    tracking_ = false;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
}

void Menu::alignItemsVertically(float padding) {
    // Starts at minus one padding because each child adds one, though gaps lie only between
    // children. Heights 40 and 20 with padding 5 give 65: the top is 32.5, the centres are 12.5
    // and -22.5. Invisible children take up room too.
    float height = -padding;
    for (Node* child : getChildren())
        height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : getChildren()) {
        float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float width = -padding;
    for (Node* child : getChildren())
        width += child->getContentSize().width * child->getScaleX() + padding;
    // Runs from left to right, so x grows: widths 40 and 20 with padding 5 put the centres at
    // -12.5 and 22.5.
    float x = -width / 2;
    for (Node* child : getChildren()) {
        float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

}  // namespace engine
