#pragma once

#include <string>

namespace engine {
class EditBox;
}

namespace app {

// The keyboard's text goes to the edit box that is being edited (the one whose keyboard is
// open) in the running scene; with none, typing does nothing.
//
// Main thread only.
class TextEntry {
public:
    // The edit box being edited, or null (the last one in drawing order when several are).
    static engine::EditBox* focused();
    static void type(const std::string& utf8);
    static void erase();
    static void enter();
};

}  // namespace app
