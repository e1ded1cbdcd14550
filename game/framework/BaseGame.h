#pragma once

#include <string>

#include "common/session/MobilePayListener.h"
#include "game/framework/ChatDelegate.h"
#include "game/framework/SafeBoxListener.h"
#include "game/framework/TableLayer.h"
#include "platform/engine/Layer.h"

class CGameConnect;
class CGameWinApp;
class MoneyBoxPlane;
class OnNegativeClickListener;
class OnPositiveClickListener;
class UnexpectionLayer;
struct _tagGAMEPLAYER;

// The base of every card-table layer: the top menu bar (safe box, trusteeship, settings, chat,
// quit), the seats' chat bubbles, the slow-network indicator, the table's message boxes, the
// reactions to the game connection, the table pulse, pause and resume, and the notices of
// players who leave. It reaches the game server only through the request object the derived
// table sets (`setGameConnect`) and reads the table through `GetGameWinApp`.
//
// Seats are draw indexes counted from the own chair: 0 the own seat at the bottom, then on
// round the table.
//
// Main thread only.
class BaseGame : public engine::Layer,
                 public SafeBoxListener,
                 public ChatDelegate,
                 public MobilePayListener,
                 public TableLayer {
public:
    // Children by tag (z order in brackets).
    enum Tag {
        kDialogTag = 0,     // the message box (101)
        kSettingTag = 1,    // the settings panel (90)
        kMoneyBoxTag = 2,   // the safe-box plane (90)
        kChatTag = 3,       // the chat panel (90)
        kSlowBoardTag = 4,  // the slow-network indicator (10000, the spinner 10001)
        kSlowLabelTag = 5,
        kSlowSpinnerTag = 6,
        kOwnBubbleTag = 7,  // the chat bubbles (10000)
        kRightBubbleTag = 8,
        kLeftBubbleTag = 9,
        kMenuBarTag = 10,         // the bar (3)
        kMoneyBoxItemTag = 11,    // in the menu 13
        kQuitItemTag = 12,        // in the menu 13
        kMenuTag = 13,            // in the bar
        kTrusteeshipAniTag = 14,  // (3)
        kTrusteeshipTipTag = 15,  // (3)
        kTradeWaitingTag = 18,    // the trade waiting layer (10)
    };
    static constexpr int kDialogZ = 101;
    static constexpr int kPanelZ = 90;
    static constexpr int kSlowZ = 10000;
    static constexpr int kBubbleZ = 10000;
    static constexpr int kBarZ = 3;
    static constexpr int kTradeWaitingZ = 10;
    static constexpr float kPulseSeconds = 60;
    static constexpr float kSlowTimeout = 20;
    static constexpr float kTableInfoDelay = 0.4f;
    static constexpr int kChatToast = 2;  // chat kinds
    static constexpr int kChatBubble = 8;
    static constexpr int kChatTextAt = 36;
    static constexpr int kChatTextBytes = 128;

    ~BaseGame() override;
    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void setGameConnect(CGameConnect* connect) { connect_ = connect; }
    bool isTrusteeship() const { return trusteeship_; }
    void setTrusteeship(bool on) { trusteeship_ = on; }

    // --- building ---------------------------------------------------------------------
    virtual void createMenu();
    virtual void createChatTip();
    virtual void createBase();

    // --- the application's background and foreground --------------------------------------
    virtual void pause();
    virtual void resume();
    virtual void disconnect();
    void getTableInfo(float dt);
    void getTableInfoFailed();

    // --- chat ----------------------------------------------------------------------------
    void chatToTable(const char* text) override;
    virtual int getPlayerTagByChair(int chair);
    // The bubble tag of a chair's seat: 7, 9 and 8 for draw indexes 0, 1 and 2; 0 for others.
    virtual int getChatTagByChair(int chair);
    virtual int RUL_GetDrawIndexByChairNO(int chair);

    // --- the menu bar --------------------------------------------------------------------
    virtual void menuMoneyBoxCallback(engine::Ref* sender);
    virtual void menuSettingCallback(engine::Ref* sender);
    virtual void menuTrusteeshipCallback(engine::Ref* sender);
    virtual void menuQuitCallback(engine::Ref* sender);
    virtual void menuArrowCallback(engine::Ref* sender);
    virtual void menuChatCallback(engine::Ref* sender);
    void pickupMenuBar(bool up);
    virtual void darkMenu(bool dark);
    virtual void TgAnimation();
    virtual void removeAutoPlay();
    void leaveGame();
    virtual void onKeyBackClicked();

    // --- the table's flow ----------------------------------------------------------------
    void onEnterGameOk() override;
    void OnEnterGameDXXW() override;
    void OnEnterGameIDLE() override;
    void onUserPosition(const _tagUser_Position* record) override;
    void onUserDepositEvent(const char* record, int length) override;
    virtual void updatePlayer(int tag, int chair);
    void OnStartSoloTable() override {}
    void leaveGameOk() override;
    void leaveGameFailed() override;
    void leaveGameTooFast(int seconds) override;
    virtual void sendPluse(float dt);
    void onGameAbort(const _tagGAME_ABORT* record) override;
    virtual void onGameAbortPositiveClick();
    virtual void onGameKickoffPlayer() {}
    void onPlayerAbort(const _tagGAME_ABORT* record) override;
    void onChatToTable(const char* record, int length) override;
    void onChatFromTable(const char* record, int length) override;
    void onStartFailed(int shortfall, int excess) override;
    virtual CGameWinApp* GetGameWinApp() = 0;
    virtual void Battery(engine::Ref*) {}
    virtual void Wifi(engine::Ref*) {}
    static void registerBatteryServer(BaseGame* observer);
    static void registerWifiServer(BaseGame* observer);
    static void unregisterBatteryServer(BaseGame* observer);
    static void unregisterWifiServer(BaseGame* observer);

    // --- the dialog listeners' operations ---------------------------------------------------
    void onGameStartedErrorPositiveClick();
    void onSocketGracefullyErrorPositiveClick();
    void onKickedOffPositiveClick();
    void onKickedOffIdlePlayerPositiveClick();
    void onDepositLimitPositiveClick(int amount);
    void startupMoneyBox(int shortfall, int excess);
    virtual void onSkyPayNegativeClick();

    // --- the safe box and relief money (BaseGameSafeBox.cpp) --------------------------------
    // The salary the hall reports, for a shown safe-box plane.
    void updatePlaneSalary(int amount);
    void onQueryDeposit() override;
    void onTransferDeposit(int amount) override;
    void onMoveSaveDeposit(int amount, int keyResult) override;
    void onGetRndKey() override;
    int onUpdateDeposit(int amount, int direction) override;
    void onNotify(const REQUEST* request, int waiting) override;
    void safeBoxFailed(int code, const char* payload, int length) override;
    void OnAfterGetWelConfig(int ok, int reserved, const char* payload, int length) override;
    void OnAfterApplyWel(int ok, int reserved, int reserved2, const char* payload,
                         int length) override;

    // --- quick pay and the store's callbacks (BaseGamePay.cpp) --------------------------------
    virtual void onStartupSkyPay();
    // Shows the trade waiting layer and hands the order to the store's quick pay.
    virtual void startSkyPay(int price);
    virtual void createTradeSuccess();
    virtual void createTradeFailed(const char* text);
    virtual void skyPayMoveSaveDeposit(const char* text);
    void onRequestStart(int kind) override;
    void onRequestFinish(int kind) override;
    void onSuccess(const char* text) override;
    void onError(int code, const char* text) override;
    void onCancel() override;
    void onLayerRemoved() override;

    // --- the connection and the slow-network indicator ----------------------------------------
    CGameConnect* getGameConnect() override { return connect_; }
    void armUnexpectCallback(float seconds) override;
    void unexpectCallback(float dt);
    void unexpectionAni();
    void stopUnexpectionAni() override;
    void unexpectTimeOver(float dt);
    bool isResumed() const override { return resumed_; }
    void socketConnect() override;
    void backToRoom() override;
    void socketError() override;
    void reconnectionFailed() override;
    void backToLoginScene() override;
    void enterGameFailed() override;

    // --- what the user is shown -------------------------------------------------------------
    // Replaces the message box by one with the text (UTF-8) and listeners (either may be null).
    void showDialog(const std::string& text, OnPositiveClickListener* positive,
                    OnNegativeClickListener* negative);
    void showDialog(const std::string& text, DialogListener listener, int value) override;
    void ShowDialogInfo_UTF8(const char* text) override;
    void ShowToast_UTF8(const char* text, int length, int duration) override;

    // The climbing-game notices default to nothing here.
    void askRandomTableOk() override {}
    void RSP_CardsThrow() override {}
    void RSP_CardsPass() override {}
    void RSP_GetTableInfoFailed() override {}
    void NTF_PlayerAbort(const _tagGAME_ABORT*) override {}
    void NTF_PlayerEnter(const _tagSOLO_PLAYER*) override {}
    void NTF_WaitArrageTable() override {}
    void NTF_StartGame(const _tagSTART_GAME*) override {}
    void NTF_CardsThrow(_tagCARDS_THROW*) override {}
    void NTF_CardsPass(_tagCARDS_PASS*) override {}
    void onBankerAuction(const char*, int) override {}
    void onAuctionFinished(const char*, int) override {}

protected:
    BaseGame() = default;
    engine::Node* menuItem(int tag) const;
    void goToLobby();
    void goToLogin();
    void showDialogKey(const char* key, OnPositiveClickListener* positive);
    void clearWaiting();
    void createSlowNetworkIndicator();
    // The hidden waiting layer of a payment being made ("G_CREATE_TRADE").
    void createTradeWaiting();
    _tagGAMEPLAYER* ownPlayer();
    MoneyBoxPlane* shownMoneyBox() const;
    void openMoneyBox(int shortfall, int excess);
    void shortSafeBoxReply();
    void refreshOwnPlate();
    UnexpectionLayer* tradeWaiting() const;
    void startTradeWaiting();
    void stopTradeWaiting();

    static constexpr int kWelfareConfigBytes = 124;

    CGameConnect* connect_ = nullptr;  // not owned: the derived table owns it
    bool trusteeship_ = false;
    bool resumed_ = false;
    char welfareConfig_[kWelfareConfigBytes] = {};  // the last relief configuration

private:
    using engine::Layer::init;
};
