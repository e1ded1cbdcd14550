#pragma once

#include "platform/engine/Ref.h"

// What a dialog's cancel (negative) button does beyond closing the dialog. Callers derive from it;
// the plain object from `create()` does nothing.
//
// Main thread only.
class OnNegativeClickListener : public engine::Ref {
public:
    static OnNegativeClickListener* create();
    ~OnNegativeClickListener() override = default;
    virtual void onNegativeClick() {}
};
