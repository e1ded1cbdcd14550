#pragma once

#include "platform/engine/Geometry.h"
#include "platform/engine/MenuItem.h"

namespace engine {
class EditBox;
class Label;
class MenuItemImage;
class Node;
class Touch;
}  // namespace engine

// What the hall's money and promotion dialogs build alike: their veil and colours, titled
// buttons, the numeric amount box, the title under a panel's top edge, and the test of a
// touch against a panel.
//
// Main thread only.
namespace hallkit {

constexpr engine::Color4B kVeil{0, 0, 0, 127};
constexpr engine::Color3B kTitleGold{233, 209, 132};
constexpr engine::Color3B kDarkBrown{50, 30, 0};
constexpr engine::Color3B kHintBrown{140, 85, 0};
constexpr engine::Color3B kNumberRed{135, 0, 0};
constexpr engine::Color3B kPlaceholderGrey{133, 133, 133};

// A picture button of two frames with the text of a key centred on it (Arial, white); null
// when a frame is missing.
engine::MenuItemImage* titledButton(const char* normal, const char* selected, const char* key,
                                    float fontSize, engine::MenuItem::Callback callback);
// A numeric one-line box on "all_editbox.png" ending with the done key, black text.
engine::EditBox* editBox(engine::Size size, int maxLength);
// The text of a key, Arial 42 in gold, centred 25 below the top edge of a panel's box.
engine::Label* addPanelTitle(engine::Node* parent, engine::Node* panel, const char* key);
// Whether a touch lies inside a node's box (false without the node).
bool touchInside(const engine::Node* node, const engine::Touch& touch);

}  // namespace hallkit
