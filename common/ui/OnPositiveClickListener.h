#pragma once

#include "platform/engine/Ref.h"

// What a dialog's OK (positive) button does beyond closing the dialog. Callers derive from it;
// the plain object from `create()` does nothing.
//
// Main thread only.
class OnPositiveClickListener : public engine::Ref {
public:
    static OnPositiveClickListener* create();
    ~OnPositiveClickListener() override = default;
    virtual void onPositiveClick() {}
};
