/*
 * Routes server notices to the table layer and keeps the pending request in step with them. A
 * notice is first tested for being outdated, then dispatched by id, and goes to the base class
 * only when the id is unknown here. Payload sizes, card counts and chairs are checked before a
 * typed record reaches a handler. Replies to a request are matched by session and then handled by
 * the waiting state; for throws and passes the wait ends with the player's own notice, not with
 * the success reply.
 */
#include "game/framework/SKGameNotify.h"

#include "common/kit/PayloadReader.h"
#include "game/framework/GameConnect.h"
#include "game/framework/GameWinApp.h"
#include "game/framework/TableLayer.h"
#include "platform/base/Log.h"
#include "game/rules/GameTable.h"

namespace {

// Returns false so that a reader can log and refuse in one statement.
bool dropped(const REQUEST* request, const char* why) {
    platform::log("SKGameNotify: notice %d dropped (%d bytes): %s", request->nRequestID,
                  request->nDataLen, why);
    return false;
}

constexpr int kThrowHeadBytes = SK_ThrowWireBytes(0);

}  // namespace

bool CSKGameNotify::discardOutdateNotify(int requestId) {
    bool stale = requestId == SN_AUCTION_FINISHED || requestId == SN_CARDS_THROW ||
                 requestId == SN_CARDS_PASS;
    // The whole notice is skipped while the layer reports isResumed(), including the clearing of
    // the wait that its handler would do.
    if (stale && layer_ && layer_->isResumed()) return true;
    return CGameNotify::discardOutdateNotify(requestId);
}

bool CSKGameNotify::isOwnChair(int chair) {
    return chair == GetGameWinApp()->GetChairNO();
}

// `thrown` may already be filled when this returns false, so callers use it only on true.
bool CSKGameNotify::ReadThrow(const REQUEST* request, _tagCARDS_THROW* thrown) {
    PayloadReader reader(request);
    // The count lies in the fixed head, so the head must be present before the count can be read.
    if (!reader.holds(0, kThrowHeadBytes)) return dropped(request, "shorter than a throw");
    *thrown = reader.record<_tagCARDS_THROW>();
    int count = thrown->unite.count;
    // The range is tested first, so the size is computed only from a count in 0..SK_HAND_SLOTS. A
    // count of 5 then needs 84 bytes in the payload.
    if (count < 0 || count > SK_HAND_SLOTS || !reader.holds(0, SK_ThrowWireBytes(count))) {
        return dropped(request, "card count beyond the record");
    }
    if (!CGameTable::IsChair(thrown->chair)) return dropped(request, "chair outside the table");
    return true;
}

bool CSKGameNotify::ReadPass(const REQUEST* request, _tagCARDS_PASS* pass) {
    PayloadReader reader(request);
    if (!reader.holds(0, sizeof *pass)) return dropped(request, "shorter than a pass");
    *pass = reader.record<_tagCARDS_PASS>();
    if (!CGameTable::IsChair(pass->chair)) return dropped(request, "chair outside the table");
    return true;
}

void CSKGameNotify::OnNotifyReceived(_tagCONTEXT_HEAD* head, REQUEST* request) {
    if (discardOutdateNotify(request->nRequestID)) return;
    if (!dispatch(head, request)) CGameNotify::OnNotifyReceived(head, request);
}

// True means that the id belongs here, even when the notice was malformed and dropped; otherwise
// the base would process a notice already refused.
bool CSKGameNotify::dispatch(_tagCONTEXT_HEAD* head, REQUEST* request) {
    PayloadReader reader(request);
    int id = request->nRequestID;
    switch (id) {
        case GN_OPERATE_SUCCEEDED: NTF_OperateSucceeded(head, request); return true;
        case GN_OPERATE_FAILED: NTF_OperateFailed(head, request); return true;
        case SN_START_GAME: {
            if (!holds(request, sizeof(_tagSTART_GAME))) return true;
            _tagSTART_GAME record = reader.record<_tagSTART_GAME>();
            // `dropped` returns false, so the negation reports the notice as consumed.
            if (!CGameTable::IsChair(record.chairNo)) return !dropped(request, "chair outside the table");
            NTF_StartGame(&record);
            return true;
        }
        case SN_START_FAILED_NOT_ENOUGH:
            // Needs 16 bytes because the word at 12 ends there. The bound comes first here and the
            // deposit second; the too-high notice below has them the other way round.
            if (holds(request, 16)) NTF_StartFailedNotEnough(reader.word(8), reader.word(12));
            return true;
        case SN_START_FAILED_TOO_HIGH:
            if (holds(request, 16)) NTF_StartFailedTooHigh(reader.word(8), reader.word(12));
            return true;
        case GN_PLAYER_ABORT: {
            if (!holds(request, sizeof(_tagGAME_ABORT))) return true;
            _tagGAME_ABORT record = reader.record<_tagGAME_ABORT>();
            NTF_PlayerAbort(&record);
            return true;
        }
        case GN_PLAYER_ENTER: {
            if (!holds(request, sizeof(_tagSOLO_PLAYER))) return true;
            _tagSOLO_PLAYER player = reader.record<_tagSOLO_PLAYER>();
            NTF_PlayerEnter(&player);
            return true;
        }
        case SN_PLAYER_OFFLINE: NTF_PlayerOffline(request->pData, request->nDataLen); return true;
        case SN_WAIT_ARRAGE_TABLE: NTF_WaitArrageTable(); return true;
        case SN_BANKER_AUCTION:
            // The handler reads the chair from the word at 4, so 8 bytes are the least it can work
            // with.
            if (holds(request, 8)) NTF_BankerAuction(request->pData, request->nDataLen);
            return true;
        case SN_AUCTION_FINISHED:
            NTF_AuctionFinished(request->pData, request->nDataLen);
            return true;
        case SN_CARDS_THROW: {
            // The record lives on this stack frame: whoever receives the pointer must copy what is
            // to outlast the call.
            _tagCARDS_THROW thrown;
            if (ReadThrow(request, &thrown)) NTF_CardsThrow(&thrown);
            return true;
        }
        case SN_CARDS_PASS: {
            _tagCARDS_PASS pass;
            if (ReadPass(request, &pass)) NTF_CardPass(&pass);
            return true;
        }
        case SN_GAME_MSG: NTF_GameMsg(request->pData, request->nDataLen); return true;
        case SN_ASK_CARD_VIEW: NTF_AskCardView(); return true;
        case SN_CARD_VIEW_ALLOWED: NTF_CardViewAllowed(); return true;
        case SN_CARDS_INFO: NTF_CardsInfo(); return true;
        default: return false;
    }
}

void CSKGameNotify::NTF_OperateSucceeded(_tagCONTEXT_HEAD* head, REQUEST* request) {
    Response* response = GetGameWinApp()->GetResponse();
    // A reply to another session changes nothing. A state that handleResponse does not know gives
    // 0 and falls to the base.
    if (isWaitedSession(head) && handleResponse(response->getResponse()) == 0) {
        CGameNotify::NTF_OperateSucceeded(head, request);
    }
    platform::log(" pContext->lSession %d == GetGameWinApp()->GetResponse()->getSession() %d",
                  head->nSessionId, response->getSession());
}

int CSKGameNotify::handleResponse(int state) {
    switch (state) {
        case WAITING_START_GAME:
            break;  // the start, game-start or wait-arrange notice clears it
        case WAITING_RERANDOM_TABLE:
            // Cleared before the layer is called, so a wait that the layer starts during the call
            // is not wiped afterwards.
            setWaiting(WAITING_NOTHING);
            if (layer_) layer_->askRandomTableOk();
            break;
        case WAITING_GET_TABLE_INFO:
            platform::log(" CSKGameNotify : WAITING_GET_TABLE_INFO , get table info succeed");
            setWaiting(WAITING_NOTHING);
            if (layer_) layer_->OnEnterGameDXXW();
            break;
        case WAITING_THROW_CARDS:
            // The wait stays set here, which keeps ThrowCard and PassCard refusing until the
            // notice for the own chair clears it.
            if (layer_) layer_->RSP_CardsThrow();
            platform::log(" receive  THROW_CARDS response");
            break;
        case WAITING_PASS_CARDS:
            if (layer_) layer_->RSP_CardsPass();
            platform::log(" receive  PASS_CARDS response");
            break;
        case WAITING_AUCTIONBANKER:
            setWaiting(WAITING_NOTHING);
            break;
        default:
            return 0;
    }
    // Reached by every state handled above, including the start of a game, whose wait is still
    // pending.
    if (layer_) layer_->stopUnexpectionAni();
    return 1;
}

void CSKGameNotify::NTF_OperateFailed(_tagCONTEXT_HEAD* head, REQUEST* request) {
    platform::log(" CSKGameNotify::NTF_OperateFailed ");
    if (isWaitedSession(head) && handleFailedResponse(waiting(), request, head) == 0) {
        CGameNotify::NTF_OperateFailed(head, request);
    }
}

// 1 means the failure is finished here; 0 lets NTF_OperateFailed pass it on to the base.
int CSKGameNotify::handleFailedResponse(int state, const REQUEST* request,
                                        const _tagCONTEXT_HEAD* head) {
    switch (state) {
        case WAITING_NEW_CHAIR:
        case WAITING_AUCTIONBANKER:
            setWaiting(WAITING_NOTHING);
            if (layer_) layer_->stopUnexpectionAni();
            return 1;
        case WAITING_GET_TABLE_INFO:
            platform::log(" GetTableInfoFailed , we will quit game later");
            if (layer_) layer_->RSP_GetTableInfoFailed();
            // The layer has been told, but 0 still lets the base do its own failure handling.
            return 0;
        case WAITING_THROW_CARDS:
        case WAITING_PASS_CARDS:
            // A refused move asks for the table information again, so that the table is rebuilt
            // from the server's state. This case does not clear the wait itself.
            if (layer_ && layer_->getGameConnect()) layer_->getGameConnect()->GC_GetTableInfo();
            platform::log(" WAITING_THROW_CARDS or WAITING_PASS_CARDS failed ,response = %d",
                          state);
            if (layer_) layer_->stopUnexpectionAni();
            return 1;
        default:
            // The safe box's refusals close as the base closes them.
            return CGameNotify::handleFailedResponse(request, head);
    }
}

void CSKGameNotify::NTF_StartGame(const _tagSTART_GAME* record) {
    platform::log("receive ntf start game ......., chairno = %d", record->chairNo);
    if (layer_) layer_->NTF_StartGame(record);
}

void CSKGameNotify::NTF_CardPass(_tagCARDS_PASS* pass) {
    // Only the own chair's pass answers the pending request; another player's must leave it alone.
    // Clearing comes before the layer call, so the layer can already send the next move from
    // there.
    if (isOwnChair(pass->chair)) setWaiting(WAITING_NOTHING);
    if (layer_) layer_->NTF_CardsPass(pass);
    platform::log(" NTF_CardPass ,chairno =%d", pass->chair);
}

void CSKGameNotify::NTF_CardsThrow(_tagCARDS_THROW* thrown) {
    if (isOwnChair(thrown->chair)) setWaiting(WAITING_NOTHING);
    if (layer_) layer_->NTF_CardsThrow(thrown);
    platform::log(" NTF_CardsThrow ,chairno =%d", thrown->chair);
}

void CSKGameNotify::NTF_BankerAuction(const char* record, int length) {
    // The success reply clears this wait too, so either message may come first.
    if (isOwnChair(PayloadReader(record, length).word(4))) setWaiting(WAITING_NOTHING);
    if (layer_) layer_->onBankerAuction(record, length);
}

void CSKGameNotify::NTF_AuctionFinished(const char* record, int length) {
    if (layer_) layer_->onAuctionFinished(record, length);
}

void CSKGameNotify::NTF_WaitArrageTable() {
    // Ignored once a game is running, so a late notice can't disturb the table in play.
    if (!GetGameWinApp()->IsGameRunning() && layer_) layer_->NTF_WaitArrageTable();
}

void CSKGameNotify::NTF_StartFailedNotEnough(int atLeast, int deposit) {
    setWaiting(WAITING_NOTHING);
    // The first argument carries a shortfall and the second an excess; the side that does not
    // apply is 0. In both handlers the deposit is the first operand of the difference.
    if (layer_) layer_->onStartFailed(SaturatedDifference(deposit, atLeast), 0);
}

void CSKGameNotify::NTF_StartFailedTooHigh(int deposit, int atMost) {
    setWaiting(WAITING_NOTHING);
    if (layer_) layer_->onStartFailed(0, SaturatedDifference(deposit, atMost));
}

void CSKGameNotify::NTF_PlayerEnter(const _tagSOLO_PLAYER* player) {
    CGameNotify::NTF_PlayerEnter(player);
    if (layer_) layer_->NTF_PlayerEnter(player);
}

void CSKGameNotify::NTF_PlayerAbort(const _tagGAME_ABORT* record) {
    CGameWinApp* app = GetGameWinApp();
    // Departures are ignored for onlookers, during a running game and for the user's own id. None
    // of the three receivers below is told then, so the player stays listed.
    if (app->IsLookOn() || app->IsGameRunning() || record->userId == app->GetUserID()) return;
    CGameNotify::NTF_PlayerAbort(record);
    if (layer_) layer_->NTF_PlayerAbort(record);
    app->NTF_PlayerAbort(record);
}
