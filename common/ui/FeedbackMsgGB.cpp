/*
 * Passes the frame, its inset rectangle and the size to createStretchedSprite().
 */
#include "common/ui/FeedbackMsgGB.h"

#include "common/ui/StretchedFrame.h"

FeedbackMsgGB* FeedbackMsgGB::Create(engine::Size size) {
    return createStretchedSprite<FeedbackMsgGB>(
        "feedback_msg_bk.png", engine::Rect(14.9925f, 14.9925f, 59.97f, 59.97f), size);
}
