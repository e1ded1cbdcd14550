/*
 * Passes the frame, its inset rectangle and the size to createStretchedLayer().
 */
#include "common/ui/InRectBG.h"

#include "common/ui/StretchedFrame.h"

InRectBG* InRectBG::Create(engine::Size size) {
    return createStretchedLayer<InRectBG>(
        "all_box.png", engine::Rect(20.9895f, 20.9895f, 107.946f, 107.946f), size);
}
