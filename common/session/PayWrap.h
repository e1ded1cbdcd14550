#pragma once

#include "platform/engine/Ref.h"

// The store's pay wrapper as the session keeps it: the object through which the store asks
// the hall for its balance, exchanges and membership refresh. The store derives its wrapper
// from this class and installs its maker at start-up; until then `create()` gives null and the
// session keeps no wrapper.
//
// Main thread only.
class PayWrap : public engine::Ref {
public:
    using Maker = PayWrap* (*)();

    // A new autoreleased wrapper from the installed maker; null when none is installed.
    static PayWrap* create();
    static void installMaker(Maker maker);

protected:
    PayWrap() = default;
};
