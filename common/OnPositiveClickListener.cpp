/*
 * Hands out each new listener through engine::autoreleased, not as an owned pointer.
 */
#include "common/OnPositiveClickListener.h"

OnPositiveClickListener* OnPositiveClickListener::create() {
    return engine::autoreleased(new OnPositiveClickListener());
}
