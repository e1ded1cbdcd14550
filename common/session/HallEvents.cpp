/*
 * Forwards the static reports to whichever hall is installed at each call.
 */
#include "common/session/HallEvents.h"

void HallEvents::log(const char* name) {
    if (HallEvents* events = shared()) events->logEvent(name, nullptr);
}

void HallEvents::record(int event) {
    if (HallEvents* events = shared()) events->recordHallEvent(event);
}
