#pragma once

#include <string>

#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"

// The speech bubble beside a seat: a background picture with the text of the last chat in
// it. It shows for 6 s after each text (a new text starts the 6 s again), then hides.
//
// Main thread only.
class ChatTip : public engine::Sprite {
public:
    static constexpr float kShowSeconds = 6;
    static constexpr float kFontSize = 24;

    // A bubble over the picture of that frame; null when it cannot be made.
    static ChatTip* create(const std::string& frame);
    bool initWithFrame(const std::string& frame);

    // The box the text is laid out in.
    virtual void GetRectSize(float& width, float& height) const;

    void show(const std::string& text);
    void disapper(float dt);
    engine::Label* getLabel() const { return label_; }

private:
    using engine::Sprite::init;
    engine::Label* label_ = nullptr;  // a child
};
