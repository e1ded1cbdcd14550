/*
 * Supplies this panel's frame and cap insets to the shared stretched-layer helper.
 */
#include "common/ui/RectBG.h"

#include "common/ui/StretchedFrame.h"

RectBG* RectBG::Create(engine::Size size) {
    return createStretchedLayer<RectBG>("base_bg3.png",
                                        engine::Rect(38.9805f, 38.9805f, 41.979f, 41.979f), size);
}
