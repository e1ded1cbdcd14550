#pragma once

#include <string>

#include "common/session/GamePlayer.h"
#include "common/session/SoloPlayer.h"
#include "game/framework/GameRecords.h"

namespace mc {
class MCClient;
}
class CGameWinApp;
class TableLayer;
class RecordWriter;

// What a table waits for: the second word of its Response.
enum WaitingState {
    WAITING_NOTHING = 0,
    WAITING_CHECK_VERSION = 1,
    WAITING_ENTER_GAME = 2,
    WAITING_ENTER_GAME_DXXW = 3,
    WAITING_ENTER_GAME_IDLE = 4,
    WAITING_START_GAME = 5,
    WAITING_RERANDOM_TABLE = 6,
    WAITING_LEAVE_GAME = 7,
    WAITING_NEW_CHAIR = 8,
    WAITING_GET_TABLE_INFO = 9,
    WAITING_LOOK_SAFE_DEPOSIT = 10,
    WAITING_LOOK_BACK_DEPOSIT = 11,
    WAITING_TAKE_SAFE_DEPOSIT = 12,
    WAITING_TAKE_BACK_DEPOSIT = 13,
    WAITING_SAVE_DEPOSIT = 14,
    WAITING_SAVE_BACK_DEPOSIT = 15,
    WAITING_TAKE_RNDKEY = 16,
    WAITING_QUERY_BREAK = 17,
    WAITING_GET_WELFARE_CONFIG = 18,
    WAITING_APPLY_WELFARE = 19,
    WAITING_THROW_CARDS = 21,
    WAITING_PASS_CARDS = 22,
    WAITING_AUCTIONBANKER = 23,
};

// Request ids of the game server.
enum GameRequestId {
    GR_CHECK_VERSION = 300001,
    GR_ENTER_GAME = 200110,
    GR_GAME_PULSE = 201020,
    GR_LEAVE_GAME_EX = 201125,
    GR_LEAVE_GAME = 201120,
    GR_START_GAME = 201160,
    GR_START_GAME_EX = 201165,
    GR_QUERY_BREAK = 201130,
    GR_GET_TABLE_INFO = 201140,
    GR_ASK_NEW_TABLECHAIR = 201300,
    GR_ASK_RERANDOM_TABLE = 201302,
    GR_CHAT_TO_TABLE_EX = 201211,
    GR_GET_WELFARE_CONFIG = 214010,
    GR_APPLY_WELFARE_EX = 214001,
    GR_DRAW_LOTTERY = 214102,
    GR_APP_ENTER_BACKGROUND = 300050,
    GR_APP_ENTER_FOREGROUND = 300051,
    GR_LOOK_SAFE_DEPOSIT = 200040,
    GR_TAKE_SAFE_DEPOSIT = 200041,
    GR_SAVE_DEPOSIT = 200042,
    GR_TAKE_RNDKEY = 200043,
    GR_LOOK_BACK_DEPOSIT = 200044,
    GR_TAKE_BACK_DEPOSIT = 200045,
    GR_SAVE_BACK_DEPOSIT = 200046,
};

// The enter-game record (200110), 108 bytes; a solo room sends a _tagSOLO_PLAYER after it.
struct _tagENTER_GAME_EX {
    int32_t nUserID;
    int32_t nUserType;
    int32_t nGameID;   // +8
    int32_t nRoomID;   // +12
    int32_t nTableNO;  // +16
    int32_t nChairNO;  // +20
    char szHardID[32];  // +24
    int32_t nLookOn;    // +56
    int32_t nReserved60[3];
    int32_t nUserConfig;  // +72
    int32_t nReserved76[3];
    int32_t nRoomTokenID;  // +88
    int32_t nNetworkType;  // +92
    int32_t nReserved96[3];
};
static_assert(sizeof(_tagENTER_GAME_EX) == 108, "enter-game record");
static_assert(offsetof(_tagENTER_GAME_EX, szHardID) == 24 &&
                  offsetof(_tagENTER_GAME_EX, nLookOn) == 56 &&
                  offsetof(_tagENTER_GAME_EX, nUserConfig) == 72 &&
                  offsetof(_tagENTER_GAME_EX, nRoomTokenID) == 88,
              "enter-game offsets");

// The requests of a generic card table to its game server. Every record is zero-filled,
// filled from the table state and sent through ProcessRequest; a waited request keeps its
// session and waiting state in the table state's Response, and most refuse while another is
// pending. Owns the connection: destroying the request object destroys it.
//
// Main thread only.
class CGameConnect {
public:
    static constexpr float kUnexpectDelay = 2.0f;  // seconds to the slow-network check
    static constexpr int kChatTextBytes = 62;
    static constexpr int kHardIdField = 32;

    explicit CGameConnect(mc::MCClient* client);
    virtual ~CGameConnect();
    CGameConnect(const CGameConnect&) = delete;
    CGameConnect& operator=(const CGameConnect&) = delete;

    void setTableLayer(TableLayer* layer) { layer_ = layer; }
    mc::MCClient* getClient() { return client_; }

    // The one send path: returns the session, negative when the connection did not take it.
    // A waited send arms the layer's slow-network check.
    virtual int ProcessRequest(const char* text, int requestId, int length, char* body,
                               bool wait);
    virtual int GetWaitSecondByRequest(int) { return 0; }
    virtual void GetResponseString(int, std::string&) {}
    virtual CGameWinApp* GetGameWinApp() = 0;

    virtual int GC_QueryBreak();
    virtual int GC_GetTableInfo();
    virtual int GC_CheckVersion();
    virtual int GC_EnterMatch() { return 0; }
    virtual int GC_EnterGame(std::string& text);
    virtual int GC_StartGameEx();
    virtual int GC_LeaveGameEx(int userId, int chair);
    virtual int GC_AskReRandomTable();
    virtual int GC_AskNewTableChair();
    virtual int GC_GetWelfareConfig(int value);
    virtual int GC_ApplyWelfareEx(int value, int kind);
    virtual int GC_StartGame();
    virtual int GC_AutoStartGame() { return 0; }
    virtual int GC_LeaveGame(int userId, int chair);
    virtual int GC_ChatToTable() { return 0; }
    // A GBK text; its first 62 bytes, cut at a whole character, are sent.
    virtual int GC_ChatToTableEx(const std::string& text);
    virtual int GC_CallPlayer() { return 0; }
    virtual int GC_GiveupGame() { return 0; }
    virtual int GC_SendGamePulse();
    virtual int GC_MatchPlayerOK() { return 1; }
    virtual int GC_ClientCrash() { return 0; }
    virtual int GC_GetUserDetail() { return 0; }
    virtual int GC_SignUp() { return 0; }
    virtual int GC_GiveUp() { return 0; }
    virtual int REQ_AskExit() { return 0; }
    virtual int REQ_AllowExit() { return 0; }
    virtual int GC_AllowCardView() { return 0; }
    virtual int GC_AppEnterBackground();
    virtual int GC_AppEnterForeground();
    virtual int GC_DrawLottery();
    virtual int FillSoloPlayer(_tagSOLO_PLAYER* solo);
    virtual int FillEnterGameEx(_tagENTER_GAME_EX* enter);
    virtual void PR_EnterGameOK(const char*, int) {}
    virtual void PR_EnterGameDXXW(const char*, int) {}
    virtual void PR_EnterGameIDLE(const char*, int) {}

    // The safe box.
    int GC_LookSafeDeposit();
    int GC_LookBackDeposit();
    int GC_TakeRndKey();
    int GC_TakeSafeDeposit(int amount, int key);
    int GC_TakeBackDeposit(int amount, int key);
    int GC_SaveDeposit(int amount);
    int GC_SaveBackDeposit(int amount);

    // The connection.
    void pause();
    void resume();
    void disconnect();

protected:
    bool isPending();
    // Sends a waited record; a session the connection gave is kept with the state, a refused
    // send leaves the Response as it was. Returns the session.
    int sendWaited(int requestId, RecordWriter& record, int waiting);
    int sendPlain(int requestId, RecordWriter& record);
    // User, room, table and chair at +0..+12 of a record of size bytes.
    RecordWriter tableKey(size_t size);
    std::string hardId();
    int sendSafeBoxQuery(int requestId, int waiting);
    int sendSafeBoxMove(int requestId, int waiting, int amount, int key, bool take);
    bool sendsAppState(bool background);
    bool sendLeaveGameEx(int userId, int chair);

    TableLayer* layer_ = nullptr;

private:
    mc::MCClient* client_;
};
