#pragma once

#include "platform/engine/Scale9Sprite.h"

// The bubble of a feedback message ("feedback_msg_bk.png"), stretched to a size.
// Null when the frame is missing.
//
// Main thread only.
class FeedbackMsgGB : public engine::Scale9Sprite {
public:
    static FeedbackMsgGB* Create(engine::Size size);
};
