#pragma once

#include "platform/engine/MenuItem.h"

namespace engine {

class Label;

// A menu item that is a text. While disabled the text shows in the disabled colour.
//
// Main thread only.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Label* label, Callback callback = nullptr);
    bool initWithLabel(Label* label, Callback callback);

    Label* getLabel() const { return label_; }
    void setString(const std::string& text);
    Color3B getDisabledColor() const { return disabledColor_; }
    void setDisabledColor(Color3B color) { disabledColor_ = color; }
    void setEnabled(bool enabled) override;

private:
    Label* label_ = nullptr;  // a child
    Color3B colorBeforeDisabled_;
    Color3B disabledColor_{126, 126, 126};
};

}  // namespace engine
