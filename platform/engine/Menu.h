#pragma once

#include <cstdarg>
#include <vector>

#include "platform/engine/Layer.h"

namespace engine {

class MenuItem;

// A layer of menu items that takes touches at its own priority (-128 unless set), swallowing
// them. A touch that begins on an enabled, visible item selects it; moving over another item
// moves the selection; lifting on the selected item activates it; lifting elsewhere or a
// cancellation only unselects. Only one touch at a time. The menu stands centred on the
// window, so items at (0, 0) show at its centre.
//
// Main thread only.
class Menu : public Layer {
public:
    static constexpr int kDefaultTouchPriority = -128;

    // A list of items ended by a null item.
    static Menu* create(MenuItem* item, ...);
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;
    virtual bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

    // The item being pressed (null between touches).
    MenuItem* getSelectedItem() const { return selectedItem_; }

protected:
    // The items of a list ended by a null item.
    static std::vector<MenuItem*> collectItems(MenuItem* first, va_list rest);
    // The enabled, visible item under the touch, topmost first; null when none.
    MenuItem* itemForTouch(const Touch& touch) const;
    // Whether the menu and all its ancestors show.
    bool isShownOnScreen() const;

private:
    MenuItem* selectedItem_ = nullptr;
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace engine
