/*
 * Passes the frame, its inset rectangle and the size to createStretchedLayer().
 */
#include "common/ui/CDialogBG.h"

#include "common/ui/StretchedFrame.h"

CDialogBG* CDialogBG::Create(engine::Size size) {
    return createStretchedLayer<CDialogBG>(
        "base_bg2.png", engine::Rect(29.985f, 29.985f, 44.9775f, 44.9775f), size);
}
