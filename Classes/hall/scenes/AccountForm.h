#pragma once

#include <string>

#include "platform/engine/EditBox.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/MenuItem.h"

class OnNegativeClickListener;
class OnPositiveClickListener;
namespace engine {
class Label;
class Node;
}  // namespace engine

// What the account screens (sign-up, password reset) share: their ground (background, top bar,
// panel and title), their labels, edit boxes and text buttons, their message dialog, and the
// conversions and checks of what the user typed.
//
// Main thread only.
namespace account_form {

constexpr float kDesignHeight = 720;
constexpr int kDialogTag = 2;
constexpr int kDialogZ = 100;
constexpr int kBoxLength = 16;

// Visible height / design height: the factor of the screens' vertical offsets.
float heightFactor();
// The background, the top bar, the panel and the title (a string key) under the layer's
// children.
void addGround(engine::Node* layer, const char* titleKey);
// A label of a string key, right-aligned on its point.
engine::Label* addLabel(engine::Node* layer, const char* key, engine::Vec2 at);
// An edit box of 354 x 56 with a hint (a string key), anchored on its left edge; a password
// box hides its characters and takes one line.
engine::EditBox* makeBox(const char* hintKey, bool password, engine::EditBoxDelegate* delegate);
// A picture button with a text (a string key) on it.
engine::MenuItem* textButton(const char* normal, const char* selected, const char* textKey,
                             float fontSize, engine::MenuItem::Callback callback);
// Replaces the layer's message dialog (tag 2, z 100) by one with the text and listeners.
void showDialog(engine::Node* layer, const char* text, OnPositiveClickListener* positive,
                OnNegativeClickListener* negative);

// The typed (UTF-8) text as the hall sends it (GBK).
std::string gbk(const std::string& utf8);
// Whether a typed password is only ASCII letters and digits.
bool isAsciiPassword(const std::string& typed);

}  // namespace account_form
