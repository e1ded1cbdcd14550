/*
 * Answers the table's questions about the user, the room and the players by asking the shared
 * session data each time, so an answer follows the session as it changes. The room predicates test
 * bits of the room options and configs. Player rights are found by looking the user up first and
 * then testing the flag word. Derived tables change some answers through the virtual hooks, such
 * as the game information that decides whether leaving may be asked for.
 */
#include "game/framework/GameWinApp.h"

#include "common/session/GameData.h"
#include "game/framework/GameInfoEx.h"
#include "game/framework/LevelTitles.h"
#include "platform/base/Log.h"

namespace {

constexpr int kLevelCount = 21;  // level ids 0 to 20

}  // namespace

// The session data must exist before this object is built and must outlive it, because the methods
// use the pointer directly.
CGameWinApp::CGameWinApp() : gameData_(GameData::sharedGameData()) {
    if (!gameData_) {
        platform::log("GameData is NULL 1");
        platform::log("GameData is NULL");
    }
}

CGameWinApp::~CGameWinApp() = default;

std::string CGameWinApp::getDepositLevel(int deposit) const {
    return DepositLevelTitle(deposit);
}

std::string CGameWinApp::getScoreLevel(int score) const {
    return ScoreLevelTitle(score);
}

// The buffer starts zeroed and has to hold the key with its terminator, so a key has at most 31
// characters.
std::string CGameWinApp::getDepositLevelAlitas(int deposit) const {
    char key[32] = {};
    gameData_->getDepositLevelAlitas(deposit, key);
    return key;
}

std::string CGameWinApp::GetLevelByID(int level) const {
    const std::vector<std::string>& names = gameData_->getLevelNames();
    // The session's list may be shorter than 21 names, so both limits are tested: with 10 names
    // loaded, level 12 gives "" although it is a valid id.
    if (level < 0 || level >= kLevelCount || level >= static_cast<int>(names.size())) return {};
    return names[level];
}

int CGameWinApp::GetUserID() const { return gameData_->getUserId(); }
int CGameWinApp::GetChairNO() const { return gameData_->getChairNo(); }
int CGameWinApp::GetRoomID() const { return gameData_->getRoomId(); }
int CGameWinApp::GetTableNO() const { return gameData_->getTableNo(); }
int CGameWinApp::GetAreaID() const { return gameData_->getAreaId(); }
bool CGameWinApp::IsLookOn() const { return gameData_->isLookOn(); }
int CGameWinApp::GetRoomOptions() const { return gameData_->getRoomOptions(); }
int CGameWinApp::GetRoomConfigs() const { return gameData_->getRoomConfigs(); }
int CGameWinApp::GetGameOptions() const { return gameData_->getGameOptions(); }
int CGameWinApp::GetGameParam() const { return gameData_->getGameParam(); }
int CGameWinApp::GetGameData() const { return gameData_->getGameData(); }
int CGameWinApp::GetRoomTokenID() const { return gameData_->getRoomTokenID(); }
std::string CGameWinApp::GetGamePort() const { return gameData_->getGamePort(); }
std::string CGameWinApp::GetGameIP() const { return gameData_->getGameIp(); }
std::string CGameWinApp::GetRoomName() const { return gameData_->getRoomName(); }
std::string CGameWinApp::GetGameName() const { return gameData_->getGameName(); }

// Not const because callers write through the record, as the clothing, member and win notices do.
// They test for null, which stands for a user who is not in the list.
_tagGAMEPLAYER* CGameWinApp::GetGamePlayerByUserID(int userId) {
    return gameData_->getGamePlayerByUserID(userId);
}

int CGameWinApp::GetPlayerIDByChairNO(int chair) const {
    return gameData_->getPlayerIDByChairNO(chair);
}

int CGameWinApp::GetDepositByChairNO(int chair) const {
    return gameData_->getDepositByChairNO(chair);
}

int CGameWinApp::GetChairNOByUserID(int userId) const {
    return gameData_->getChairNOByUserID(userId);
}

std::string CGameWinApp::GetUserNameByChairNO(int chair) const {
    return gameData_->getUserNameByChairNO(chair);
}

std::string CGameWinApp::GetPlayerNameByChairNO(int chair) const {
    return gameData_->getPlayerNameByChairNO(chair);
}

std::string CGameWinApp::GetUserNameByID(int userId) const {
    return gameData_->getUserNameByID(userId);
}

std::string CGameWinApp::GetPlayerNameByUserID(int userId) const {
    return gameData_->getPlayerNameByUserID(userId);
}

int CGameWinApp::IsUnwelcome(int userId) const { return gameData_->isUnwelcome(userId); }
int CGameWinApp::IsKnow(int userId) const { return gameData_->isKnow(userId); }
bool CGameWinApp::IsVisitor(int userId) const { return gameData_->isVisitor(userId); }
bool CGameWinApp::IsTablePlayer(int userId) const { return gameData_->isTablePlayer(userId); }
bool CGameWinApp::IsPlayerEnter(int chair) const { return gameData_->isPlayerEnter(chair); }
int CGameWinApp::GetGameID() const { return gameData_->getConfig().getGameId(); }
bool CGameWinApp::IsDiTuiSupport() const { return gameData_->getConfig().isDituiSupport(); }

// An unknown user has no rights. The flags are independent bits: a type of 0x1001 is both member
// and admin.
bool CGameWinApp::IsMember(int userId) {
    _tagGAMEPLAYER* player = GetGamePlayerByUserID(userId);
    return player && (player->nUserType & kPlayerMember);
}

bool CGameWinApp::IsAdmin(int userId) {
    _tagGAMEPLAYER* player = GetGamePlayerByUserID(userId);
    return player && (player->nUserType & kPlayerAdmin);
}

// Tests its own bit only, so a user with just 0x2000 set passes here and fails IsAdmin.
bool CGameWinApp::IsSuperAdmin(int userId) {
    _tagGAMEPLAYER* player = GetGamePlayerByUserID(userId);
    return player && (player->nUserType & kPlayerSuperAdmin);
}

// The deposit bit comes from the room options and the in-game bit from the room configs; either
// one alone gives false.
bool CGameWinApp::IsTakeDepositInGame() const {
    return !IsLookOn() && IsPlayDeposit() && (GetRoomConfigs() & kConfigDepositInGame);
}

// A random room refuses whatever the status is. Elsewhere a status above 1 refuses, and a table
// without game information, as in the base class, allows it.
bool CGameWinApp::IsAllowAskExit() {
    if (IsRandomRoom()) return false;
    CGameInfoEx* info = GetGameInfo();
    return !(info && info->GetStatus() > 1);
}
