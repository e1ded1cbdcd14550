/*
 * Builds the table's requests to its game server and passes them to the MCClient connection. Each
 * request fills its record and goes through sendWaited or sendPlain, which meet in ProcessRequest.
 * sendWaited stores the session and the waiting state in the Response of the table state, and
 * isPending reads that same Response, so one unanswered request holds back the later ones that
 * test it. The result of a GC_ method need not tell whether the connection took the request:
 * GC_StartGameEx returns 1 even after a refused send.
 */
#include "game/framework/GameConnect.h"

#include <cstring>
#include <vector>

#include "Classes/network/MCClient.h"
#include "common/jni/JniUtils.h"
#include "common/kit/RecordWriter.h"
#include "common/session/GameData.h"
#include "game/framework/GameInfoEx.h"
#include "game/framework/GameWinApp.h"
#include "game/framework/GbkText.h"
#include "game/framework/TableLayer.h"
#include "platform/base/Log.h"

namespace {

constexpr int kTableKeyBytes = 32;
constexpr int kPulseBytes = 16;
constexpr int kVersionBytes = 48;
constexpr int kLeaveBytes = 96;
constexpr int kChatBytes = 128;
constexpr int kAppStateBytes = 40;
constexpr int kWelfareConfigBytes = 320;
constexpr int kApplyWelfareBytes = 136;
constexpr int kLotteryBytes = 428;
constexpr int kNameField = 32;

}  // namespace

CGameConnect::CGameConnect(mc::MCClient* client) : client_(client) {}

CGameConnect::~CGameConnect() {
    if (client_) client_->destroy();
}

// Without a client the session is -1, the same sign as a send that was not taken, while session 0
// counts as taken. The slow-network check is armed only when a waited send was taken and a table
// layer is set.
int CGameConnect::ProcessRequest(const char*, int requestId, int length, char* body, bool wait) {
    int session = client_ ? client_->sendRequest(requestId, body, length, wait) : -1;
    if (wait && session >= 0 && layer_) layer_->armUnexpectCallback(kUnexpectDelay);
    platform::log(" sendRequest , nRequest = %d ,session =%d, bNeedWait=%d", requestId, session,
                  wait ? 1 : 0);
    return session;
}

bool CGameConnect::isPending() {
    return GetGameWinApp()->GetResponse()->isWaiting();
}

// The Response is written after the send because the session is known only then. A refused send
// does not touch it, so later requests are not held back for an answer that will not come.
int CGameConnect::sendWaited(int requestId, RecordWriter& record, int waiting) {
    int session = ProcessRequest(nullptr, requestId, record.size(), record.data(), true);
    if (session >= 0) {
        GetGameWinApp()->GetResponse()->wait(session, waiting);
    } else {
        platform::log(" request %d not taken by the connection (session %d), nothing waits",
                      requestId, session);
    }
    return session;
}

int CGameConnect::sendPlain(int requestId, RecordWriter& record) {
    return ProcessRequest(nullptr, requestId, record.size(), record.data(), false);
}

// The size must be at least 16 bytes, enough for the four words written here; callers add their
// own fields behind them in the returned record.
RecordWriter CGameConnect::tableKey(size_t size) {
    CGameWinApp* app = GetGameWinApp();
    RecordWriter record(size);
    record.word(0, app->GetUserID())
        .word(4, app->GetRoomID())
        .word(8, app->GetTableNO())
        .word(12, app->GetChairNO());
    return record;
}

// At most 31 bytes come back, since strnlen stops one short of the zeroed 32-byte buffer.
// FillEnterGameEx relies on this: it copies the id into szHardID without a length test, and its
// memset leaves the terminating zero.
std::string CGameConnect::hardId() {
    char id[kHardIdField] = {};
    GameData::sharedGameData()->getHardId(id);
    return std::string(id, strnlen(id, sizeof id - 1));
}

int CGameConnect::GC_CheckVersion() {
    if (isPending()) return 0;
    RecordWriter record(kVersionBytes);
    record.bytes(0, "AND", 3);
    sendWaited(GR_CHECK_VERSION, record, WAITING_CHECK_VERSION);
    platform::log(" CGameConnect::GC_CheckVersion ,");
    return 1;
}

// The result is 0 in both cases. When the own player is not found the whole record stays zero,
// which GC_EnterGame recognises by nUserID 0 and then sends nothing.
int CGameConnect::FillEnterGameEx(_tagENTER_GAME_EX* enter) {
    std::memset(enter, 0, sizeof *enter);
    CGameWinApp* app = GetGameWinApp();
    const _tagGAMEPLAYER* own = app->GetGamePlayerByUserID(app->GetUserID());
    if (!own) return 0;
    enter->nUserID = own->nUserID;
    enter->nUserType = own->nUserType;
    enter->nGameID = app->GetGameID();
    enter->nRoomID = app->GetRoomID();
    enter->nTableNO = app->GetTableNO();
    enter->nChairNO = app->GetChairNO();
    std::string id = hardId();
    std::memcpy(enter->szHardID, id.data(), id.size());
    enter->nLookOn = app->IsLookOn() ? 1 : 0;
    enter->nUserConfig = app->GetUserConfig();
    enter->nRoomTokenID = app->GetRoomTokenID();
    enter->nNetworkType = JniUtils_getNetWorkType();
    return 0;
}

int CGameConnect::FillSoloPlayer(_tagSOLO_PLAYER* solo) {
    std::memset(solo, 0, sizeof *solo);
    CGameWinApp* app = GetGameWinApp();
    const _tagGAMEPLAYER* own = app->GetGamePlayerByUserID(app->GetUserID());
    if (own) app->SetSoloPlayerByGamePlayer(solo, own);
    return 0;
}

int CGameConnect::GC_EnterGame(std::string&) {
    if (isPending()) return 0;
    _tagENTER_GAME_EX enter;
    _tagSOLO_PLAYER solo;
    FillEnterGameEx(&enter);
    FillSoloPlayer(&solo);
    if (enter.nUserID == 0) {
        platform::log(" CGameConnect::GC_EnterGame, ege.nUserID == 0");
        return 0;
    }
    RecordWriter record(GetGameWinApp()->IsSoloRoom() ? sizeof enter + sizeof solo
                                                      : sizeof enter);
    record.bytes(0, &enter, sizeof enter).bytes(sizeof enter, &solo, sizeof solo);
    int session = sendWaited(GR_ENTER_GAME, record, WAITING_ENTER_GAME);
    platform::log(" ProcessRequest ,GC_EnterGame ,sesseion = %d,chairno = %d", session,
                  enter.nChairNO);
    return 0;
}

// The pulse neither tests nor sets the waiting state, so it goes out even while another request
// awaits its answer.
int CGameConnect::GC_SendGamePulse() {
    RecordWriter record(kPulseBytes);
    record.word(0, GetGameWinApp()->GetUserID());
    sendPlain(GR_GAME_PULSE, record);
    return 1;
}

// The words at 0 and 12 name the user and chair the caller gives; those at 20 to 28 hold the own
// table, chair and user from the table state. False means that another request was pending; a send
// the connection refuses still gives true.
bool CGameConnect::sendLeaveGameEx(int userId, int chair) {
    if (isPending()) return false;
    CGameWinApp* app = GetGameWinApp();
    RecordWriter record(kLeaveBytes);
    record.word(0, userId)
        .word(4, app->GetRoomID())
        .word(8, app->GetTableNO())
        .word(12, chair)
        .word(20, app->GetTableNO())
        .word(24, app->GetChairNO())
        .word(28, app->GetUserID())
        .terminatedText(32, kHardIdField, hardId());
    sendWaited(GR_LEAVE_GAME_EX, record, WAITING_LEAVE_GAME);
    platform::log(" GC_LeaveGameEx ,");
    return true;
}

int CGameConnect::GC_LeaveGameEx(int userId, int chair) {
    sendLeaveGameEx(userId, chair);
    return 0;
}

// Nothing waits for an answer to this request, yet it is held back while another one is pending.
// The result is 1 either way.
int CGameConnect::GC_LeaveGame(int userId, int chair) {
    if (isPending()) return 1;
    CGameWinApp* app = GetGameWinApp();
    RecordWriter record(kLeaveBytes);
    record.word(0, userId).word(4, app->GetRoomID()).word(8, app->GetTableNO()).word(12, chair);
    sendPlain(GR_LEAVE_GAME, record);
    return 1;
}

int CGameConnect::GC_StartGame() {
    RecordWriter record = tableKey(kTableKeyBytes);
    sendPlain(GR_START_GAME, record);
    return 1;
}

int CGameConnect::GC_StartGameEx() {
    if (isPending()) return 1;
    RecordWriter record = tableKey(kTableKeyBytes);
    sendWaited(GR_START_GAME_EX, record, WAITING_START_GAME);
    return 1;
}

int CGameConnect::GC_QueryBreak() {
    if (isPending()) {
        platform::log(" CGameConnect::GC_QueryBreak , is not WAITING_NOTHING");
        return 0;
    }
    RecordWriter record = tableKey(kTableKeyBytes);
    return sendWaited(GR_QUERY_BREAK, record, WAITING_QUERY_BREAK) != 0;
}

// Unlike GC_QueryBreak, this makes no isPending test and goes out even while another answer is
// awaited.
int CGameConnect::GC_GetTableInfo() {
    RecordWriter record = tableKey(kTableKeyBytes);
    int session = sendWaited(GR_GET_TABLE_INFO, record, WAITING_GET_TABLE_INFO);
    platform::log("CGameConnect::GC_GetTableInfo ,session =%d", session);
    return 1;
}

int CGameConnect::GC_AskNewTableChair() {
    if (GetGameWinApp()->IsLookOn()) return 0;
    if (isPending()) return 1;
    RecordWriter record = tableKey(kTableKeyBytes);
    sendWaited(GR_ASK_NEW_TABLECHAIR, record, WAITING_NEW_CHAIR);
    return 1;
}

int CGameConnect::GC_AskReRandomTable() {
    CGameWinApp* app = GetGameWinApp();
    if (!app || app->IsLookOn()) return 0;
    RecordWriter record = tableKey(kTableKeyBytes);
    sendWaited(GR_ASK_RERANDOM_TABLE, record, WAITING_RERANDOM_TABLE);
    return 1;
}

// The hard id takes bytes 16 to 47 and the text starts at 48. The longest text, 62 bytes, ends
// before byte 110, so at least 18 zero bytes of the 128 follow it.
int CGameConnect::GC_ChatToTableEx(const std::string& text) {
    RecordWriter record = tableKey(kChatBytes);
    record.terminatedText(16, kHardIdField, hardId())
        .bytes(48, text.data(), gbkPrefix(text, kChatTextBytes));
    sendPlain(GR_CHAT_TO_TABLE_EX, record);
    return 1;
}

int CGameConnect::GC_GetWelfareConfig(int value) {
    if (!GetGameWinApp()) return 0;
    if (isPending()) {
        platform::log(" CGameConnect::GC_GetWelfareConfig , is not WAITING_NOTHING");
        return 0;
    }
    RecordWriter record = tableKey(kWelfareConfigBytes);
    record.word(20, value).word(284, 1);
    sendWaited(GR_GET_WELFARE_CONFIG, record, WAITING_GET_WELFARE_CONFIG);
    return 1;
}

int CGameConnect::GC_ApplyWelfareEx(int value, int kind) {
    CGameWinApp* app = GetGameWinApp();
    if (!app || app->IsLookOn()) return 0;
    if (isPending()) {
        platform::log(" CGameConnect::GC_ApplyWelfareEx , is not WAITING_NOTHING");
        return 0;
    }
    if (kind > 1) return 0;
    RecordWriter record = tableKey(kApplyWelfareBytes);
    record.terminatedText(16, kNameField, app->GetUserNameByID(app->GetUserID()))
        .word(52, value)
        .word(56, kind)
        .word(68, 1)
        .terminatedText(72, kHardIdField, hardId());
    sendWaited(GR_APPLY_WELFARE_EX, record, WAITING_APPLY_WELFARE);
    return 1;
}

int CGameConnect::GC_DrawLottery() {
    CGameWinApp* app = GetGameWinApp();
    if (app && isPending()) {
        platform::log(" CGameConnect::GC_DrawLottery , is not WAITING_NOTHING");
        return 0;
    }
    if (!app || app->IsLookOn()) return 0;
    RecordWriter record = tableKey(kLotteryBytes);
    // The name field covers bytes 28 to 59 and the hard id begins at 60, so a longer kNameField
    // would run into it.
    record.terminatedText(28, kNameField, app->GetUserNameByID(app->GetUserID()))
        .terminatedText(60, kHardIdField, hardId())
        .word(360, 3);
    sendPlain(GR_DRAW_LOTTERY, record);
    return 1;
}

// Both notices need a solo room, a user who is not looking on, game info and an own chair that is
// not ready. The running-game test applies only to entering the background, so a foreground notice
// can go out without a background one before it.
bool CGameConnect::sendsAppState(bool background) {
    CGameWinApp* app = GetGameWinApp();
    if (!app->IsSoloRoom() || app->IsLookOn()) return false;
    if (background && app->IsGameRunning()) return false;
    CGameInfoEx* info = app->GetGameInfo();
    return info && !info->IsChairReady(app->GetChairNO());
}

int CGameConnect::GC_AppEnterBackground() {
    if (isPending()) {
        platform::log(" CGameConnect::GC_AppEnterBackground , is not WAITING_NOTHING");
        return 0;
    }
    if (!sendsAppState(true)) return 0;
    RecordWriter record = tableKey(kAppStateBytes);
    sendPlain(GR_APP_ENTER_BACKGROUND, record);
    return 1;
}

int CGameConnect::GC_AppEnterForeground() {
    if (isPending()) {
        platform::log(" CGameConnect::GC_AppEnterForeground , is not WAITING_NOTHING");
        return 0;
    }
    if (!sendsAppState(false)) return 0;
    RecordWriter record = tableKey(kAppStateBytes);
    sendPlain(GR_APP_ENTER_FOREGROUND, record);
    return 1;
}

void CGameConnect::pause() {
    if (client_) client_->pause();
    GC_AppEnterBackground();
}

// The connection is resumed first, so the foreground notice is handed to a client already told to
// run again.
void CGameConnect::resume() {
    if (client_) client_->resume();
    GC_AppEnterForeground();
}

// The client pointer is kept, and the destructor still destroys the object after a disconnect.
void CGameConnect::disconnect() {
    if (client_) client_->disconnect();
}
