#pragma once

#include <string>

#include "Classes/network/MCClient.h"
#include "game/framework/GameRecords.h"
#include "game/rules/TableImage.h"

class CGameWinApp;
class TableLayer;

// Notification ids of the game server (and the reply ids that close a waited request).
enum GameNotifyId {
    GN_OPERATE_SUCCEEDED = 10,
    GN_OPERATE_FAILED = 10100,
    GN_FAILED_60027 = 60027,
    GN_FAILED_210070 = 210070,
    GN_ERROR_INFO = 60031,
    GN_INPUTLIMIT_DAILY = 60086,
    GN_CALL_PLAYER = 201200,
    GN_CHAT_TO_TABLE = 201210,
    GN_ENTER_FAILED = 210078,
    GN_LEAVE_TOO_FAST = 210085,
    GN_LEAVE_FAILED = 210086,
    GN_RESPONSE = 210200,
    GN_ENTER_DXXW = 210210,
    GN_ENTER_IDLE = 210220,
    GN_ENTER_MATCH_ERROR = 210530,
    GN_GAME_ABORT = 211000,
    GN_PLAYER_ABORT = 211010,
    GN_PLAYER_ENTER = 211011,
    GN_LOOKON_ABORT = 211020,
    GN_LOOKON_ENTER = 211025,
    GN_START_SOLO_TABLE = 211028,
    GN_ALL_STANDBY = 211030,
    GN_DEPOSIT_NOT_ENOUGH = 211110,
    GN_SCORE_NOT_ENOUGH = 211130,
    GN_SCORE_TOO_HIGH = 211132,
    GN_USER_BOUT_TOO_HIGH = 211134,
    GN_TABLE_BOUT_TOO_HIGH = 211136,
    GN_OUT_OF_OPEN_TIME = 211137,
    GN_GAME_UNABLE_TO_CONTINUE = 211138,
    GN_CREATE_MATCH_TABLE = 211150,
    GN_FRESH_RANK_LIST = 211170,
    GN_MATCH_START = 211199,
    GN_CHAT_FROM_TABLE = 211200,
    GN_MATCH_CANCELED = 211201,
    GN_MATCH_GIVEUP_FAIL = 211206,
    GN_WAIT_FINAL = 211210,
    GN_USER_STATUS = 211220,
    GN_MATCH_OVERTIME = 211230,
    GN_USER_DETAIL = 211241,
    GN_MATCH_SIGN_COUNT = 211242,
    GN_MATCH_KICKOFF = 211243,
    GN_MATCH_UNABLE_TO_CONTINUE = 211410,
    GN_USER_CLOTHING = 211430,
    GN_USER_BEMEMBER = 211440,
    GN_USER_DEPOSIT_EVENT = 211600,
    GN_USER_POSITION = 211700,
    GN_KICKOFF_IDLE_PLAYER = 211800,
    GN_LOTTERY_READ = 214100,
    GN_LOTTERY_WRITE = 214101,
    GN_LOTTERY_DRAW = 214102,
    GN_BROADCAST = 214103,
};

// The receiver of a generic card table's game connection: connection events, the replies
// that close the waited request, and the framework's notices. Each handler updates the table
// state first and calls the table layer second.
//
// A notice is checked against the bytes its handler reads before it is dispatched: a shorter
// one is dropped with a log line naming the id and both lengths. Texts are read within their
// fields and the payload.
//
// Main thread only (the client's per-frame pump).
class CGameNotify : public mc::MCClientNotify {
public:
    CGameNotify() = default;
    explicit CGameNotify(TableLayer* layer) : layer_(layer) {}
    virtual ~CGameNotify() = default;

    void setTableLayer(TableLayer* layer) { layer_ = layer; }
    // Consecutive connection failures of the game connection, for the whole process.
    static int errorCount();

    void onDataReceived(mc::MCClient* client, _tagCONTEXT_HEAD* head, REQUEST* request) override;

    virtual CGameWinApp* GetGameWinApp() = 0;
    virtual void OnNotifyReceived(_tagCONTEXT_HEAD* head, REQUEST* request);
    virtual bool discardOutdateNotify(int) { return false; }
    virtual void SaveLastNotify(const REQUEST*) {}
    virtual void checkVersion(const REQUEST* request);

    virtual void NTF_ChatToTable(const char* record, int length);
    virtual void NTF_ChatFromTable(const char* record, int length);
    virtual void NTF_GameAbort(const _tagGAME_ABORT* record);
    virtual void NTF_DepositNotEnough(int userId);
    virtual void NTF_ScoreNotEnough(int userId);
    virtual void NTF_ScoreTooHigh(int userId);
    virtual void NTF_UserBoutTooHigh(int userId, int bouts);
    virtual void NTF_TableBoutTooHigh(int bouts);
    virtual void NTF_PlayerEnter(const _tagSOLO_PLAYER* player);
    virtual void NTF_PlayerAbort(const _tagGAME_ABORT* record);
    // The whole notice of length bytes, checked before anything of it is read.
    virtual void NTF_StartSoloTable(const char* record, int length);
    virtual void NTF_GameStartSolo(const _tagGAME_START_INFO*) {}
    virtual void NTF_OperateFailed(_tagCONTEXT_HEAD* head, REQUEST* request);
    virtual void NTF_OperateSucceeded(_tagCONTEXT_HEAD* head, REQUEST* request);
    virtual void NTF_UserPosition(const char* record, int length);
    virtual void NTF_UserDepositEvent(const char* record, int length);
    virtual void NTF_InputLimitDaily(int used, int limit);
    virtual void NTF_UserClothing(const _tagUser_Clothing* record);
    virtual void NTF_UserBeMember(const _tagUser_Bemember* record);
    virtual void NTF_LotteryRead(const char* record, int length);
    virtual void NTF_LotteryWrite(const char* record, int length);
    virtual void NTF_LotteryDraw(const char* record, int length);
    virtual void NTF_BroadCast(const char* record, int length);
    virtual void NTF_ErrorInfo(const char* record, int length);

    // The notices without behaviour here.
    virtual void NTF_CallPlayer() {}
    virtual void NTF_MatchWWW() {}
    virtual void NTF_AllStandBy() {}
    virtual void NTF_AskExit() {}
    virtual void NTF_AllowExit() {}
    virtual void NTF_LookOnEnter() {}
    virtual void NTF_LookOnAbort() {}
    virtual void NTF_OutOfOpenTime() {}
    virtual void NTF_GameUnableToContinue() {}
    virtual void NTF_MatchUnableToContinue() {}
    virtual void NTF_EnterMatchError() {}
    virtual void NTF_KickOffIdlePlayer() {}

    // The bytes the base's handler of a notice reads; 0 for notices it reads nothing of.
    static int BaseRecordBytes(int requestId);

protected:
    // Whether a waiting state is one of the safe box's requests.
    static bool isSafeBoxState(int waiting);
    // Closes the waited request the reply answers, by waiting state; 1 when handled.
    int handleResponse(int waiting, const REQUEST* request);
    // A failure reply (message type 2) for the waited session; 1 when handled.
    int handleFailedResponse(const REQUEST* request, const _tagCONTEXT_HEAD* head);
    bool isWaitedSession(const _tagCONTEXT_HEAD* head);
    void setWaiting(int waiting);
    int waiting();
    // False (and a log line) when the notice is shorter than its handler reads.
    static bool holds(const REQUEST* request, int bytes);
    void showPlayerLimit(const char* key, int userId);

    TableLayer* layer_ = nullptr;

private:
    bool dispatchTable(_tagCONTEXT_HEAD* head, REQUEST* request);
    bool dispatchPlayers(REQUEST* request);
    bool dispatchShows(REQUEST* request);

};
