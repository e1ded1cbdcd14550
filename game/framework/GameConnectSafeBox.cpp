// The safe-box requests of the table.
#include "game/framework/GameConnect.h"

#include "common/kit/RecordWriter.h"
#include "game/framework/GameWinApp.h"
#include "game/framework/TableLayer.h"

namespace {

// The last field written is the text at offset 12, which terminatedText bounds to kHardIdField. A
// field added to the query has to fit below this size.
constexpr int kQueryBytes = 76;
constexpr int kMoveBytes = 112;
// Handed to safeBoxFailed in the place where CGameNotify::handleFailedResponse passes the id of a
// server reply. Here no reply exists, so the payload is null with length 0.
constexpr int kDepositNotMovable = 60017;
constexpr int kTake = 2;
constexpr int kSave = 1;

}  // namespace

// The pending and look-on guards are left to the callers, so a new caller must make them before it
// gets here. The 1 means that the request was handed to sendWaited, not that it was answered.
int CGameConnect::sendSafeBoxQuery(int requestId, int waiting) {
    CGameWinApp* app = GetGameWinApp();
    RecordWriter record(kQueryBytes);
    record.word(0, app->GetUserID()).word(4, app->GetGameID());
    record.terminatedText(12, kHardIdField, hardId());
    sendWaited(requestId, record, waiting);
    return 1;
}

int CGameConnect::GC_LookSafeDeposit() {
    if (GetGameWinApp()->IsLookOn() || isPending()) return 0;
    return sendSafeBoxQuery(GR_LOOK_SAFE_DEPOSIT, WAITING_LOOK_SAFE_DEPOSIT);
}

int CGameConnect::GC_LookBackDeposit() {
    if (GetGameWinApp()->IsLookOn() || isPending()) return 0;
    return sendSafeBoxQuery(GR_LOOK_BACK_DEPOSIT, WAITING_LOOK_BACK_DEPOSIT);
}

// Unlike the two look requests, this one makes no look-on check; a pending request is its one
// reason to return 0.
int CGameConnect::GC_TakeRndKey() {
    if (isPending()) return 0;
    return sendSafeBoxQuery(GR_TAKE_RNDKEY, WAITING_TAKE_RNDKEY);
}

// The deposit permission is tested before the pending check, so a refusal reaches the layer even
// while another request waits. A pending request returns 0 without telling the layer.
int CGameConnect::sendSafeBoxMove(int requestId, int waiting, int amount, int key, bool take) {
    CGameWinApp* app = GetGameWinApp();
    if (!app->IsTakeDepositInGame()) {
        if (layer_) layer_->safeBoxFailed(kDepositNotMovable, nullptr, 0);
        return 0;
    }
    if (isPending()) return 0;
    RecordWriter record(kMoveBytes);
    // Both directions share one layout and differ in words 24 and 84. GC_SaveDeposit(500) writes
    // 500 at 20, 0 at 24 and kSave at 84; a take puts its key at 24 and kTake at 84.
    record.word(0, app->GetUserID())
        .word(4, app->GetGameID())
        .word(8, app->GetRoomID())
        .word(12, app->GetTableNO())
        .word(16, app->GetChairNO())
        .word(20, amount)
        .word(24, take ? key : 0)
        .terminatedText(48, kHardIdField, hardId())
        .word(80, app->GetDepositByChairNO(app->GetChairNO()))
        .word(84, take ? kTake : kSave);
    sendWaited(requestId, record, waiting);
    return 1;
}

int CGameConnect::GC_TakeSafeDeposit(int amount, int key) {
    return sendSafeBoxMove(GR_TAKE_SAFE_DEPOSIT, WAITING_TAKE_SAFE_DEPOSIT, amount, key, true);
}

int CGameConnect::GC_TakeBackDeposit(int amount, int key) {
    return sendSafeBoxMove(GR_TAKE_BACK_DEPOSIT, WAITING_TAKE_BACK_DEPOSIT, amount, key, true);
}

int CGameConnect::GC_SaveDeposit(int amount) {
    return sendSafeBoxMove(GR_SAVE_DEPOSIT, WAITING_SAVE_DEPOSIT, amount, 0, false);
}

int CGameConnect::GC_SaveBackDeposit(int amount) {
    return sendSafeBoxMove(GR_SAVE_BACK_DEPOSIT, WAITING_SAVE_BACK_DEPOSIT, amount, 0, false);
}
