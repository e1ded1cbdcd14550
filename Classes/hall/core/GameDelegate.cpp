#include "Classes/hall/core/GameDelegate.h"

#include "common/session/HallEvents.h"
#include "common/text/StringUtils.h"
#include "platform/base/Log.h"

// A number without a key in the string tables is no event: nothing is logged for it.
void GameDelegate::recordHallEvent(int n) {
    const char* name = StringUtils::getStringById("HALL_RECORD_EVENT_" + std::to_string(n));
    if (!*name) return;
    platform::log("%s", name);
    HallEvents::log(name);
}
