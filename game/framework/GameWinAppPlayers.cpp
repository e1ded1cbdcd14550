// The table state's players: entering, the notices that change who sits where, and the
// records a hand's result updates.
#include "game/framework/GameWinApp.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/session/GameData.h"
#include "platform/base/Log.h"

namespace {

constexpr int kNotifyChairs = 8;  // chair words of the clothing and member notices

// Copies a text into a fixed field, bounded by both; the rest of the field is zeroed.
void copyField(char* field, size_t size, const char* text, size_t textSize) {
    // strnlen stops at the source size, so a text without a terminator is not read past its field.
    // A text that fills the target leaves no room for a NUL, so readers must bound their reads
    // too.
    size_t length = strnlen(text, textSize);
    length = std::min(length, size);
    std::memset(field, 0, size);
    std::memcpy(field, text, length);
}

// Copies a UTF-8 text, cut at a whole character, leaving the field NUL-terminated.
void copyUtf8(char* field, size_t size, const std::string& text) {
    // One byte is kept for the NUL. The loop then backs out of a split character: for an 8-byte
    // field and three 3-byte characters, length starts at 7, byte 7 is a continuation byte, and it
    // stops at 6, keeping two whole characters.
    size_t length = std::min(text.size(), size - 1);
    while (length > 0 && length < text.size() && (text[length] & 0xC0) == 0x80) --length;
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), length);
}

// Copies the word out because an offset into a payload need not be aligned for an int. The caller
// has checked that four bytes are there.
int wordAt(const char* payload, int offset) {
    int32_t word;
    std::memcpy(&word, payload + offset, sizeof word);
    return word;
}

}  // namespace

// Checks everything before the session is touched, so false means the old list is intact. countAt
// is relative to the header and must lie inside it: a user-position notice passes 0, 68 and 16, so
// its count is read at byte 16 and its players start at byte 68.
bool CGameWinApp::ReplacePlayers(const char* payload, int length, int headerAt, int headerBytes,
                                 int countAt, const char* what) {
    int playersAt = headerAt + headerBytes;
    if (!payload || length < playersAt) {
        platform::log("%s: %d bytes hold no player header (%d needed), players kept", what,
                      length, playersAt);
        return false;
    }
    int count = wordAt(payload, headerAt + countAt);
    // The number of whole records that fit; trailing bytes are allowed, since a solo-table notice
    // carries more data after its players.
    int room = (length - playersAt) / static_cast<int>(sizeof(_tagSOLO_PLAYER));
    if (count < 0 || count > GetTableChairCount() || count > room) {
        platform::log("%s: player count %d outside 0..%d for %d bytes, players kept", what,
                      count, std::min(GetTableChairCount(), room), length);
        return false;
    }
    // The records are copied into an array of their own type for alignment. A count of 0 is valid
    // and empties the list; the copy is skipped then because data() may be null.
    std::vector<_tagSOLO_PLAYER> players(count);
    if (count > 0) std::memcpy(players.data(), payload + playersAt, count * sizeof players[0]);
    ReplacePlayers(players.data(), count);
    return true;
}

// Takes the count as already checked by the other overload. Clearing first drops players who are
// absent from the new list.
void CGameWinApp::ReplacePlayers(const _tagSOLO_PLAYER* players, int count) {
    gameData_->clearGamePlayer();
    for (int i = 0; i < count; ++i) gameData_->addGamePlayerBySoloPlayer(&players[i]);
}

void CGameWinApp::OnEnterGameOK(const char*, int) {}

void CGameWinApp::OnEnterGameDXXW(const char*, int) {}

// Unlike the two replies above, this one marks the game as running, through the virtual GameRun so
// that a derived table's version is used.
void CGameWinApp::OnEnterGameIDLE(const char*, int) {
    GameRun();
}

void CGameWinApp::NTF_PlayerEnter(const _tagSOLO_PLAYER* player) {
    // During a hand a newcomer is ignored unless the room's configuration lets players enter while
    // playing.
    if (IsGameRunning() && !(GetRoomConfigs() & kConfigEnterWhilePlaying)) return;
    if (!player || player->nUserID <= 0) return;
    gameData_->addGamePlayerBySoloPlayer(player);
}

// The table must match too, so an abort for a table the user has already left does not remove the
// record of their new seat.
void CGameWinApp::NTF_PlayerAbort(const _tagGAME_ABORT* record) {
    if (!record) return;
    _tagGAMEPLAYER* player = GetGamePlayerByUserID(record->userId);
    if (player && player->nTableNO == record->tableNo) {
        gameData_->removeGamePlayerByUserId(record->userId);
    }
}

// A null record needs no test here: ReplacePlayers refuses it and keeps the list.
void CGameWinApp::NTF_UserPosition(const _tagUser_Position* record, int length) {
    ReplacePlayers(reinterpret_cast<const char*>(record), length, 0, sizeof(_tagUser_Position),
                   offsetof(_tagUser_Position, playerCount), "NTF_UserPosition");
}

// True means a visible change of a seated player. The record's chair must agree with the
// session's, and a repeated clothing id returns false.
bool CGameWinApp::NTF_UserClothing(const _tagUser_Clothing* record) {
    if (!record || record->chairNo < 0 || record->chairNo >= kNotifyChairs) return false;
    if (record->clothingId < 0) return false;
    _tagGAMEPLAYER* player = GetGamePlayerByUserID(record->userId);
    if (!player || player->nChairNO != record->chairNo) return false;
    if (player->nClothingID == record->clothingId) return false;
    // A seated user of a cloaking room does not see the others change.
    if (IsCloakingRoom() && !IsLookOn() && record->userId != GetUserID()) return false;
    // Stored before the visitor test, so a visitor's record is updated although the result is
    // false.
    player->nClothingID = record->clothingId;
    return !IsVisitor(record->userId);
}

// Only the member bit changes: 0x1000 becomes 0x1001 when member is nonzero. The result tells
// whether the flag word changed, so a repeated notice returns false.
bool CGameWinApp::NTF_UserBeMember(const _tagUser_Bemember* record) {
    if (!record || record->chairNo < 0 || record->chairNo >= kNotifyChairs) return false;
    _tagGAMEPLAYER* player = GetGamePlayerByUserID(record->userId);
    if (!player || player->nChairNO != record->chairNo) return false;
    int before = player->nUserType;
    if (record->member) {
        player->nUserType |= kPlayerMember;
    } else {
        player->nUserType &= ~kPlayerMember;
    }
    return player->nUserType != before;
}

void CGameWinApp::resetDataBySoloTable(const _tagSOLO_TABLE* record, int length) {
    if (!record || length < static_cast<int>(sizeof(_tagSOLO_TABLE))) {
        platform::log("resetDataBySoloTable: %d bytes, %zu needed", length,
                      sizeof(_tagSOLO_TABLE));
        return;
    }
    // Own chair is the first one holding the user's id; if none does, the session keeps its
    // previous chair.
    int userId = GetUserID();
    for (int chair = 0; chair < GetTableChairCount(); ++chair) {
        if (record->userIds[chair] != userId) continue;
        gameData_->setChairNo(chair);
        break;
    }
    // Own seat is set before the players are replaced, and it stays set even if their count is
    // then refused.
    gameData_->setTableNo(record->tableNo);
    soloTableNo_ = record->tableNo;
    ReplacePlayers(reinterpret_cast<const char*>(record), length, 0, sizeof(_tagSOLO_TABLE),
                   offsetof(_tagSOLO_TABLE, playerCount), "resetDataBySoloTable");
}

// The fields the session's record and the server's record share, by name.
template <class To, class From>
void copySharedFields(To& to, const From& from) {
    // Copied by name, so the two records may differ in layout and the same code serves both
    // directions. Each text is bounded by the sizes of both its fields.
    to.nUserID = from.nUserID;
    to.nUserType = from.nUserType;
    to.nStatus = from.nStatus;
    to.nTableNO = from.nTableNO;
    to.nChairNO = from.nChairNO;
    to.nNickSex = from.nNickSex;
    to.nPortrait = from.nPortrait;
    to.nNetSpeed = from.nNetSpeed;
    to.nClothingID = from.nClothingID;
    copyField(to.szUserName, sizeof to.szUserName, from.szUserName, sizeof from.szUserName);
    copyField(to.szNickName, sizeof to.szNickName, from.szNickName, sizeof from.szNickName);
    to.nDeposit = from.nDeposit;
    to.nPlayerLevel = from.nPlayerLevel;
    to.nScore = from.nScore;
    to.nBreakOff = from.nBreakOff;
    to.nWin = from.nWin;
    to.nLoss = from.nLoss;
    to.nStandOff = from.nStandOff;
    to.nBout = from.nBout;
    to.nTimeCost = from.nTimeCost;
}

void CGameWinApp::SetSoloPlayerByGamePlayer(_tagSOLO_PLAYER* solo,
                                            const _tagGAMEPLAYER* player) const {
    if (!solo || !player) return;
    // Zeroed first so that fields with no counterpart in the session's record read as 0.
    std::memset(solo, 0, sizeof *solo);
    copySharedFields(*solo, *player);
}

void CGameWinApp::SetGamePlayerBySoloPlayer(_tagGAMEPLAYER* player,
                                            const _tagSOLO_PLAYER* solo) const {
    if (!solo || !player) return;
    // The target is not cleared here: fields the server's record lacks keep their values, apart
    // from the two derived below.
    copySharedFields(*player, *solo);
    // The server's record gives only the level number, so the name is looked up; a level outside
    // the list leaves it empty.
    copyUtf8(player->szLevelName, sizeof player->szLevelName, GetLevelByID(solo->nPlayerLevel));
    // Whole minutes, rounded toward zero: 125 gives 2.
    player->nTimeCostMinutes = solo->nTimeCost / 60;
}

// Takes a snapshot of the names, so getUserName still answers for a player who leaves during the
// hand. Clearing first removes the previous hand's names.
void CGameWinApp::NotifyGameStart() {
    chairNames_.clear();
    for (int chair = 0; chair < GetTableChairCount(); ++chair) {
        chairNames_[chair] = GetUserNameByChairNO(chair);
    }
}

std::string CGameWinApp::getUserName(int chair) const {
    // find is used because operator[] would insert an empty name, which a const method cannot do.
    auto found = chairNames_.find(chair);
    return found == chairNames_.end() ? std::string() : found->second;
}

namespace {

// The server's old value plus its change, held within an int whatever the server sends.
int32_t saturatedSum(int32_t before, int32_t change) {
    // Widened before adding so the sum itself cannot overflow: 2,000,000,000 plus 500,000,000 is
    // held at 2,147,483,647.
    const int64_t sum = static_cast<int64_t>(before) + change;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace

// Score and deposit are rebuilt from the result's own old values, so they do not depend on what
// the session held. The bout, win, draw and loss counters are incremented instead, so each result
// must be passed in once only.
void CGameWinApp::NotifyGameWin(const _tagGAME_WIN* result) {
    if (!result) return;
    int chairs = std::min(GetTableChairCount(), SK_CHAIRS);
    for (int chair = 0; chair < chairs; ++chair) {
        // One bit per chair: a mask of 5 leaves chairs 0 and 2 unchanged.
        if (result->skipMask & (1u << chair)) continue;
        _tagGAMEPLAYER* player = GetGamePlayerByUserID(GetPlayerIDByChairNO(chair));
        if (!player) continue;
        player->nPlayerLevel = result->levels[chair];
        copyField(player->szLevelName, sizeof player->szLevelName, result->levelNames[chair],
                  sizeof result->levelNames[chair]);
        player->nScore = saturatedSum(result->oldScores[chair], result->scoreDiffs[chair]);
        player->nDeposit = saturatedSum(result->oldDeposits[chair], result->depositDiffs[chair]);
        ++player->nBout;
        // The room decides which change counts: a deposit change of -200 with a score change of 3
        // is a loss in a deposit room and a win elsewhere.
        int change = IsPlayDeposit() ? result->depositDiffs[chair] : result->scoreDiffs[chair];
        if (change > 0) {
            ++player->nWin;
        } else if (change == 0) {
            ++player->nStandOff;
        } else {
            ++player->nLoss;
        }
    }
}
