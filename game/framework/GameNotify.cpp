/*
 * Routes what the game connection delivers: connection events are answered on the spot, and the
 * rest goes through OnNotifyReceived. There a notice passes the outdated filter, the failure
 * handling and a length check before the dispatchers are tried in turn. Replies are matched to the
 * waited request by session id, and the waiting state in the app's response object then selects
 * the branch of handleResponse. A fresh connection asks for the version first, and checkVersion
 * goes on to enter the game or to the login. The table layer may be null, so calls to it are
 * guarded.
 */
#include "game/framework/GameNotify.h"

#include "common/jni/JniUtils.h"
#include "common/kit/PayloadReader.h"
#include "game/framework/GameConnect.h"
#include "game/framework/GameHall.h"
#include "game/framework/GameWinApp.h"
#include "game/framework/TableLayer.h"
#include "platform/base/Log.h"

namespace {

// Consecutive failures of the game connection; every connect starts it again.
int connectionErrors = 0;

constexpr int kVersionReplyBytes = 12;  // major, minor and build of the server's client

}  // namespace

// A range test, so it depends on the order of the WAITING_ values: a safe box state added outside
// these two ends would not be recognised.
bool CGameNotify::isSafeBoxState(int waiting) {
    return waiting >= WAITING_LOOK_SAFE_DEPOSIT && waiting <= WAITING_TAKE_RNDKEY;
}

int CGameNotify::errorCount() {
    return connectionErrors;
}

void CGameNotify::onDataReceived(mc::MCClient* client, _tagCONTEXT_HEAD* head, REQUEST* request) {
    platform::log("GameNotify ,coming nRequestID : %d, nMsgType:%d, nSessionId:%d ",
                  request->nRequestID, request->nMsgType, head->nSessionId);
    switch (request->nRequestID) {
        case mc::kEventConnected:
            connectionErrors = 0;
            if (layer_) layer_->socketConnect();
            platform::log(" UR_SOCKET_CONNECT ,connect OK ........, check version first");
            if (layer_ && layer_->getGameConnect()) layer_->getGameConnect()->GC_CheckVersion();
            return;
        case mc::kEventClosed:
            if (layer_) layer_->backToLoginScene();
            return;
        // Id 1 and the error event share the retry logic, but the return to the room below applies
        // to the error event alone.
        case 1:
        case mc::kEventError:
            platform::log(" happen error times = %d ,nRequestID = %d", connectionErrors,
                          request->nRequestID);
            if (!layer_) return;
            // With no game running there is no hand to save, so the table is left at once and the
            // failure count stays as it is.
            if (request->nRequestID == mc::kEventError && !GetGameWinApp()->IsGameRunning()) {
                layer_->backToRoom();
            } else if (connectionErrors < 1) {
                layer_->socketError();
                if (client) client->reconnection(3);
                ++connectionErrors;
            } else {
                layer_->reconnectionFailed();
            }
            return;
        default:
            OnNotifyReceived(head, request);
    }
}

// A notice of which nothing is read (bytes 0) passes even with a null payload. As soon as one byte
// is needed, both the length and the pointer are checked.
bool CGameNotify::holds(const REQUEST* request, int bytes) {
    if (request->nDataLen >= bytes && (bytes == 0 || request->pData)) return true;
    platform::log("GameNotify: notice %d dropped: %d bytes, its handler reads %d",
                  request->nRequestID, request->nDataLen, bytes);
    return false;
}

bool CGameNotify::isWaitedSession(const _tagCONTEXT_HEAD* head) {
    return head->nSessionId == GetGameWinApp()->GetResponse()->getSession();
}

// The state is kept in the app's response object, next to the session id that isWaitedSession
// compares, and not in this class.
void CGameNotify::setWaiting(int state) {
    GetGameWinApp()->GetResponse()->setResponse(state);
}

int CGameNotify::waiting() {
    return GetGameWinApp()->GetResponse()->getResponse();
}

// Failure handling runs before the length check, so a short failure reply can still close its
// request. Its result is not used: the same notice goes on to the dispatchers, and a GN_ERROR_INFO
// that failed a safe box request also reaches NTF_ErrorInfo if it has the 16 bytes listed for it.
void CGameNotify::OnNotifyReceived(_tagCONTEXT_HEAD* head, REQUEST* request) {
    if (discardOutdateNotify(request->nRequestID)) return;
    handleFailedResponse(request, head);
    if (!holds(request, BaseRecordBytes(request->nRequestID))) return;
    if (dispatchTable(head, request)) return;
    if (dispatchPlayers(request)) return;
    dispatchShows(request);
}

// Returning true means that the id belongs here, even if the notice was ignored; it keeps the
// later dispatchers from seeing it.
bool CGameNotify::dispatchTable(_tagCONTEXT_HEAD* head, REQUEST* request) {
    const char* payload = request->pData;
    switch (request->nRequestID) {
        case GN_OPERATE_SUCCEEDED:
            NTF_OperateSucceeded(head, request);
            return true;
        case GN_OPERATE_FAILED:
        case GN_FAILED_60027:
        case GN_FAILED_210070:
            NTF_OperateFailed(head, request);
            return true;
        case GN_ENTER_FAILED:
            if (GameHall* hall = GameHall::shared()) hall->getFinished();
            if (layer_) layer_->enterGameFailed();
            return true;
        // Counts only while a leave request is waiting. The state is cleared before the layer is
        // told, so the layer finds no request open.
        case GN_LEAVE_TOO_FAST:
            if (waiting() == WAITING_LEAVE_GAME) {
                setWaiting(WAITING_NOTHING);
                if (layer_) layer_->leaveGameTooFast(PayloadReader(request).word(0));
            }
            return true;
        case GN_LEAVE_FAILED:
            if (waiting() == WAITING_LEAVE_GAME) {
                setWaiting(WAITING_NOTHING);
                if (layer_) layer_->leaveGameFailed();
            }
            return true;
        case GN_RESPONSE:
        case GN_ENTER_DXXW:
        case GN_ENTER_IDLE:
            // A late reply to an earlier request must not close the current one, so a foreign
            // session id is logged and consumed.
            if (!isWaitedSession(head)) {
                platform::log("GameNotify: reply %d for session %d, not the waited %d: ignored",
                              request->nRequestID, head->nSessionId,
                              GetGameWinApp()->GetResponse()->getSession());
                return true;
            }
            // The reply id overrides the state that was waited for. An enter request sent under
            // WAITING_ENTER_GAME and answered by GN_ENTER_DXXW is moved to
            // WAITING_ENTER_GAME_DXXW, so handleResponse takes that branch; a plain GN_RESPONSE
            // leaves the state alone.
            if (request->nRequestID == GN_ENTER_DXXW) setWaiting(WAITING_ENTER_GAME_DXXW);
            if (request->nRequestID == GN_ENTER_IDLE) setWaiting(WAITING_ENTER_GAME_IDLE);
            handleResponse(waiting(), request);
            return true;
        case GN_START_SOLO_TABLE:
            NTF_StartSoloTable(payload, request->nDataLen);
            return true;
        case GN_USER_POSITION:
            NTF_UserPosition(payload, request->nDataLen);
            return true;
        default:
            return false;
    }
}

void CGameNotify::NTF_OperateSucceeded(_tagCONTEXT_HEAD* head, REQUEST* request) {
    if (isWaitedSession(head)) handleResponse(waiting(), request);
}

// The three enter branches run in one order: the connection, then the app, then the layer, so the
// layer draws from state that is already updated. Breaking out of the switch also stops the
// layer's animation, while an unknown state returns 0 and touches nothing.
int CGameNotify::handleResponse(int state, const REQUEST* request) {
    CGameWinApp* app = GetGameWinApp();
    CGameConnect* connect = layer_ ? layer_->getGameConnect() : nullptr;
    const char* payload = request->pData;
    int length = request->nDataLen;
    switch (state) {
        // checkVersion clears the waiting state itself, since it may start the next request before
        // it returns.
        case WAITING_CHECK_VERSION:
            checkVersion(request);
            break;
        case WAITING_ENTER_GAME:
            app->SetDXXW(0);
            if (connect) connect->PR_EnterGameOK(payload, length);
            app->OnEnterGameOK(payload, length);
            if (layer_) layer_->onEnterGameOk();
            setWaiting(WAITING_NOTHING);
            platform::log(" WAITING_ENTER_GAME ,WAITING_ENTER_GAME ,WAITING_ENTER_GAME");
            break;
        case WAITING_ENTER_GAME_DXXW:
            // A user who is only looking on gets 0 here, although the reply is the DXXW one.
            app->SetDXXW(app->IsLookOn() ? 0 : 1);
            if (connect) connect->PR_EnterGameDXXW(payload, length);
            app->OnEnterGameDXXW(payload, length);
            if (layer_) layer_->OnEnterGameDXXW();
            setWaiting(WAITING_NOTHING);
            platform::log(
                " WAITING_ENTER_GAME_DXXW ,WAITING_ENTER_GAME_DXXW ,WAITING_ENTER_GAME_DXXW");
            break;
        case WAITING_ENTER_GAME_IDLE:
            app->SetDXXW(0);
            if (connect) connect->PR_EnterGameIDLE(payload, length);
            app->OnEnterGameIDLE(payload, length);
            if (layer_) layer_->OnEnterGameIDLE();
            setWaiting(WAITING_NOTHING);
            platform::log(
                " WAITING_ENTER_GAME_IDLE ,WAITING_ENTER_GAME_IDLE ,WAITING_ENTER_GAME_IDLE");
            break;
        case WAITING_RERANDOM_TABLE:
            setWaiting(WAITING_NOTHING);
            break;
        // Returns at once: neither the waiting state nor the animation is touched in this branch.
        case WAITING_LEAVE_GAME:
            platform::log(" WAITING_LEAVE_GAME , ready to changeTable");
            if (layer_) layer_->leaveGameOk();
            return 1;
        case WAITING_GET_WELFARE_CONFIG:
            if (layer_) layer_->OnAfterGetWelConfig(1, 0, payload, length);
            setWaiting(WAITING_NOTHING);
            break;
        case WAITING_APPLY_WELFARE:
            if (layer_) layer_->OnAfterApplyWel(1, 0, 0, payload, length);
            setWaiting(WAITING_NOTHING);
            break;
        default:
            // Safe box replies go to the layer with the state that tells it which request was
            // answered. The waiting state is not cleared in this branch.
            if (!isSafeBoxState(state)) return 0;
            if (layer_) layer_->onNotify(request, state);
    }
    if (layer_) layer_->stopUnexpectionAni();
    return 1;
}

// Closes safe box and welfare requests only. For other states it returns 0 and keeps the state,
// which NTF_OperateFailed still needs to tell an enter from a leave.
int CGameNotify::handleFailedResponse(const REQUEST* request, const _tagCONTEXT_HEAD* head) {
    if (request->nMsgType != 2 || !isWaitedSession(head)) return 0;
    int state = waiting();
    int code = request->nRequestID;
    if (isSafeBoxState(state)) {
        if (layer_) layer_->safeBoxFailed(code, request->pData, request->nDataLen);
    } else if (state == WAITING_GET_WELFARE_CONFIG) {
        // Only GN_ERROR_INFO carries its payload to the layer; with another code the request is
        // closed below without a result call.
        if (code == GN_ERROR_INFO && layer_) {
            layer_->OnAfterGetWelConfig(0, 0, request->pData, request->nDataLen);
        }
    } else if (state == WAITING_APPLY_WELFARE) {
        if (code == GN_ERROR_INFO && layer_) {
            layer_->OnAfterApplyWel(0, 0, 0, request->pData, request->nDataLen);
        }
    } else {
        return 0;
    }
    setWaiting(WAITING_NOTHING);
    if (layer_) layer_->stopUnexpectionAni();
    return 1;
}

// A failure of message type 2 has already closed a welfare request in handleFailedResponse, so the
// welfare cases here serve replies of another type.
void CGameNotify::NTF_OperateFailed(_tagCONTEXT_HEAD* head, REQUEST*) {
    platform::log(" CGameNotify::NTF_OperateFailed ");
    if (!isWaitedSession(head)) return;
    switch (waiting()) {
        case WAITING_ENTER_GAME:
            if (layer_) layer_->enterGameFailed();
            break;
        case WAITING_RERANDOM_TABLE:
        case WAITING_GET_WELFARE_CONFIG:
        case WAITING_APPLY_WELFARE:
            setWaiting(WAITING_NOTHING);
            if (layer_) layer_->stopUnexpectionAni();
            break;
        case WAITING_LEAVE_GAME:
            setWaiting(WAITING_NOTHING);
            if (layer_) layer_->leaveGameFailed();
            break;
        default:
            break;
    }
}

void CGameNotify::checkVersion(const REQUEST* request) {
    // The reply ids have no entry in the table behind BaseRecordBytes, so the general check let
    // them pass with 0 bytes; the three words read below need this one.
    if (!holds(request, kVersionReplyBytes)) return;
    // Cleared before GC_EnterGame is called, so that a waiting state set by that call is not wiped
    // out.
    setWaiting(WAITING_NOTHING);
    PayloadReader reply(request);
    _tagINTERNAL_VERSION server{reply.word(0), reply.word(4), reply.word(8), 0};
    int major = 0, minor = 0, build = 0;
    JniUtils_getVersionInfo(major, minor, build);
    GameHall* hall = GameHall::shared();
    // Without a hall the stricter rule applies. Major and minor must be equal in either case; the
    // build may be higher but not lower. Against a server at 3.2.10, client 3.2.12 enters, while
    // 3.2.9 enters only if the hall does not check builds.
    bool buildMustMatch = hall ? hall->needCheckBuildNO() : true;
    if (major == server.nMajorVer && minor == server.nMinorVer &&
        (build >= server.nBuildNO || !buildMustMatch)) {
        if (hall) hall->cleanupDownloadPath();
        std::string text;
        if (layer_ && layer_->getGameConnect()) layer_->getGameConnect()->GC_EnterGame(text);
        platform::log(" checkversion ,(pBaseGame->getGameConnect())->GC_EnterGame(sRet);");
        return;
    }
    platform::log("version.nMajorVer =%d,version.nMinorVer =%d ,nVerMajor =%d ,nVerMinor =%d",
                  server.nMajorVer, server.nMinorVer, major, minor);
    // The first differing part decides: 1 or 3 for a lower or higher major, 2 or 4 for a lower or
    // higher minor, 5 for a build that is too low. Client 2.5 against server 3.1 gives 1, and its
    // higher minor is not looked at.
    if (major != server.nMajorVer) {
        server.nVersionState = major < server.nMajorVer ? 1 : 3;
    } else if (minor != server.nMinorVer) {
        server.nVersionState = minor < server.nMinorVer ? 2 : 4;
    } else {
        server.nVersionState = 5;
    }
    if (hall) hall->startLoginSceneWithVersion(server);
}
