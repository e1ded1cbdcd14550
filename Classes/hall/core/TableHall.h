#pragma once

#include <map>
#include <string>

// The hall behind what the table framework (`GameHall`) and the UI kit (`HallEvents`) read
// of it: every call goes to `HallInterface`. Kept apart from the hall's records, since the
// table declares its own copy of the version record.
//
// Main thread only.
namespace table_hall {

void install();
// The login with the game server's required version, given as the record's four words.
void startLoginWithVersion(const int words[4]);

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
