#pragma once

#include "game/framework/SKGameNotify.h"

class CGameScene;
struct _tagGAME_WIN_RESULT;

// This game's notification ids, beside the climbing game's.
enum MyNotifyId {
    MN_GAME_START = 211040,
    MN_GAME_WIN = 211080,
    MN_POPULARITY_TABLE = 401004,
    MN_USE_PROP_OK = 401007,
    MN_POPULARITY_ONE = 401010,
    MN_UPDATE_PROP = 401011,
    MN_BUY3 = 19840341,
    MN_CALL_BAO = 19840343,
    MN_MING_AN = 19840344,
    MN_MENG_GONG = 19840345,
    MN_KE_GONG = 19840346,
    MN_PLAY_SOUND = 19840347,
    MN_CHECK_CARDS = 19840348,
    MN_IGNORED = 19840349,
    MN_QIANG_DU = 19840351,
    MN_HUAFEI_BROADCAST = 19840359,
};

// The receiver of the online table's game connection (kind 1) or of an assist connection
// (kind 2): the climbing game's receiver with this game's own notices. Each handler updates
// the table state (or the session's popularity records) first and calls the table scene
// second. A notice shorter than its handler reads is dropped with a log line naming the id
// and both lengths.
//
// Main thread only (the client's per-frame pump).
class CMyNotify : public CSKGameNotify {
public:
    static constexpr int kGameServer = 1;
    static constexpr int kAssistServer = 2;
    static constexpr int kBroadcastBytes = 28;

    CMyNotify() = default;
    CMyNotify(CGameScene* scene, int kind);

    void onDataReceived(mc::MCClient* client, _tagCONTEXT_HEAD* head, REQUEST* request) override;
    CGameWinApp* GetGameWinApp() override;
    void OnNotifyReceived(_tagCONTEXT_HEAD* head, REQUEST* request) override;
    bool discardOutdateNotify(int requestId) override;
    void NTF_GameAbort(const _tagGAME_ABORT* record) override;
    void NTF_ChatFromTable(const char* record, int length) override;
    void NTF_GameStartSolo(const _tagGAME_START_INFO* start) override { NTF_GameStart(start); }
    void NTF_OperateFailed(_tagCONTEXT_HEAD* head, REQUEST* request) override;
    void NTF_OperateSucceeded(_tagCONTEXT_HEAD* head, REQUEST* request) override;
    void NTF_PlayerOffline(const char* record, int length) override;
    void NTF_CardsThrow(_tagCARDS_THROW* thrown) override;
    void NTF_WaitArrageTable() override;
    virtual void onDataReceivedAssit(mc::MCClient* client, _tagCONTEXT_HEAD* head,
                                     REQUEST* request);
    virtual void OnAssitSvrSocketClose();
    virtual void NTF_GetUserLogon(const char* record, int length);

    bool IsAssitSvrNTF() const { return kind_ == kAssistServer; }
    int handleResponse(int waiting, const REQUEST* request);
    int handleFailedResponse(int waiting, const REQUEST* request, const _tagCONTEXT_HEAD* head);
    void NTF_GameStart(const _tagGAME_START_INFO* start);
    void NTF_GameWin(const _tagGAME_WIN_RESULT* result);
    void NTF_PopularityInfo(const char* record, int length);
    void NTF_PopularityInfoOnePlayer(const char* record, int length);
    void NTF_UsePropOK(const char* record, int length);
    void NTF_UpdateUserPropInfo(const char* record, int length);

    // The bytes the handler of this game's notice reads; -1 for ids this class leaves to
    // the climbing game's receiver.
    static int RecordBytes(int requestId);

private:
    // This game's own notices; false for the ids it leaves to the base.
    bool dispatchOwn(REQUEST* request);
    void storePopularity(int userId, const int32_t values[3]);

    CGameScene* scene_ = nullptr;
    int kind_ = kGameServer;
};
