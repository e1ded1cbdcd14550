/*
 * Supplies this field's frame and cap insets to the shared stretched-layer helper.
 */
#include "common/ui/TextBG.h"

#include "common/ui/StretchedFrame.h"

TextBG* TextBG::create(engine::Size size) {
    return createStretchedLayer<TextBG>("player_text_bg.png",
                                        engine::Rect(11.994f, 11.994f, 47.976f, 47.976f), size);
}
