/*
 * The listener comes autoreleased, so whoever keeps it must retain it.
 */
#include "common/ui/OnNegativeClickListener.h"

OnNegativeClickListener* OnNegativeClickListener::create() {
    return engine::autoreleased(new OnNegativeClickListener());
}
