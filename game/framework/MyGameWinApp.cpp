/*
 * Keeps the table state in step with the server's replies and notices by copying their bytes into
 * the records inside `info_`. Both enter replies share one path: a bounded copy of the fixed
 * record, then the player list if the payload goes on past it. Some values live both in the enter
 * information and in the table image, so the handlers write both copies.
 */
#include "game/framework/MyGameWinApp.h"

#include <algorithm>
#include <cstring>

#include "game/framework/GameHall.h"
#include "platform/base/Log.h"

namespace {

CMyGameWinApp* instance = nullptr;

constexpr int kRejoinWordAt = 752;  // of the table image, copied into the enter information
constexpr int kPositionBlockAt = 1048;  // of the table image

// Copies what the payload holds of a record of size bytes; the rest stays zero.
void copyRecord(void* record, size_t size, const char* payload, int length, const char* what) {
    // The sign is tested before the cast, as a negative length would become a huge size_t. With
    // 100 bytes for a 300-byte record, 100 are copied and 200 stay zero; a longer payload is cut
    // at the record size.
    size_t present = payload && length > 0 ? std::min(size, static_cast<size_t>(length)) : 0;
    if (present < size) platform::log("%s: %d bytes, %zu expected", what, length, size);
    std::memset(record, 0, size);
    if (present) std::memcpy(record, payload, present);
}

}  // namespace

CMyGameWinApp* CMyGameWinApp::sharedGpGameWinApp() {
    if (!instance) instance = new CMyGameWinApp();
    return instance;
}

void CMyGameWinApp::purgeGpGameWinApp() {
    // Pointers handed out earlier dangle after this; the next sharedGpGameWinApp() builds a fresh
    // object.
    delete instance;
    instance = nullptr;
}

CMyGameWinApp::CMyGameWinApp() : ownResponse_(std::make_unique<Response>()) {
    // The base works through the raw `response_`, while `ownResponse_` keeps the object alive.
    response_ = ownResponse_.get();
}

CMyGameWinApp::~CMyGameWinApp() = default;

_tagGAME_PLAYER_INFO* CMyGameWinApp::GetPlayerInfo(int chair) {
    if (chair < 0 || chair >= kChairs) return nullptr;
    return &info_.GetGameTableInfo()->players[chair];
}

void CMyGameWinApp::OnEnterGameOK(const char* payload, int length) {
    copyRecord(GetEnterInfo(), sizeof(GAME_ENTER_INFO), payload, length,
               "GpGameWinApp::OnEnterGameOK");
    if (length <= kGameEnterInfoBytes) {
        platform::log("GpGameWinApp::OnEnterGameOK ,Datalen == sizeof(GAME_ENTER_INFO)");
        return;
    }
    ReplacePlayers(payload, length, kGameEnterInfoBytes, kPlayerListHeaderBytes,
                   kPlayerListCountOffset, "GpGameWinApp::OnEnterGameOK");
}

void CMyGameWinApp::OnEnterGameDXXW(const char* payload, int length) {
    GameRun();
    _tagGAME_TABLE_INFO* image = info_.GetGameTableInfo();
    copyRecord(image, sizeof *image, payload, length, "GpGameWinApp::OnEnterGameDXXW");
    // Must follow the image copy, since it reads the word back from there; when the payload stops
    // before that offset, the word is 0.
    std::memcpy(&GetEnterInfo()->rejoinWord, reinterpret_cast<char*>(image) + kRejoinWordAt,
                sizeof(int32_t));
    if (length <= static_cast<int>(sizeof *image)) return;
    if (ReplacePlayers(payload, length, sizeof *image, kPlayerListHeaderBytes,
                       kPlayerListCountOffset, "GpGameWinApp::OnEnterGameDXXW")) {
        NotifyGameStart();
    }
}

void CMyGameWinApp::NTF_UserPosition(const _tagUser_Position* record, int length) {
    CSKGameWinApp::NTF_UserPosition(record, length);
    // The length is checked here again because the block is read straight from the record.
    if (!record || length < static_cast<int>(sizeof *record)) return;
    std::memcpy(GetEnterInfo()->positionBlock, record->block, sizeof record->block);
    std::memcpy(reinterpret_cast<char*>(info_.GetGameTableInfo()) + kPositionBlockAt,
                record->block, sizeof record->block);
}

void CMyGameWinApp::NotifyGameWin(const _tagGAME_WIN* result) {
    CSKGameWinApp::NotifyGameWin(result);
    NeedUpdateHallData();
}

void CMyGameWinApp::NeedUpdateHallData() {
    if (GameHall* hall = GameHall::shared()) hall->clearFlags(GameHall::kFlagGameInfoKnown);
}

void CMyGameWinApp::SetSingleGamePlayer(const _tagGAMEPLAYER* players) {
    // A non-null pointer must lead to at least kChairs entries, as every chair is read.
    if (!players) return;
    _tagSOLO_PLAYER solos[kChairs];
    for (int chair = 0; chair < kChairs; ++chair) {
        SetSoloPlayerByGamePlayer(&solos[chair], &players[chair]);
    }
    ReplacePlayers(solos, kChairs);
}

void CMyGameWinApp::clearGameTableInfo(bool keepBouts) {
    info_.ClearTableInfo(keepBouts);
}
