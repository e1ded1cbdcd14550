#include "Classes/hall/core/GameDelegate.h"

#include "common/session/HallEvents.h"
#include "common/text/StringUtils.h"
#include "platform/base/Log.h"

void GameDelegate::recordHallEvent(int n) {
    const char* name = StringUtils::getStringById("HALL_RECORD_EVENT_" + std::to_string(n));
    platform::log("%s", name);
    HallEvents::log(name);
}
