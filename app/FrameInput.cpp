/*
 * Feeds the engine's touch dispatcher from one pointer, mapping each position to design
 * coordinates on the way. A held flag gates the stream, so a move or a release without a press is
 * dropped.
 */
#include "app/FrameInput.h"

#include "platform/engine/BackKeyDispatcher.h"
#include "platform/engine/Director.h"
#include "platform/engine/TouchDispatcher.h"

namespace app {

engine::Vec2 FrameInput::toDesign(float pixelX, float pixelY) {
    return engine::Director::shared().frameToDesign(engine::Vec2(pixelX, pixelY));
}

void FrameInput::pointerDown(float pixelX, float pixelY) {
    // A second press without a release ends the old touch first, at the new position, so the id
    // does not begin twice.
    if (down_) pointerUp(pixelX, pixelY);
    down_ = true;
    engine::TouchDispatcher::shared().touchBegan(kPointerId, toDesign(pixelX, pixelY));
}

void FrameInput::pointerMoved(float pixelX, float pixelY) {
    if (!down_) return;
    engine::TouchDispatcher::shared().touchMoved(kPointerId, toDesign(pixelX, pixelY));
}

void FrameInput::pointerUp(float pixelX, float pixelY) {
    if (!down_) return;
    down_ = false;
    engine::TouchDispatcher::shared().touchEnded(kPointerId, toDesign(pixelX, pixelY));
}

void FrameInput::cancel() {
    down_ = false;
    engine::TouchDispatcher::shared().cancelAllTouches();
}

void FrameInput::backKey() {
    engine::BackKeyDispatcher::shared().dispatchBackKey();
}

}  // namespace app
