#pragma once

#include <string>

#include "common/kit/Request.h"
#include "game/framework/GameRecords.h"
#include "game/rules/HandRecords.h"
#include "game/rules/TableImage.h"

class CGameConnect;

// The table layer as the game-server requests and notifications see it: the table base
// layer (`BaseGame`) and the climbing-game layer (`SkGame`) implement it. Records whose layout
// the framework does not read are handed over as the payload and its length; every record is
// valid only during the call.
//
// Main thread only.
class TableLayer {
public:
    // Which listener a message box of the notifications carries.
    enum class DialogListener {
        kNone,
        kGameStartedError,   // OK goes back to the lobby
        kDepositLimitDaily,  // OK offers the safe box with the remaining amount
    };

    // --- the request object and the slow-network indicator ------------------------------------
    virtual CGameConnect* getGameConnect() = 0;
    // Runs `unexpectCallback` once after this many seconds: it shows the slow-network
    // indicator when the waited request is still pending.
    virtual void armUnexpectCallback(float seconds) = 0;
    virtual void stopUnexpectionAni() = 0;
    // Set while the table resumes from the background: stale play notices are dropped.
    virtual bool isResumed() const = 0;

    // --- the connection ---------------------------------------------------------------------
    virtual void socketConnect() = 0;
    virtual void socketError() = 0;
    virtual void reconnectionFailed() = 0;
    virtual void backToLoginScene() = 0;
    virtual void backToRoom() = 0;

    // --- entering, leaving, the waited replies ------------------------------------------------
    virtual void onEnterGameOk() = 0;
    virtual void OnEnterGameDXXW() = 0;
    virtual void OnEnterGameIDLE() = 0;
    virtual void enterGameFailed() = 0;
    virtual void leaveGameOk() = 0;
    virtual void leaveGameFailed() = 0;
    virtual void leaveGameTooFast(int seconds) = 0;
    virtual void askRandomTableOk() = 0;
    virtual void RSP_CardsThrow() = 0;
    virtual void RSP_CardsPass() = 0;
    virtual void RSP_GetTableInfoFailed() = 0;
    // A safe-box reply (waiting states 10 to 16); it clears the waiting state.
    virtual void onNotify(const REQUEST* request, int waiting) = 0;
    virtual void safeBoxFailed(int code, const char* payload, int length) = 0;
    virtual void OnAfterGetWelConfig(int ok, int reserved, const char* payload, int length) = 0;
    virtual void OnAfterApplyWel(int ok, int reserved, int reserved2, const char* payload,
                                 int length) = 0;

    // --- players and the table ----------------------------------------------------------------
    virtual void onChatToTable(const char* record, int length) = 0;
    virtual void onChatFromTable(const char* record, int length) = 0;
    virtual void onGameAbort(const _tagGAME_ABORT* record) = 0;
    virtual void onPlayerAbort(const _tagGAME_ABORT* record) = 0;
    virtual void NTF_PlayerAbort(const _tagGAME_ABORT* record) = 0;
    virtual void NTF_PlayerEnter(const _tagSOLO_PLAYER* player) = 0;
    virtual void onUserDepositEvent(const char* record, int length) = 0;
    virtual void onUserPosition(const _tagUser_Position* record) = 0;
    virtual void OnStartSoloTable() = 0;
    virtual void NTF_WaitArrageTable() = 0;
    virtual void onStartFailed(int shortfall, int excess) = 0;

    // --- the hand -------------------------------------------------------------------------------
    virtual void NTF_StartGame(const _tagSTART_GAME* record) = 0;
    virtual void NTF_CardsThrow(_tagCARDS_THROW* thrown) = 0;
    virtual void NTF_CardsPass(_tagCARDS_PASS* pass) = 0;
    virtual void onBankerAuction(const char* record, int length) = 0;
    virtual void onAuctionFinished(const char* record, int length) = 0;

    // --- what the user is shown -------------------------------------------------------------
    // GBK texts; the layer converts them.
    virtual void ShowToast_UTF8(const char* text, int length, int duration) = 0;
    virtual void ShowDialogInfo_UTF8(const char* text) = 0;
    // A UTF-8 text in a message box with that listener (value: its amount).
    virtual void showDialog(const std::string& text, DialogListener listener, int value) = 0;

protected:
    ~TableLayer() = default;  // the scene owns itself
};
