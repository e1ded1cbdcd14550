#pragma once

#include <string>

#include "game/framework/SkGame.h"
#include "game/rules/HandRecords.h"
#include "game/rules/TableImage.h"
#include "game/table/GameManagerScene.h"
#include "game/table/TableDelegates.h"

class CGameRuleManager;
class CGameTable;
class CMyNotify;
class CMyPlayerPlane;
class GameManager;
class InfoPlane;
class Clock;
struct _tagGAME_PUBLIC_INFO;

namespace engine {
class Scene;
}
namespace mc {
class MCClient;
}

// The online card table of this game: the layer the hall puts on stage once it has entered a
// room. It owns the game-server connection and its receiver, builds the table (cloth, logo,
// top bar, seats, start layer, ready icons, buttons around the clock, tips), enters the game,
// shows the table waiting for a hand, and goes back to the lobby when the player leaves.
//
// Chairs map to seats by draw index, (chair - own chair + 5) % 5: seat tag 10041 + index.
//
// Main thread only.
class CGameScene : public SkGame,
                   public OnDialogDismissListener,
                   public PlaneDelegate,
                   public QuibChatDelegate,
                   public QuibPlayerInfoDelegate,
                   public GameManagerScene {
public:
    // Children by tag; the base layers' tags (0 to 18) stand as they define them.
    enum Tag {
        kDeclarePlayTag = 20,  // the play menu: 21 throw, 23 pass, 53 hint, 74 bu chu
        kWaitArrangeTag = 30,
        kResultTag = 45,
        kShareTag = 46,
        kLogoTag = 47,
        kTopBarTag = 49,
        kStatusBarTag = 50,
        kChatMenuTag = 51,
        kChatItemTag = 52,
        kHintItemTag = 53,
        kTrusteeshipItemTag = 59,
        kTipLabelTag = 60,
        kRuleHelpMenuTag = 68,
        kRuleHelpItemTag = 69,
        kRuleHelpLayerTag = 70,
        kRuleHelpGlowTag = 72,
        kBuChuTag = 74,
        kBroadcastTag = 76,
        kRuleLogoTag = 77,
        kReRandomTag = 27,
        kFirstSeatTag = 10041,
        kFirstReadyTag = 10046,
        kDengJiMenuTag = 10083,
        kQiangDuMenuTag = 10086,
        kMingBaoMenuTag = 10089,
        kGeMingMenuTag = 10099,
    };
    static constexpr int kSeatZ = 3;
    static constexpr int kTopBarZ = 5;
    static constexpr int kInfoPlaneZ = 1003;
    static constexpr int kResultZ = 100;
    static constexpr float kChangeTableSeconds = 15;
    static constexpr float kTipSeconds = 15;
    static constexpr unsigned kReadyBit = 0x2;
    static constexpr int kEnterStatusAt = 20;       // + 4 x chair, in the enter information
    static constexpr int kKickOffAt = 1080;          // fewer than four others ready
    static constexpr int kKickOffAllReadyAt = 1084;  // all four others ready
    static constexpr int kTableStatusAt = 1048;      // + 4 x chair, in the table image

    static CGameScene* create();
    static engine::Scene* scene();
    ~CGameScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // --- the rule variant of the room options: bit 3 WeiHai, 4 BieLiu, 5 QingDao, else BieSan
    static CGameRuleManager* makeRuleManager(int roomOptions);
    CGameRuleManager* getRuleManager() const { return ruleManager_; }
    GameManager* getGameManager() const;
    CMyNotify* getNotify() const { return gameNotify_; }
    CGameWinApp* GetGameWinApp() override;
    CSkTable* getTable() override;
    InfoPlane* getInfoPlane() const { return infoPlane_; }
    bool isTouchLocked() const { return touchLocked_; }
    void setTouchLocked(bool locked) { touchLocked_ = locked; }
    int getKickOffSeconds() const { return kickOffSeconds_; }
    int getKickOffLeft() const { return kickOffLeft_; }
    int getTickCount() const { return tickCount_; }

    // --- life cycle ----------------------------------------------------------------------
    void pause() override;
    void resume() override;
    void sendPluse(float dt) override;
    void disconnect() override;
    void onKeyBackClicked() override;
    void menuQuitCallback(engine::Ref* sender) override;
    void leaveGameFailed() override;
    void darkMenu(bool dark) override;
    void menuStartCallback(engine::Ref* sender) override;
    void menuChangeCallback(engine::Ref* sender) override;
    void menuPeiCallback(engine::Ref* sender) override;
    void askRandomTableOk() override;
    void RSP_AskNewTable();
    void sendMsgToServer(float dt);
    void startServerTick();
    void stopServerTick();
    void checkOffLine(float dt);
    virtual void NTF_PlayerOffline(int userId);
    virtual void onMyGameAbort(const _tagGAME_ABORT* record);
    void NTF_WaitArrageTable() override;
    void showWaitArrangeTable() override;
    void hideWaitArrangeTable() override;
    void onDialogDissmiss(int code) override;
    static void LowPower();

    // --- the kick-off countdown before the start ------------------------------------------
    void OPE_GetKickOffTime();
    int GetOtherReadyNum();
    void CreateKickOffTimer();
    void StopKickOffTimer();
    void kickOffStart(float dt);
    void kickOffStartStep(float dt);

    // --- layout (CGameSceneLayout.cpp) --------------------------------------------------------
    void CreateTopBase();
    virtual void createCurrentTime();
    void ShowRoomTypeInTopBase();
    virtual void createButton();
    virtual void createStart();
    void showStartButton() override;
    virtual void createStartIcon();
    virtual void createOneStartIcon(int seatTag);
    void CreateSkillMenu();
    virtual void OPE_ShowChatMenu();
    void CreateRuleHelpButton();
    void OPE_ShowRuleHelpButton(bool show);
    void OPE_HideRuleHelpLayer();
    void menuHelpButtonCallback(engine::Ref* sender);
    void menuSettingCallback(engine::Ref* sender) override;
    void menuMoneyBoxCallback(engine::Ref* sender) override;
    void menuArrowCallback(engine::Ref* sender) override;
    void menuShareCallback(engine::Ref* sender);
    void menuMyChatCallback(engine::Ref* sender);
    engine::Node* topMenuItem(int tag) const;
    engine::Node* startButton(int tag) const;

    // --- seats, touches and the card (CGameSceneSeats.cpp) --------------------------------------
    virtual void createPlayer();
    int getPlayerTagByChair(int chair) override;
    void updatePlayer(int seatTag, int chair) override;
    virtual void updatePlayer(int seatTag, int chair, bool showRole);
    CMyPlayerPlane* seatPanel(int seatTag) const;
    void OPE_SmokeIn(int drawIndex);
    void PlaySmokeInAni(engine::Vec2 point);
    void OPE_UserPosition(const _tagUser_Position* record) override;
    void NTF_PlayerAbort(const _tagGAME_ABORT* record) override;
    void createInfoPlane();
    void OPE_HideInfoPlane();
    void planeDidTouched(int chair) override;
    bool testClickPlayer(const engine::Touch& touch);
    bool touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;

    // --- entering and getting ready ------------------------------------------------------------
    void onEnterGameOk() override;
    void NTF_StartGame(const _tagSTART_GAME* record) override;

    // --- the hand's notices: the handlers of the later stages start empty ------------------
    virtual void NTF_GameStart(const _tagGAME_START_INFO* start);
    virtual void NTF_DealOverStartBuy3(const _tagBuy3*) {}
    virtual void NTF_CallBao(const _tagCALLBAO*) {}
    virtual void NTF_MingAn(const _tagBAO_MING_AN*) {}
    virtual void NTF_MingAn_Bie6(const _tagBAO_MING_AN*) {}
    virtual void NTF_MengGong(const _tagJinGong*) {}
    virtual void NTF_KeGong(const _tagJinGong*) {}
    virtual void NTF_PlaySound(const char*, int) {}
    virtual void NTF_CheckCards(const _tagCHECK_CARD*) {}
    virtual void NTF_DealOverStartQiangDu(int) {}
    virtual void OnGetUserLogon(const char*, int) {}
    virtual void ReconnectAssitSvr(float) {}
    bool IsThisBie6Room() const;
    bool IsThisWeiHaiBie6Room() const;
    bool IsThisQingDaoBuBieRoom() const;
    bool IsThisBie3Room() const;

    // --- the tips at the bottom of the table (CGameSceneTips.cpp) -------------------------------
    void CreateUpTableTip();
    void ChangeTableTips(float dt);
    void OPE_ShowUpTableTip(bool show);
    std::string GetTableTipGuizeAnshi();
    std::string GetTableTipYinDaoTiaoKan();

    // --- chat, faces and quick phrases (CGameSceneChat.cpp) -------------------------------------
    static constexpr int kFirstBubbleTag = 54;  // + draw index, the seats' chat bubbles
    static constexpr int kFirstFaceTag = 10061; // + draw index, a face playing at a seat
    static constexpr int kFaceZ = 6;
    static constexpr int kOwnEchoSeconds = 3;   // an own line echoed sooner is not shown again
    void CreateMyChatTip();
    void CreateOneChatTip(int seatTag);
    void QuibchatToTable(const std::string& text, long lastSendTime) override;
    void QuibChatTooQuick() override;
    void onChatFromTable(const char* record, int length) override;
    bool IsFaceMsg(const char* text, int& face) const;
    void OPE_ShowFaceMsg(int senderId, int face);
    void PlayFaceAni(engine::Vec2 point, int face, int drawIndex);
    bool IsQuickChat(const char* text, int senderId, int& index);
    void PlayQuickChatEffect(int senderId, int index);
    void OPE_ShowChatMsg(const std::string& text, int drawIndex);
    long getLastChatSendTime() const { return lastChatSendTime_; }

    // --- props and popularity (CGameSceneProps.cpp) ----------------------------------------------
    static constexpr float kPropButtonsSeconds = 10;
    static constexpr int kPropFlightZ = 10000;
    static constexpr int kPropGetZ = 12345;
    void OnUseProp(enPROP_INDEX prop, int userId) override;
    void QuibUseFlowerEgg(enPROP_INDEX prop, int userId) override;
    void SetEnableUseProp(float dt);
    virtual void NTF_UsePropOK(const char* record, int length);
    virtual void NTF_UpdateUserPropInfo(const char* record, int length);
    virtual void NTF_PopularityInfo(const char* record, int length);
    virtual void NTF_PopularityInfoOnePlayer(const char* record, int length);
    void UpdatePopularityInfo(int userId);
    void ShowPopularityAni(int prop, int fromChair, int toChair, int fromChange, int toChange);
    void ShowPopularityLevelChangeAni(engine::Node* node, void* data);
    void ShowPopularityLevelUpAni(int chair);
    void ShowPopularityLevelDownAni(int chair);
    void ShowGetPropAni(int prop);
    void PropGetAnimationCallback(engine::Node* node);

    // --- broadcasts and activity reminders (CGameSceneBroadcast.cpp) -----------------------------
    virtual void NTF_HuaFeiBroadcast(const char* record, int length);
    void HuaFeiLocalBroadcast();
    void CheckHuaFeiActTime(float dt);
    bool CalculateHuaFeiActTime(long& secondsLeft, int& phase);
    void HuaFeiActTimeRemind(float dt);
    class CResultBBsLayer* broadcastBar();
    void startActivityChecks();
    int getNextReminder() const { return nextReminder_; }
    bool isReminderArmed() const { return reminderArmed_; }

    // --- the side panels: status bar, settings, rule help, sharing (CGameScenePanels.cpp) ------
    static constexpr int kShareZ = 100;
    void PlayRemainTenCardsSound(int) override {}

    // --- the end of a hand and the restart (CGameSceneResult.cpp) ------------------------------
    static constexpr float kResultDelay = 0.5f;
    static constexpr float kResultCloseSeconds = 15;
    static constexpr float kRejoinCloseSeconds = 0.2f;
    static constexpr float kRedealOfflineCheck = 8;
    static constexpr float kResultOfflineCheck = 18;
    static constexpr unsigned kStartedBit = 0x2;  // of a chair's user-status word
    static constexpr unsigned kAutoStartBit = 0x40;
    void NTF_GameWin(const _tagGAME_WIN* record) override;
    void resultCallback(float dt);
    void autoCloseResultCallback(float dt);
    void restartGame(bool showOnly);
    void restartGameEx();
    // The user default holding the user's hands won in a row.
    static std::string streakKey(int userId);
    bool isResultPending() const { return resultPending_; }
    int getGameInProgress() const { return gameInProgress_; }

    // --- the turn clock, time-outs and trusteeship (CGameSceneClock.cpp) ------------------------
    static constexpr int kTrusteeshipZ = 6;
    static constexpr int kRowCards = 25;     // beyond it the hand has two rows
    static constexpr float kTwoRowRise = 49;  // the own clock over a two-row hand
    void GUI_MoveClock(int chair, int seconds) override;
    void GUI_MoveClockWithoutVisible(int chair, int seconds);
    void handleClockStop() override;
    void OPE_HideClock();
    void OPE_GameClockZero(Clock* sender) override;
    void menuTrusteeshipCallback(engine::Ref* sender) override;
    void TgAnimation() override;
    void removeAutoPlay() override;
    void darkTuoguanMenu(bool dark);
    int getTimeoutCount() const { return timeoutCount_; }

    // --- rejoining a running hand (CGameSceneRejoin.cpp) -----------------------------------------
    void OPE_DXXW() override;
    virtual void OPE_UpDateIdentifyDXXW();

    // --- the hand's own operations that the time-outs and the rejoin call, at their smallest
    // (CGameSceneHandParts.cpp) ------------------------------------------------------------------
    _tagGAME_PUBLIC_INFO* GetPublicInfo() override;
    int OPE_ThrowCard() override;
    void OPE_PassCard() override;
    void OPE_UnSelectCard() override;
    bool RUL_IsFriend(int chair);
    void menuBtnBuQiangCallback(engine::Ref* sender);
    void menuBtnDengJiCallback(engine::Ref* sender);
    void OPE_AutoRangWei(int value);
    void OPE_AutoAnBao();
    void OPE_AutoNotGeMing();
    void OPE_ShowDengJiButton(bool show);
    void HideCardsRemainCounts();
    void ResetPlayerMenStatus();
    void hideIdentify();
    void OPE_ShowBanker(int chair, bool show);
    void UpdateGameBaseInfo(bool open, int base);

protected:
    CGameScene();

private:
    using SkGame::updatePlayer;
    void buildTable();
    void setReadyIcon(int tag, bool visible);
    bool isReady(int chair);

    // The end of a hand, the clock and the rejoin (their files).
    using SkGame::restartGame;
    void restartWith(bool automatic, bool showOnly, bool sendStart);
    void scheduleAfresh(void (CGameScene::*callback)(float), float delay);
    void keepStreak(int outcome);
    bool turnClockTo(int chair, int seconds, bool clearPassed);
    void placeClock(Clock* clock, int chair);
    void clearStepped(int chair);
    void answerDengJiByRule();
    void timeOutPlay();
    void rejoinDeclaration(int own, int current, int elapsed);
    void rejoinPlay(int own, int current, int elapsed);
    void sendGameMessage(int id, const void* body, int length);

    CMyNotify* gameNotify_ = nullptr;
    CGameTable* ruleTable_ = nullptr;
    InfoPlane* infoPlane_ = nullptr;
    int dealSoundId_ = -1;
    bool touchLocked_ = false;
    bool resultPending_ = false;
    bool dealRunning_ = false;
    int timeoutCount_ = 0;
    int kickOffSeconds_ = 0;
    int kickOffLeft_ = 0;
    int tickCount_ = 0;
    int lastOwnChatShown_ = 0;
    int remainTenPlayed_[5] = {};
    int gameInProgress_ = 0;
    int buChuCount_ = 0;
    CMyNotify* assistNotify_ = nullptr;
    void* assistRequest_ = nullptr;  // no assist server is known to this system
    int activityCheckPeriod_ = 300;
    int nextReminder_ = 600;
    bool reminderArmed_ = false;
    long lastChatSendTime_ = 0;
    CGameRuleManager* ruleManager_ = nullptr;
    mc::MCClient* client_ = nullptr;
    class CMyRequest* request_ = nullptr;
};
