/*
 * Hands out each new listener through engine::autoreleased, not as an owned pointer.
 */
#include "common/OnNegativeClickListener.h"

OnNegativeClickListener* OnNegativeClickListener::create() {
    return engine::autoreleased(new OnNegativeClickListener());
}
