#pragma once

#include <string>

#include "platform/engine/EditBox.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/MenuItem.h"

namespace engine {
class Sprite;
}

// What the table's chat panels share: a dimmed modal layer over the screen with the chat
// board at its centre, the chat sheet let go when the panel leaves, every touch taken and one
// that ends off the board closing the panel, and the typed line turned into GBK cut at a
// whole character.
//
// Main thread only.
class ChatBoardLayer : public engine::LayerColor, public engine::EditBoxDelegate {
public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kControlPriority = -130;
    static constexpr int kBoardTag = 0;
    static constexpr int kShortText = 60;
    static constexpr int kLongText = 250;
    static constexpr int kBufferBytes = 255;

    void onExit() override;
    bool touchBegan(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void editBoxReturn(engine::EditBox*) override {}

protected:
    // The dimmed layer taking the touches and the board at the visible centre (tag
    // kBoardTag); null when the board cannot be made.
    engine::Sprite* initBoard();
    // The line to type in ("chat_editbk.png" at `size`, the placeholder "G_CHAT_EDIT", this
    // layer its delegate), added; null when it cannot be made.
    engine::EditBox* addEditBox(engine::Size size, float fontSize, engine::Color3B colour);
    // The send button ("chat_send.png") alone in a menu at the controls' priority, added.
    void addSendButton(engine::MenuItem::Callback send, engine::Vec2 anchor, engine::Vec2 at);
    // The panel leaves its parent; the caller runs on until the end of the frame.
    void close();
    // The typed line as GBK in `buffer`, cut to kShortText bytes (kLongText with `longText`)
    // so that no receiver converts half a character; the rest of the buffer is zero.
    static void typedGbk(const std::string& typed, bool longText, char (&buffer)[kBufferBytes]);
};
