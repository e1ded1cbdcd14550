/*
 * The listener comes autoreleased, so whoever keeps it must retain it.
 */
#include "common/ui/OnPositiveClickListener.h"

OnPositiveClickListener* OnPositiveClickListener::create() {
    return engine::autoreleased(new OnPositiveClickListener());
}
