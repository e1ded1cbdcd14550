#pragma once

#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"

// A menu whose items behave as radio buttons: one item, the committed choice, shows as
// selected; a press previews the item under the finger (the choice looks unselected
// meanwhile), sliding moves the preview, and lifting on the previewed item (or off every
// item) commits and activates it. Lifting on another item than the previewed one, or a
// cancellation, brings the committed choice back and activates nothing. One touch at a time;
// like any menu, it takes none while it is disabled or does not show.
//
// Main thread only.
class RadioMenu : public engine::Menu {
public:
    // A list of items ended by a null item.
    static RadioMenu* create(engine::MenuItem* item, ...);

    // The committed choice; the caller shows it as selected. Set it before the first touch.
    void setSelectedItem_(engine::MenuItem* item) { selected_ = item; }
    engine::MenuItem* getSelectedItem_() const { return selected_; }
    engine::MenuItem* getTouchedItem() const { return touched_; }

    bool touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;

private:
    void restoreChoice();

    engine::MenuItem* selected_ = nullptr;
    engine::MenuItem* touched_ = nullptr;
    bool touching_ = false;
};
