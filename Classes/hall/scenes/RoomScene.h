#pragma once

#include "Classes/hall/core/BaseScene.h"
#include "Classes/hall/core/RefArray.h"
#include "Classes/hall/scenes/HallWelfare.h"
#include "Classes/hall/scenes/LoginLayer.h"
#include "common/session/MobilePayListener.h"
#include "platform/engine/TableView.h"

#include <string>
#include <vector>

class GameDelegate;
class IArea;
class IRoom;
class NewRoomPanel;
class RoomAreaPanel;
class OnNegativeClickListener;
class OnPositiveClickListener;
namespace engine {
class HttpResponse;
class Label;
class Layer;
class LayerColor;
class Menu;
class MenuItemToggle;
class Scene;
class Sprite;
}  // namespace engine

// The hall's lobby, which is also its login screen: the frame with the player's head, name
// and money, the bottom bar and the top row of buttons, the room list, and the login. Every
// way back from a table or another hall scene ends in a new lobby.
//
// Entering the stage destroys the room connection, refreshes the room user counts and the
// pay activity, then shows the rooms, fetches the areas or starts the login as the hall
// core's flags say. A button pressed before the hall is ready is held by the gate and
// replayed once after the login and the user's game information.
//
// Children by tag and z-order are the constants below.
//
// Main thread only.
class RoomScene : public BaseScene,
                  public engine::TableViewDataSource,
                  public engine::TableViewDelegate,
                  public MobilePayListener,
                  public OnLoginLayerListener {
public:
    // Child tags (z-order in the comment).
    enum Tag {
        kSalaryTag = 4,         // 102
        kSafeBoxTag = 5,        // 101
        kNameTag = 6,           // 3
        kSettingsTag = 8,       // 90
        kShareTag = 9,          // 90
        kCheckInTag = 10,       // 103
        kLotteryTag = 11,       // 104
        kPhoneCreditTag = 12,   // 1
        kNewerTrainTag = 13,    // 10
        kTrainSelectTag = 14,   // 10
        kCheckInDoneTag = 15,   // 100
        kWelfareTag = 16,       // 4
        kLoginTag = 103,        // 5
        kRoomsTag = 104,        // 0
        kStoreTag = 107,        // 10
        kSoundMenuTag = 114,    // 2
        kSoundToggleTag = 115,
        kHelpTag = 116,         // in the bottom bar
        kFeedbackMarkTag = 118,
        kPlainBackgroundTag = 121,  // 0
        kLogoTag = 122,             // 1
        kShareButtonTag = 119,      // 1
        kShareGlitterTag = 120,     // 10
        kPresentTag = 125,          // 105
        kUpdateTag = 126,           // 5
        kExitTag = 127,             // 5
        kUpdateErrorTag = 128,      // 5
        kQuickSignUpTag = 129,      // 1000
        kAreaBackTag = 1231,        // 1
        kAreaTitleTag = 1234,       // 1
        kAreaMenuTag = 1235,        // 1
        kAreaTitleLabelTag = 1236,
        kAreaChoiceTag = 108,       // 1
    };
    enum Z {
        kRoomsZ = 0, kFrameZ = 1, kBarZ = 2, kSoundZ = 2, kNameZ = 3, kPopupZ = 3, kLoginZ = 5,
        kExitZ = 5, kStoreZ = 10, kNewerTrainZ = 10, kSettingsZ = 90, kSafeBoxZ = 101,
        kSalaryZ = 102, kQuickSignUpZ = 1000,
    };
    // Gate ids of the buttons.
    enum Gate {
        kGateNone = 0, kGatePlayerInfo = 1, kGateSalary = 2, kGateSafeBox = 3, kGateActivity = 4,
        kGateStore = 5, kGateRoom = 6, kGateTask = 7, kGateRankList = 8, kGateWelfare = 9,
        kGateCheckIn = 11, kGateLottery = 12, kGateVideo = 13,
    };
    static constexpr int kLoginPriority = -130;
    static constexpr int kBarPriority = -129;
    static constexpr int kStorePriority = -138;
    static constexpr int kMaxUserCountRooms = 256;
    static constexpr float kUserCountSeconds = 120;
    static constexpr float kFeedbackSeconds = 2400;
    static constexpr float kQuitTipSeconds = 3;
    static constexpr int kMinPassword = 6;
    static constexpr int kMaxPassword = 16;
    static constexpr float kPanelCellWidth = 385;
    static constexpr int kCellPanelTag = 111;
    // The pay-activity check's next interval after the n-th call (0-based).
    static float payActivityInterval(int calls);

    static engine::Scene* scene(bool login);
    static RoomScene* create(bool login);
    ~RoomScene() override;
    bool init(bool login);

    void onEnter() override;
    void onExit() override;
    void onKeyBackClicked() override;

    // --- the frame ------------------------------------------------------------------------
    // Salary, safe box, activity, task, rank list and store in this order, then help.
    void onSalaryClicked(engine::Ref*, unsigned);
    void onSafeboxClicked(engine::Ref*, unsigned);
    void onActivityClicked(engine::Ref*, unsigned);
    void onTaskClicked(engine::Ref*, unsigned);
    void onRanklistClicked(engine::Ref*, unsigned);
    void onPayClicked(engine::Ref*, unsigned);
    void onHelpClicked(engine::Ref*, unsigned);
    void onMoreButtonClicked(engine::Ref*, unsigned);
    void onHeaderClicked(engine::Ref*, unsigned);
    void onStartGameClicked(engine::Ref*, unsigned);
    void onSettingClicked(engine::Ref*);
    void onSwitchUser(engine::Ref*);
    void onQuite(engine::Ref*);
    void hideMorePlanet();
    engine::Node* getMorePlanet() const { return popup_; }
    engine::Node* getBar() const { return bar_; }

    // --- the gate and the timers -----------------------------------------------------------
    bool buttonClickable(int button, int roomId);
    void onWaitingButton();
    int getPendingButton() const { return pendingButton_; }
    int getPendingRoomId() const { return pendingRoomId_; }
    void updateRoomUserNumbers(float);
    void getPayActivity(float);
    int getPayActivityCalls() const { return payActivityCalls_; }
    void EnterRoomScene();

    // --- the login --------------------------------------------------------------------------
    void startLogin(bool afterSignUp);
    void login(const std::string& name, const std::string& password);
    bool versionCanGoHead();
    void createLoginLayer();
    void switchUser() { createLoginLayer(); }
    void loginSucess(int userId);
    void updateLoginedScene(float);
    void successEnd(float);
    void onSignupResult();
    void onQueryUserGameInfo();
    void DealGameUpdate();
    void DelaygetAssistSvr(float);
    void checkversion();
    void onLoginClicked(const std::string& name, const std::string& password) override;
    void onSignUpClicked() override;
    void onQuickSignUpClicked() override;
    void onLostPwdClicked(const std::string& name) override;
    bool isTypedLogin() const { return typedLogin_; }
    int getLauncherUses() const { return launcherUses_; }
    void onModifyNow();

    // --- rooms ------------------------------------------------------------------------------
    void createRoomPanels();
    void createNewRoomPanels(float fx, float fy);
    void setNewRoomPanels();
    void insertOfflineArea();
    void onRoomPanelClicked(engine::Ref* sender, unsigned);
    void enterRoom(int roomId);
    void enterOfflineRoom(int roomId);
    void startGameScene();
    const std::vector<NewRoomPanel*>& getRoomPanels() const { return panels_; }
    bool isRoomEntering() const { return roomEntering_; }
    bool isTableStartRequested() const { return tableStartRequested_; }
    bool isEnterAfterTakeOut() const { return enterAfterTakeOut_; }

    // --- area mode --------------------------------------------------------------------------
    void createAreaPanels();
    void createRoomAreasForArea();
    void onAreaPanelClickedForArea(engine::Ref* sender, unsigned);
    void onAreaPanelClickedForArea(int areaId);
    void delayedCreatingRoomPanelForArea(float);
    void createRoomPanelsMenuForArea(IArea* area);
    void createRoomPanelsExForArea(IArea* area);
    void backtoAreasForArea();
    const std::vector<RoomAreaPanel*>& getAreaPanels() const { return areaPanels_; }

    // --- area mode: the title's toggle and the drop box of every area ------------------------
    void popupAreaChoiceForArea(engine::Ref* sender);
    void createAreaChoiceForArea();
    void areaChoiceClickedForArea(engine::Ref* sender);
    engine::MenuItemToggle* areaToggle() const;
    // The names the open drop box lists, top first; empty while it is closed.
    const std::vector<std::string>& getAreaChoices() const { return areaChoices_; }
    // An area's name as the lobby shows it: UTF-8, or the offline area's title.
    static std::string areaDisplayName(IArea* area);

    // --- the activity service: the pay-activity badge and the announcement -----------------
    void checkPayActivity();
    void onGetPayActivityCompleted(const engine::HttpResponse& response);
    void getAnnouncement();
    void onAnnouncementCompleted(const engine::HttpResponse& response);
    void announcementUpdate(float);
    engine::Sprite* getActivityBadge() const { return activityBadge_; }
    engine::Label* getAnnouncementLabel() const { return announcement_; }
    const std::string& getAnnouncementText() const { return announcementText_; }

    unsigned numberOfCellsInTableView(engine::TableView*) override;
    engine::Size cellSizeForTable(engine::TableView*) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

    // --- hall events and dialogs -----------------------------------------------------------
    void showDialog(const char* text, OnPositiveClickListener* positive,
                    OnNegativeClickListener* negative) override;
    void showDepositNotEnoughDialog(const char* text, OnPositiveClickListener* positive,
                                    OnNegativeClickListener* negative) override;
    void showWaitingProcess(float delay, float timeOut, int n) override;
    bool dismissDialog();
    void processConnectError() override;
    void onConnectErrorPositiveClick() override;
    void onUnexpectionListener() override;
    void onCheckVersionSucceed() override;
    void onGetRoomsFinished() override;
    void onLogonSucceed() override;
    void onQueryUserGameInfoSucceed() override;
    void onRegUserOk() override;
    void onLoginObjectNotExsit() override;
    void onLoginPasswordWrong() override;
    void onCloseLoginErrBoxButtonClick() override;
    void onEnterRoomOk() override { startGameScene(); }
    void onEnterCloakingRoomOk() override { startGameScene(); }
    void onGetNewTableSucceed() override { startGameScene(); }
    void onNeedDXXWPositiveClick(int roomId) override;
    void onMoveDepositPositiveClick(int amount) override;
    void onTransferDepositPositiveClick(int amount) override;
    void onMoveSafeDepositSucceed() override;
    void onMoveBackDepositSucceed() override;
    void onTakeSalaryDepositSucceed() override;
    void onUpdatePositiveClick() override;
    void onGameExitButtonClick() override;
    void onPayResult(_tagPAY_RESULT* record) override;
    void onBuyVipResultFailed() override;
    void onResume() override;
    void OnQuitGame();
    void OnExitDialogShow();
    bool IsExitDialogShow() const { return getChildByTag(kExitTag) != nullptr; }
    void OnErrorDialogShow(const char* text);
    bool IsErrorDialogShow() const { return getChildByTag(kUpdateErrorTag) != nullptr; }
    bool IsUpdateLayerShow() const { return getChildByTag(kUpdateTag) != nullptr; }
    void autoCloseQuitTip(float);
    bool isQuitTipShown() const { return quitTip_; }
    void CloseOtherPlane();
    void createPayLayer();
    void popupSaveBox(int salary, int deposit, int takeOut, int saveIn);
    void onQuerySafeDepositSucceed(int amount, int second) override;
    void onQueryBackDepositSucceed(int amount) override;
    void onGetRndKeySucceed(int key) override;
    void onTransferSafeDepositSucceed() override;
    void onTransferBackDepositSucceed() override;
    void onQuerySalaryDepositSucceed(int amount) override;
    void onDepositLimitPositiveClick(int amount) override;
    void onKeepDepositPositiveClick(int amount) override;

    // --- the top row's promotions -----------------------------------------------------------
    void onShareClicked(engine::Ref*);
    void onWelfareClicked(engine::Ref*);
    void onCheckIn(engine::Ref*);
    void onPresent(engine::Ref*);
    HallWelfare& welfare() { return welfare_; }

    // --- MobilePayListener ------------------------------------------------------------------
    void onRequestStart(int request) override;
    void onRequestFinish(int request) override;
    void onSuccess(const char*) override {}
    void onError(int, const char*) override {}
    void onCancel() override {}
    void onLayerRemoved() override;

private:
    RoomScene();
    void buildFrame();
    void buildHead();
    void buildBottomBar();
    void buildTopRow();
    // Share, welfare, check-in and present, placed as the top row's elements 1 to 3 and the
    // present's slot, with m elements in the row.
    void buildPromotionButtons(engine::Menu* menu, int m, engine::Vec2 left, engine::Vec2 right,
                               float step);
    engine::Node* barButton(const char* picture, void (RoomScene::*action)(engine::Ref*, unsigned));
    // One of the lobby's screens from its entry, added at the origin; false when missing.
    bool addScreen(engine::Node* screen, int z, int tag, const char* what);
    void showPending(int button, int roomId);
    void pushDelegateScene(int gate, engine::Scene* (GameDelegate::*make)());
    // The stored-list road: the name and password to log in with; false with none. May open
    // the login layer instead (then `opened` is set).
    bool storedAccount(std::string& name, std::string& password, bool& opened);
    bool launcherAccount(std::string& name, std::string& password);
    bool insideAccount(std::string& name, std::string& password);
    void addCardTable(engine::Layer* layer, float fx, float fy);
    NewRoomPanel* makePanel();
    void setMoneyLabels();

    engine::Sprite* head_ = nullptr;
    engine::Label* name_ = nullptr;
    engine::Label* deposit_ = nullptr;
    engine::Label* score_ = nullptr;
    engine::Layer* bar_ = nullptr;
    engine::Layer* popup_ = nullptr;
    engine::MenuItemToggle* sound_ = nullptr;
    std::vector<NewRoomPanel*> panels_;  // each also a child of the room layer
    RefArray<IRoom>* tableRooms_ = nullptr;  // what the table view was built from; held
    std::vector<RoomAreaPanel*> areaPanels_;   // each also a child of the area layer
    RefArray<IArea>* tableAreas_ = nullptr;    // the area list's table view reads it; held
    RoomAreaPanel* makeAreaPanel(IArea* area);
    void showAreaFrame(bool areaList);
    void createAreaToggle();
    void placeAreaToggle();
    void closeAreaChoice(bool unselect);
    void setAreaTitle(const std::string& name);
    std::vector<std::string> areaChoices_;
    static constexpr int kBadgeZ = 7;
    void createActivityBadge(engine::Node* parent, engine::Vec2 slot);
    void showAnnouncement();
    engine::Sprite* activityBadge_ = nullptr;  // a child of the bar, when the activity is
    engine::LayerColor* announcementBar_ = nullptr;
    engine::Label* announcement_ = nullptr;
    std::string announcementText_;
    float fx_ = 1, fy_ = 1;

    int pendingButton_ = kGateNone;
    int pendingRoomId_ = 0;
    bool areasRequested_ = false;
    int payActivityCalls_ = 0;
    bool roomEntering_ = false;
    bool tableStartRequested_ = false;
    bool enterAfterTakeOut_ = false;
    bool afterSignUp_ = false;
    int launcherUses_ = 0;
    bool quitTip_ = false;
    bool typedLogin_ = false;
    std::string typedName_;  // GBK
    std::string typedPassword_;
    int takeOutHint_ = 0;
    int saveInHint_ = 0;
    HallWelfare welfare_{this};
    engine::Node* shareGlitter_ = nullptr;   // a child of the lobby, or null
    engine::Node* checkInButton_ = nullptr;  // the one the present hides, or null
    engine::Node* presentButton_ = nullptr;
};
