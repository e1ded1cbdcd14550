#pragma once

#include <vector>

#include "platform/engine/MenuItem.h"

namespace engine {

// A menu item that switches among its sub-items: exactly the selected one shows; activating
// moves to the next (after the last, the first), then runs the call-back.
//
// Main thread only.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create(std::vector<MenuItem*> items, Callback callback = nullptr);
    bool initWithItems(std::vector<MenuItem*> items, Callback callback);
    ~MenuItemToggle() override;

    void addSubItem(MenuItem* item);
    const std::vector<MenuItem*>& getSubItems() const { return items_; }
    unsigned getSelectedIndex() const { return index_; }
    void setSelectedIndex(unsigned index);
    MenuItem* selectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    std::vector<MenuItem*> items_;  // each held by one reference
    unsigned index_ = 0;
};

}  // namespace engine
