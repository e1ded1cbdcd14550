/*
 * Receives server traffic for a table, checks it, updates the shared game state and then informs
 * the scene. Notices enter at OnNotifyReceived, which drops outdated or misfitting ones;
 * dispatchOwn handles this game's own and leaves the rest to CSKGameNotify. Answers to requests
 * are matched against the waiting state, which handleResponse and handleFailedResponse clear once
 * settled. An object of the assist kind takes its traffic through onDataReceivedAssit, which deals
 * with connection events and sends notices down the same path. The scene may be null, and state
 * kept outside it is updated even then.
 */
#include "game/table/CMyNotify.h"

#include <algorithm>
#include <cstring>

#include "common/kit/PayloadReader.h"
#include "common/session/GameData.h"
#include "game/framework/GameConnect.h"
#include "game/framework/GameInfoEx.h"
#include "game/framework/MyGameWinApp.h"
#include "game/rules/HandRecords.h"
#include "game/rules/WinResult.h"
#include "game/table/CGameScene.h"
#include "game/table/HandNotices.h"
#include "game/table/PopularityNotice.h"
#include "platform/base/Log.h"

namespace {

constexpr int kConnectFailed = 1;
constexpr int kConnectionError = 2;
constexpr int kConnected = 3;
constexpr int kClosed = 4;
constexpr int kUsePropBytes = 44;
constexpr int kUpdatePropBytes = 12;
constexpr int kOnePlayerBytes = 16;
constexpr float kAssistReconnectSeconds = 5.0f;

// Every assist notifier shares this count, and a successful connection sets it back to 0.
int assistErrors = 0;  // the assist connection's failures, for the whole process

// Gives the handler its own copy of the record. The length must be checked first, as dispatchOwn
// does before each use.
template <class Record>
Record copied(const REQUEST* request) {
    return PayloadReader(request).record<Record>();
}

}  // namespace

CMyNotify::CMyNotify(CGameScene* scene, int kind) : CSKGameNotify(scene), scene_(scene), kind_(kind) {}

CGameWinApp* CMyNotify::GetGameWinApp() { return CMyGameWinApp::sharedGpGameWinApp(); }

void CMyNotify::onDataReceived(mc::MCClient* client, _tagCONTEXT_HEAD* head, REQUEST* request) {
    // The kind given at construction picks the path: assist traffic is sorted here, and the rest
    // follows the framework's receiver.
    if (kind_ == kAssistServer) {
        onDataReceivedAssit(client, head, request);
        return;
    }
    CGameNotify::onDataReceived(client, head, request);
}

// Gives the least payload a notice needs. 0 means no length is demanded here, so the handler copes
// with short data; -1 means the notice is not in this table and goes to the framework. A new
// notice needs an entry here as well as a case in dispatchOwn, or it never reaches that case.
int CMyNotify::RecordBytes(int requestId) {
    switch (requestId) {
        case MN_GAME_START: return sizeof(_tagGAME_START_INFO);
        case MN_GAME_WIN: return sizeof(_tagGAME_WIN_RESULT);
        case MN_CALL_BAO: return sizeof(_tagCALLBAO);
        case MN_MING_AN: return sizeof(_tagBAO_MING_AN);
        case MN_MENG_GONG:
        case MN_KE_GONG: return sizeof(_tagJinGong);
        case MN_CHECK_CARDS: return sizeof(_tagCHECK_CARD);
        case MN_QIANG_DU: return 4;
        case MN_HUAFEI_BROADCAST: return kBroadcastBytes;
        case MN_POPULARITY_TABLE: return popularitynotice::kHeadBytes;
        case MN_USE_PROP_OK: return kUsePropBytes;
        case MN_POPULARITY_ONE: return kOnePlayerBytes;
        case MN_UPDATE_PROP: return kUpdatePropBytes;
        case MN_BUY3:
        case MN_PLAY_SOUND:
        case MN_IGNORED:
        case SN_WAIT_ARRAGE_TABLE:
        case SN_START_GAME:
        case SN_CARDS_THROW: return 0;
        default: return -1;
    }
}

// The order matters: outdated notices go first, then those whose size does not fit, and only what
// is left is dispatched.
void CMyNotify::OnNotifyReceived(_tagCONTEXT_HEAD* head, REQUEST* request) {
    if (discardOutdateNotify(request->nRequestID)) return;
    if (!handnotices::fits(request)) return;
    if (!dispatchOwn(request)) CSKGameNotify::OnNotifyReceived(head, request);
}

// True means the notice is finished with, even if it was dropped; false hands it to CSKGameNotify.
bool CMyNotify::dispatchOwn(REQUEST* request) {
    const int id = request->nRequestID;
    const int bytes = RecordBytes(id);
    // The climbing game's receiver dispatches the ready notice, throws and the wait for a
    // table arrangement, and checks them itself.
    if (bytes < 0 || id == SN_START_GAME || id == SN_CARDS_THROW || id == SN_WAIT_ARRAGE_TABLE) {
        return false;
    }
    // A record that is too short is consumed here, so the framework does not get to read it
    // either.
    if (!holds(request, bytes)) return true;
    const char* data = request->pData;
    const int length = request->nDataLen;
    // These notices come before the scene test because their handlers also update the app or the
    // popularity data, which must happen without a scene too.
    switch (id) {
        case MN_GAME_START: {
            const auto start = copied<_tagGAME_START_INFO>(request);
            NTF_GameStart(&start);
            return true;
        }
        case MN_GAME_WIN: {
            const auto result = copied<_tagGAME_WIN_RESULT>(request);
            NTF_GameWin(&result);
            return true;
        }
        case MN_POPULARITY_TABLE: NTF_PopularityInfo(data, length); return true;
        case MN_USE_PROP_OK: NTF_UsePropOK(data, length); return true;
        case MN_POPULARITY_ONE: NTF_PopularityInfoOnePlayer(data, length); return true;
        case MN_UPDATE_PROP: NTF_UpdateUserPropInfo(data, length); return true;
        case MN_IGNORED: return true;
        default: break;
    }
    // From here on the notices concern the scene alone, so without one they are consumed with no
    // effect.
    if (!scene_) return true;
    switch (id) {
        case MN_BUY3: {
            // A short record is no record: the exchange still ends.
            const bool whole = length >= static_cast<int>(sizeof(_tagBuy3));
            const auto buy3 = whole ? copied<_tagBuy3>(request) : _tagBuy3{};
            scene_->NTF_DealOverStartBuy3(whole ? &buy3 : nullptr);
            break;
        }
        case MN_CALL_BAO: {
            const auto call = copied<_tagCALLBAO>(request);
            scene_->NTF_CallBao(&call);
            break;
        }
        case MN_MING_AN: {
            const auto declaration = copied<_tagBAO_MING_AN>(request);
            // The room type selects the handler; in a room of none of these types the declaration
            // is ignored.
            if (scene_->IsThisBie3Room() || scene_->IsThisQingDaoBuBieRoom()) {
                scene_->NTF_MingAn(&declaration);
            } else if (scene_->IsThisBie6Room()) {
                scene_->NTF_MingAn_Bie6(&declaration);
            }
            break;
        }
        case MN_MENG_GONG:
        case MN_KE_GONG: {
            const auto gong = copied<_tagJinGong>(request);
            if (id == MN_MENG_GONG) {
                scene_->NTF_MengGong(&gong);
            } else {
                scene_->NTF_KeGong(&gong);
            }
            break;
        }
        case MN_PLAY_SOUND: scene_->NTF_PlaySound(data, length); break;
        case MN_CHECK_CARDS: {
            const auto check = copied<_tagCHECK_CARD>(request);
            scene_->NTF_CheckCards(&check);
            break;
        }
        case MN_QIANG_DU: scene_->NTF_DealOverStartQiangDu(PayloadReader(request).word(0)); break;
        case MN_HUAFEI_BROADCAST: scene_->NTF_HuaFeiBroadcast(data, length); break;
        default: break;
    }
    return true;
}

// Nothing is outdated without a layer or before the layer is resumed, and the framework's own rule
// is not consulted then. On a resumed layer the bao call and the declaration are always dropped.
bool CMyNotify::discardOutdateNotify(int requestId) {
    if (!layer_ || !layer_->isResumed()) return false;
    if (requestId == MN_CALL_BAO || requestId == MN_MING_AN) return true;
    return CSKGameNotify::discardOutdateNotify(requestId);
}

// --- the hand's notices ------------------------------------------------------------------------

void CMyNotify::NTF_GameStart(const _tagGAME_START_INFO* start) {
    CGameWinApp* app = GetGameWinApp();
    // The app is switched first, then the game info, then the scene, so the scene's handler runs
    // with both already updated. NTF_GameWin keeps the same order.
    app->GameRun();
    app->NotifyGameStart();
    if (CGameInfoEx* info = app->GetGameInfo()) info->NTF_GameStart(start);
    if (scene_) scene_->NTF_GameStart(start);
}

void CMyNotify::NTF_GameWin(const _tagGAME_WIN_RESULT* result) {
    CGameWinApp* app = GetGameWinApp();
    app->GameStop();
    if (CGameInfoEx* info = app->GetGameInfo()) info->NTF_GameWin(result);
    // The game info receives the whole result, the scene just its gameWin part.
    if (scene_) scene_->NTF_GameWin(&result->gameWin);
}

void CMyNotify::NTF_CardsThrow(_tagCARDS_THROW* thrown) {
    // A throw from the player's own chair answers the pending request, so the wait ends before the
    // layer handles the throw.
    if (isOwnChair(thrown->chair)) setWaiting(WAITING_NOTHING);
    if (layer_) layer_->NTF_CardsThrow(thrown);
}

void CMyNotify::NTF_GameAbort(const _tagGAME_ABORT* record) {
    platform::log(" NTF_GameAbort ,chairno = %d", record->chairNo);
    if (!scene_) return;
    CGameWinApp* app = GetGameWinApp();
    // For the player's own chair the user id must match as well. If the player is user 7 on chair
    // 2, a record for chair 2 and user 9 is dropped, while one for chair 1 goes to onGameAbort
    // whatever its user.
    if (record->chairNo == app->GetChairNO()) {
        if (record->userId == app->GetUserID()) scene_->onMyGameAbort(record);
        return;
    }
    scene_->onGameAbort(record);
}

void CMyNotify::NTF_WaitArrageTable() {
    // A running hand keeps its table, so the notice is ignored then. Otherwise the scene is told
    // before the table info is cleared, and the clearing happens without a scene too.
    if (GetGameWinApp()->IsGameRunning()) return;
    if (scene_) scene_->NTF_WaitArrageTable();
    CMyGameWinApp::sharedGpGameWinApp()->clearGameTableInfo(false);
}

void CMyNotify::NTF_ChatFromTable(const char* record, int length) {
    if (scene_) scene_->onChatFromTable(record, length);
}

void CMyNotify::NTF_PlayerOffline(const char* record, int length) {
    // RecordBytes has no entry for this notice, so its length is checked here before the first
    // word is read.
    if (length < 4) {
        platform::log("CMyNotify: notice %d dropped (%d bytes, 4 read)", SN_PLAYER_OFFLINE, length);
        return;
    }
    if (scene_) scene_->NTF_PlayerOffline(PayloadReader(record, length).word(0));
}

void CMyNotify::NTF_GetUserLogon(const char* record, int length) {
    if (scene_) scene_->OnGetUserLogon(record, length);
}

// --- popularity ----------------------------------------------------------------------------------

void CMyNotify::storePopularity(int userId, const int32_t values[3]) {
    GameData* data = GameData::sharedGameData();
    _tagGetPopularityInfoQuibOK record{};
    // Starting from the kept record preserves the flower and egg counts, which this notice does
    // not carry. A user not yet known starts with zeros.
    if (const _tagGetPopularityInfoQuibOK* kept = data->GetPopularityInfo(userId)) {
        record = *kept;
    }
    record.nUserID = userId;
    std::memcpy(record.nPopularity, values, sizeof record.nPopularity);
    data->SetPopularityInfo(&record);
}

void CMyNotify::NTF_PopularityInfo(const char* record, int length) {
    PayloadReader reader(record, length);
    const int count = popularitynotice::entries(reader);
    // An entry is four words: the user id, then three values at offsets 4, 8 and 12. All entries
    // are stored before the scene is told, so it can look them up.
    for (int i = 0; i < count; ++i) {
        const int at = popularitynotice::entryAt(i);
        const int32_t values[3] = {reader.word(at + 4), reader.word(at + 8), reader.word(at + 12)};
        storePopularity(reader.word(at), values);
    }
    if (scene_) scene_->NTF_PopularityInfo(record, length);
}

void CMyNotify::NTF_PopularityInfoOnePlayer(const char* record, int length) {
    PayloadReader reader(record, length);
    // The 16 bytes are the user id at 0 and the three values at 4, 8 and 12.
    const int32_t values[3] = {reader.word(4), reader.word(8), reader.word(12)};
    storePopularity(reader.word(0), values);
    if (scene_) scene_->NTF_PopularityInfoOnePlayer(record, length);
}

void CMyNotify::NTF_UsePropOK(const char* record, int length) {
    PayloadReader reader(record, length);
    GameData* data = GameData::sharedGameData();
    // The sender's id is at 0, the prop kind at 4 and the sender's new values at 12, 16 and 20.
    // The target's id is at 28 and its values at 32, 36 and 40, which ends at the 44 bytes
    // RecordBytes demands. A user without a kept record is skipped, but the scene still hears of
    // the prop.
    if (_tagGetPopularityInfoQuibOK* sender = data->GetPopularityInfo(reader.word(0))) {
        for (int k = 0; k < 3; ++k) sender->nPopularity[k] = reader.word(12 + 4 * k);
        const int kind = reader.word(4);
        // Popularity is overwritten with the server's values, but the stock is counted down
        // locally: 5 flowers become 4. Handling one notice twice would therefore take two.
        if (kind == PROP_FLOWER) --sender->nFlowerCount;
        if (kind == PROP_EGG) --sender->nEggCount;
    }
    if (_tagGetPopularityInfoQuibOK* target = data->GetPopularityInfo(reader.word(28))) {
        for (int k = 0; k < 3; ++k) target->nPopularity[k] = reader.word(32 + 4 * k);
    }
    if (scene_) scene_->NTF_UsePropOK(record, length);
}

void CMyNotify::NTF_UpdateUserPropInfo(const char* record, int length) {
    PayloadReader reader(record, length);
    _tagGetPopularityInfoQuibOK* kept = GameData::sharedGameData()->GetPopularityInfo(reader.word(0));
    // For a user without a kept record the scene is not told either, unlike in NTF_UsePropOK.
    if (!kept) return;
    const int kind = reader.word(4);
    // The word at 8 is the new total and replaces the count, so repeating the notice changes
    // nothing.
    if (kind == PROP_FLOWER) kept->nFlowerCount = reader.word(8);
    if (kind == PROP_EGG) kept->nEggCount = reader.word(8);
    if (scene_) scene_->NTF_UpdateUserPropInfo(record, length);
}

// --- closing the waited request ----------------------------------------------------------------

void CMyNotify::NTF_OperateSucceeded(_tagCONTEXT_HEAD* head, REQUEST* request) {
    // An answer for another session is only logged. For the awaited one, 0 from handleResponse
    // means the state is not one of this class's, and the framework finishes the job.
    if (isWaitedSession(head) && handleResponse(waiting(), request) == 0) {
        CSKGameNotify::NTF_OperateSucceeded(head, request);
    }
    platform::log("GpNotify::NTF_OperateSucceeded");
}

int CMyNotify::handleResponse(int state, const REQUEST* request) {
    if (state == WAITING_GET_TABLE_INFO) {
        platform::log(" Notify : WAITING_GET_TABLE_INFO , get table info succeed");
        // The wait is cleared before the scene is called, so a request the scene starts from
        // OnEnterGameDXXW is not wiped out afterwards.
        setWaiting(WAITING_NOTHING);
        if (void* image = GetGameWinApp()->GetTableInfo()) {
            // The copy is held between 0 and the size of the table record: a longer answer is cut,
            // and a shorter one overwrites just its own bytes, leaving the rest of the image as it
            // was.
            const int bytes = std::clamp(request->nDataLen, 0, static_cast<int>(sizeof(_tagGAME_TABLE_INFO)));
            if (request->pData) std::memcpy(image, request->pData, bytes);
        }
        if (scene_) scene_->OnEnterGameDXXW();
    } else if (state == WAITING_AUCTIONBANKER) {
        platform::log("Notify : WAITING_AUCTIONBANKER succeed");
        setWaiting(WAITING_NOTHING);
    } else {
        return 0;
    }
    if (layer_) layer_->stopUnexpectionAni();
    return 1;
}

void CMyNotify::NTF_OperateFailed(_tagCONTEXT_HEAD* head, REQUEST* request) {
    platform::log(" CGameNotify::NTF_OperateFailed ");
    // As with success, another session's failure is ignored, and a 0 sends the failure on to the
    // framework.
    if (isWaitedSession(head) && handleFailedResponse(waiting(), request, head) == 0) {
        CSKGameNotify::NTF_OperateFailed(head, request);
    }
}

// A refused enter or leave, and the safe box's refusals, go on to the framework's failure
// path even while no game runs: the table needs their dialog or its quit item back.
int CMyNotify::handleFailedResponse(int state, const REQUEST* request,
                                    const _tagCONTEXT_HEAD* head) {
    // During a game a refused start or banker bid is settled here, and the framework decides the
    // other states. Outside a game the refusals not listed below just end the wait, with no
    // message to the player.
    if (GetGameWinApp()->IsGameRunning()) {
        if (state == WAITING_START_GAME) {
            platform::log("Notify : WAITING_START_GAME failed");
        } else if (state == WAITING_AUCTIONBANKER) {
            platform::log("Notify : WAITING_AUCTIONBANKER failed");
        } else {
            return CSKGameNotify::handleFailedResponse(state, request, head);
        }
    } else {
        if (state == WAITING_ENTER_GAME || state == WAITING_LEAVE_GAME || isSafeBoxState(state)) {
            return 0;
        }
        platform::log("Notify : handleFailedResponse failed !IsGameRunning");
    }
    // Reached by the refusals settled here: the wait ends and the layer's animation stops, so the
    // player is not left waiting for an answer.
    setWaiting(WAITING_NOTHING);
    if (layer_) layer_->stopUnexpectionAni();
    return 1;
}

// --- the assist connection -----------------------------------------------------------------------

void CMyNotify::onDataReceivedAssit(mc::MCClient* client, _tagCONTEXT_HEAD* head,
                                    REQUEST* request) {
    const int id = request->nRequestID;
    // A close first asks the scene to reconnect in 5 seconds, then is logged and goes no further,
    // as the last line of this method excludes it.
    if (id == kClosed) OnAssitSvrSocketClose();
    platform::log("AssitNotify ,coming nRequestID : %d, nMsgType:%d, nSessionId:%d ", id,
                  request->nMsgType, head ? head->nSessionId : 0);
    if (id == kConnected) {
        assistErrors = 0;
        platform::log(" UR_SOCKET_CONNECT ,assit-connect OK ........, check version first");
        return;  // no assist request object exists in this system to verify the token
    }
    if (id == kConnectFailed || id == kConnectionError) {
        platform::log("AssitNtf happen error times = %d ,nRequestID = %d", assistErrors, id);
        // A connection error matters only during a game. A failed attempt to connect is acted on
        // at any time.
        if (id == kConnectionError && !GetGameWinApp()->IsGameRunning()) return;
        // Only the first failure since the last connection acts. Of three in a row, the first
        // informs the scene, asks the client to reconnect and sets the count to 1; the other two
        // are merely logged. Without the count each failure would start another reconnection.
        if (assistErrors == 0) {
            if (scene_) scene_->socketError();
            if (client) client->reconnection(3);
            ++assistErrors;
        }
        return;
    }
    // Other assist traffic passes the same outdated and size checks as the game server's notices.
    if (id != kClosed) OnNotifyReceived(head, request);
}

void CMyNotify::OnAssitSvrSocketClose() {
    if (scene_) scene_->ReconnectAssitSvr(kAssistReconnectSeconds);
}
