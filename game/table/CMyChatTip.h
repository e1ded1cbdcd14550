#pragma once

#include <string>

#include "game/framework/ChatTip.h"

// This game's chat bubble beside a seat, online and offline: the bubble picture (mirrored for
// the right-hand seats) with the text centred in it. It shows each text for 5 s, a new text
// starting the 5 s again.
//
// Main thread only.
class CMyChatTip : public ChatTip {
public:
    static constexpr float kShowSeconds = 5;

    static CMyChatTip* create(const std::string& frameName, bool flip);
    bool initWithFrame(const std::string& frameName, bool flip);
    void show(const std::string& text);
    void disapper(float dt);
    // A bubble stands over the whole table but under an open chat panel, whose board it would
    // hide: each shown text, and the panel's opening through restackAll, set its z-order.
    void restack();
    static void restackAll(engine::Node* parent);
    engine::Label* getTextLabel() const { return text_; }

private:
    using ChatTip::initWithFrame;
    engine::Label* text_ = nullptr;  // a child
};
