#pragma once

#include "platform/engine/Layer.h"

// The stretched background of the store's, sign-up and password dialogs ("base_bg2.png").
//
// Main thread only.
class CDialogBG : public engine::Layer {
public:
    static CDialogBG* Create(engine::Size size);
};
