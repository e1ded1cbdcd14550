#pragma once

#include <map>
#include <string>

#include "common/session/VersionRecord.h"

// The hall behind what the table framework (`GameHall`) and the UI kit (`HallEvents`) read
// of it: every call goes to `HallInterface`. Kept apart from the hall's records, which the
// table's records do not know.
//
// Main thread only.
namespace table_hall {

void install();
// The login with the game server's required version.
void startLoginWithVersion(const _tagINTERNAL_VERSION& version);

// What the installed object forwards to (defined with HallInterface).
void getFinished();
bool needCheckBuildNO();
void cleanupDownloadPath();
void clearFlags(unsigned bits);
void startRoomScene();
void startLoginScene();
void logEvent(const char* name, const std::map<std::string, std::string>* params);
void recordHallEvent(int event);

}  // namespace table_hall
