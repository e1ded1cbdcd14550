/*
 * Follows one touch with two pointers: selected_ is the committed choice, touched_ the previewed
 * item. touchBegan opens the touch, touchMoved shifts the preview, and touchEnded or
 * touchCancelled closes it and clears touched_ and touching_.
 */
#include "common/ui/RadioMenu.h"

#include <cstdarg>
#include <vector>

using namespace engine;

RadioMenu* RadioMenu::create(MenuItem* item, ...) {
    va_list rest;
    va_start(rest, item);
    std::vector<MenuItem*> items = collectItems(item, rest);
    va_end(rest);
    auto* menu = new RadioMenu();
    return finishCreate(menu, menu->initWithArray(items));
}

bool RadioMenu::touchBegan(const Touch& touch) {
    if (touching_ || !isEnabled() || !isShownOnScreen()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    item->selected();
    touched_ = item;
    if (selected_ && item != selected_) selected_->unselected();
    touching_ = true;
    return true;
}

void RadioMenu::touchMoved(const Touch& touch) {
    MenuItem* item = itemForTouch(touch);
    // Off every item the preview stays, which is why lifting there commits the last item
    // previewed.
    if (!item || item == touched_) return;
    if (touched_) touched_->unselected();
    item->selected();
    touched_ = item;
}

void RadioMenu::touchEnded(const Touch& touch) {
    MenuItem* item = itemForTouch(touch);
    MenuItem* touched = touched_;
    touched_ = nullptr;
    touching_ = false;
    if (item && item != touched) {
        if (touched) touched->unselected();
        if (selected_) selected_->selected();
        return;
    }
    selected_ = touched;
    if (touched) {
        // The item's action may drop the menu and its items; the guard holds the item until
        // activate returns, and no member is used afterwards.
        RefGuard keep(touched);
        touched->activate();
    }
}

void RadioMenu::touchCancelled(const Touch&) {
    restoreChoice();
    touched_ = nullptr;
    touching_ = false;
}

void RadioMenu::restoreChoice() {
    if (touched_ && touched_ != selected_) touched_->unselected();
    if (selected_) selected_->selected();
}
