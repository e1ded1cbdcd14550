/*
 * Declares the table scene that turns server notices into changes of state and picture, and the
 * player's presses into answers to the server. In the bao and ge ming stage, for instance, an NTF_
 * method reads the server's record, writes the outcome into the start record, marks the seat
 * plates, hides the buttons and schedules the next step, while a menu or OPE_Auto method sends the
 * player's own answer. The stages share the start record, the status bits of the game info, the
 * clock and the seat plates, so a notice has to store its result there before it opens the next
 * stage.
 */
#pragma once

#include <string>

#include "game/framework/SkGame.h"
#include "game/rules/HandRecords.h"
#include "game/rules/TableImage.h"
#include "game/table/GameManagerScene.h"
#include "game/table/TableDelegates.h"

// These types appear here only as pointers, so naming them is enough and the header stays free of
// their definitions. A source file that calls through one of them has to include its header
// itself, as CGameSceneBao.cpp does for the rule manager, the seat plates and the game manager.
class CGameInfoEx;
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
        // The offset is the draw index, not the chair. With own chair 3, chair 1 has index (1 - 3
        // + 5) % 5 = 3 and so tag 10044, while the own chair has index 0 and tag 10041.
        kFirstSeatTag = 10041,
        // The five seats use up 10041 to 10045, so this range starts directly behind them. Another
        // seat would run into it, and both bases would have to move apart.
        kFirstReadyTag = 10046,
        kDengJiMenuTag = 10083,
        kQiangDuMenuTag = 10086,
        // The two buttons of this menu carry the next tags, 10090 and 10091, and those of the ge
        // ming menu 10100 and 10101. The wait pictures take 10092, 10093 and 10102, so a new tag
        // in this area must keep clear of all of these.
        kMingBaoMenuTag = 10089,
        kGeMingMenuTag = 10099,
    };
    // Z orders rank only children of the same parent. Among the ones set here the seats (3) lie
    // under the top bar (5), that under the result (100), and the info plane (1003) lies over them
    // all.
    static constexpr int kSeatZ = 3;
    static constexpr int kTopBarZ = 5;
    static constexpr int kInfoPlaneZ = 1003;
    static constexpr int kResultZ = 100;
    static constexpr float kChangeTableSeconds = 15;
    static constexpr float kTipSeconds = 15;
    static constexpr unsigned kReadyBit = 0x2;
    // Chair 3's word is at 20 + 4 x 3 = 32 and that of chair 4, the last one, at 36. The factor is
    // the chair number as the server counts it, not the draw index that the seat tags use.
    static constexpr int kEnterStatusAt = 20;       // + 4 x chair, in the enter information
    static constexpr int kKickOffAt = 1080;          // fewer than four others ready
    static constexpr int kKickOffAllReadyAt = 1084;  // all four others ready
    // The last chair's word is at 1048 + 4 x 4 = 1064 and ends before 1068, so the five words stay
    // clear of the kick-off values at 1080 and 1084.
    static constexpr int kTableStatusAt = 1048;      // + 4 x chair, in the table image

    // The constructor is protected, so code outside the class hierarchy gets a table through the
    // static functions. This one hands back the layer itself, while scene() hands back an engine
    // scene.
    static CGameScene* create();
    static engine::Scene* scene();
    ~CGameScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // --- the rule variant of the room options: bit 3 WeiHai, 4 BieLiu, 5 QingDao, else BieSan
    static CGameRuleManager* makeRuleManager(int roomOptions);
    // The pointer starts out null. The ge ming methods call through it without a test, so a rule
    // manager must be in place before the first declaration notice or ge ming button.
    CGameRuleManager* getRuleManager() const { return ruleManager_; }
    GameManager* getGameManager() const;
    CMyNotify* getNotify() const { return gameNotify_; }
    CGameWinApp* GetGameWinApp() override;
    CSkTable* getTable() override;
    InfoPlane* getInfoPlane() const { return infoPlane_; }
    // Both declaration notices, NTF_MingAn and NTF_MingAn_Bie6, take this lock off once they have
    // a record and a start record. A stage that sets it before the declaration can rely on that,
    // but a notice that returns early leaves the lock as it was.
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
    // A method with a single float parameter fits the scheduler, which hands in the time passed.
    // Such a method can also be called directly with any number when it ignores the value, as
    // NTF_MingAn does with AutoUpdataIdentify(0).
    void sendMsgToServer(float dt);
    void startServerTick();
    // NTF_MingAn_Bie6 calls this once the declaration is settled, just before it restarts the
    // clock for the change to play. A notice that still waits for other chairs returns earlier and
    // leaves the tick alone.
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
    // Five chairs less the own one leave four others at most. That top value is the case which
    // kKickOffAllReadyAt stands for, and a lower count belongs to kKickOffAt.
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
    // The two numbers are not interchangeable: the tag is kFirstSeatTag plus the draw index and
    // names the place on the screen, while the chair is the server's number for the player sitting
    // there.
    void updatePlayer(int seatTag, int chair) override;
    virtual void updatePlayer(int seatTag, int chair, bool showRole);
    // Expects the full tag, so callers add kFirstSeatTag to a draw index. The result can be null,
    // and the identity methods test it for each seat and pass over a missing plate instead of
    // giving up on the others.
    CMyPlayerPlane* seatPanel(int seatTag) const;
    // Takes a draw index from 0 to 4, neither a chair nor a tag. Callers that hold a chair convert
    // it first with RUL_GetDrawIndexByChairNO.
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
    // The range is 10061 to 10065, clear of the ready icons before it and of the menus that begin
    // at 10083.
    static constexpr int kFirstFaceTag = 10061; // + draw index, a face playing at a seat
    static constexpr int kFaceZ = 6;
    static constexpr int kOwnEchoSeconds = 3;   // an own line echoed sooner is not shown again
    void CreateMyChatTip();
    void CreateOneChatTip(int seatTag);
    void QuibchatToTable(const std::string& text, long lastSendTime) override;
    void QuibChatTooQuick() override;
    void onChatFromTable(const char* record, int length) override;
    // The answer has two parts, the return value and the number written through the reference. A
    // caller should go by the return value before it uses the number.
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
    // The record arrives as plain bytes, so the length is what bounds the reading. It has to be
    // compared with the size of the expected structure before any field is used.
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
    // The word class in the return type also declares CResultBBsLayer in the enclosing namespace,
    // which is why it needs no forward declaration above. Removing the word would stop the header
    // from compiling unless one is added.
    class CResultBBsLayer* broadcastBar();
    void startActivityChecks();
    int getNextReminder() const { return nextReminder_; }
    bool isReminderArmed() const { return reminderArmed_; }

    // --- the side panels: status bar, settings, rule help, sharing (CGameScenePanels.cpp) ------
    static constexpr int kShareZ = 100;


    // --- the hand: the start and the deal (CGameSceneHand.cpp) ------------------------------
    CGameInfoEx* getGameInfo();
    // Hands out the record for writing as well as reading: the declaration methods store the
    // identities and the kind of bao in it. It can be null, and they return without doing anything
    // in that case.
    _tagGAME_START_INFO* GetGameStartInfoEx();
    _tagGAME_PUBLIC_INFO* GetPublicInfo() override;
    _tagGAME_PUBLIC_INFO* GetPublicInfoEx();
    void OPE_ResetPublicInfo();
    void OnEnterGameDXXW() override;
    virtual void NTF_GameStart(const _tagGAME_START_INFO* start);
    void OPE_ShowDealCardAnimation();
    void DealCardAnimationCallback(engine::Node* node);
    void beginDeal(float dt);
    void dealCards(float dt);
    void dealDone(engine::Ref* object);
    void afterDeal(float dt);
    void OPE_SendDealOverMsg();
    virtual void StopEffectDeal();
    virtual void StopDealCardAni();
    virtual void NTF_CheckCards(const _tagCHECK_CARD* record);
    virtual void NTF_PlaySound(const char*, int) {}
    // The last link of the declaration stage. The notices schedule it with a delay between 0.5 and
    // 1.2 seconds, so that the announcement or tip has some time on the screen before play begins.
    void GameStartThrow(float dt);
    void OPE_ShowBanker(int chair, bool flag);
    // At the opening of play the flag tells whether the bao was declared openly, worked out from
    // the kind in the start record, and the amount comes from baseAmount().
    void UpdateGameBaseInfo(bool flag, int amount);
    void ShowLaoHuaInTopBase();
    void showRoomTypeLater(float dt);
    virtual void PlayFindBaoZiBG();
    void StopBaoZiStartBackgroundMusic(float dt);
    void StopBaoZiStartBackgroundMusic1(float dt);
    bool isDealRunning() const { return dealRunning_; }
    // The announcements compare the result with 1 to choose the picture ending in _1, and any
    // other value gets the one ending in _0. The plates take the same value for their refresh.
    int chairSex(int chair);
    void playVoice(const char* name, int chair);
    int baseAmount();
    engine::MenuItem* menuButton(int menu, int tag) const;
    void bindHandButtons();

    // --- the exchanges after the deal (CGameSceneExchange.cpp) ------------------------------
    virtual void NTF_DealOverStartBuy3(const _tagBuy3* record);
    void DealBuy3Over(engine::Ref* object);
    void delaySendBuy3OverMsg(float dt);
    virtual void NTF_MengGong(const _tagJinGong* record);
    void DealMenggongOver(engine::Ref* object);
    void delaySendDealMengGongOverMsg(float dt);
    virtual void NTF_KeGong(const _tagJinGong* record);
    void DealKeGongOver(engine::Ref* object);
    void delaySendDealKeGongOverMsg(float dt);

    // --- the call-bao stage (CGameSceneCall.cpp) -----------------------------------------------
    virtual void NTF_CallBao(const _tagCALLBAO* record);
    virtual void NTF_DealOverStartQiangDu(int seconds);
    void NTF_CallBao_EnterDengJi(const _tagCALLBAO* record);
    void NTF_CallBao_AddCardAfterDengJi(const _tagCALLBAO* record);
    void NTF_CallBao_RangWei(const _tagCALLBAO* record);
    void NTF_CallBao_WeiHaiBie6RangWei(const _tagCALLBAO* record);
    void NTF_CallBao_DengJi(const _tagCALLBAO* record);
    void NTF_CallBao_ChongKai(const _tagCALLBAO* record);
    void NTF_CallBao_QiangDu(const _tagCALLBAO* record);
    void menuBtnQiangDuCallback(engine::Ref* sender);
    void menuBtnBuQiangCallback(engine::Ref* sender);
    void menuBtnDengJiCallback(engine::Ref* sender);
    void menuBtnRangWeiCallback(engine::Ref* sender);
    void OPE_AutoRangWei(int value);
    void OPE_ShowDengJiButton(bool show);
    void OPE_ShowQiangDuButton(bool show);
    // The first tag names the menu and the next two its buttons. The bao and ge ming callers pass
    // true for ownTurnOnly and have already turned show into false when the declare stage is not
    // on.
    virtual void OPE_ShowTwoButtonsInCenter(int menu, int left, int right, bool ownTurnOnly,
                                            bool show);
    // The same method shows and takes away a wait picture, with the tag telling which one is
    // meant. Notices call it with show false without first asking whether the picture is up.
    virtual void OPE_ShowWaitAni(int tag, const char* frame, int z, bool show);
    void OPE_ShowWaitDengji(bool show);
    void OPE_ShowWaitShowBaoZi(bool show);
    void AddCardsWhenRangwei(const _tagCALLBAO* record, int card);
    void DelCardsWhenRangwei(const _tagCALLBAO* record, bool withSpecial);
    void DelCardWithID(int id);
    virtual void PlayDengJiSound(int chair);
    void OPE_ShowChuChangAnimation(int chair);
    void ChuChangAnimationCallback(engine::Node* node);
    void OPE_ShowDengJiAnimation(int chair);
    void clearShutOutMarks();
    void ungreyHand();
    void greyForDengJi();

    // --- open or hidden bao, ge ming and the identities (CGameSceneBao.cpp) -------------------
    virtual void SetIdentifyInStartInfoEx(int king, int guard);
    virtual void SetCallFlagInGameStartInfoExMing(int king, int guard);
    virtual void SetCallFlagInGameStartInfoExAn(int king, int guard);
    // Sets marks on the plates but does not redraw them. AutoUpdataIdentify has to follow for the
    // change to be seen, and the notices schedule it one second later.
    virtual void FreshPlayerIdentfy(int king, int guard);
    void AutoUpdataIdentify(float dt);
    void hideIdentify();
    void ResetPlayerMenStatus();
    void OPE_ShowMingAnBaoButton(bool show);
    void OPE_ShowGeMingButton(bool show);
    void OPE_ShowWaitGeMingAndMingAn(bool show);
    void menuBtnMingBaoCallback(engine::Ref* sender);
    void menuBtnAnBaoCallback(engine::Ref* sender);
    void OPE_AutoAnBao();
    void menuBtnGeMingCallback(engine::Ref* sender);
    void menuBtnNotGeMingCallback(engine::Ref* sender);
    void OPE_AutoNotGeMing();
    void OPE_ShowBaoZiAnimation(int chair, int value);
    void OPE_ShowGeMingAnimation(int chair);
    void ShowBaoziYinshengTip();
    void showGeMingTip(int chair);
    virtual void PlayMingBaoSound(int chair);
    virtual void PlayZaoFanSound(int chair, int n);
    // This notice settles the declaration with a single record. The Bie6 one below can come
    // several times, since its waiting outcome reports one chair's answer and leaves the stage
    // open.
    virtual void NTF_MingAn(const _tagBAO_MING_AN* record);
    virtual void NTF_MingAn_Bie6(const _tagBAO_MING_AN* record);
    void setPlateMarks(int chair, bool king, bool guard, bool rebel, bool alone);
    void markRebel(int chair, int kind);
    // Reads the king and the kind of bao from the start record, so
    // SetCallFlagInGameStartInfoExMing or its An twin has to run first. With an older kind the
    // base would be shown for the wrong declaration.
    void openPlayStage();

    // --- throws and passes (CGameScenePlay.cpp) ---------------------------------------------------
    void menuThrowCallback(engine::Ref* sender) override;
    void menuPassCallback(engine::Ref* sender) override;
    void menuHelperCallback(engine::Ref* sender) override;
    void menuReMindCallback(engine::Ref* sender);
    virtual void menuBuChuCallback(engine::Ref* sender);
    int OPE_ThrowCard(const int* ids, int n);
    int OPE_ThrowCard() override;  // the selection
    void OPE_PassCard() override;
    virtual void OPE_BuChuCard();
    bool OPE_CheckSelect(const CardList& cards) override;
    void OPE_CheckSelect() override;
    void OPE_ShowButtons() override;
    void OPE_ClearTable(int drawIndex) override;
    void OPE_UnSelectCard() override;
    void OPE_SortHand();
    void NTF_CardsThrow(_tagCARDS_THROW* record) override;
    void NTF_CardsPass(_tagCARDS_PASS* record) override;
    int judgeNoBiggerPass() override;
    void OPE_AutoPass(float dt);
    bool RUL_IsFriend(int chair);
    bool specialCardsAllowed(const CardList& cards);
    bool acceptsWholeHand();
    void throwWholeHand();
    void showPlace(int drawIndex, int place);
    void revealIfHidden(int chair);

    // --- play-stage sounds, tips and counts (CGameSceneEffects.cpp) ------------------------------
    void prepareCardThrow(const _tagCARDS_THROW* record);
    void playCardTypeEffect(const _tagCARDS_THROW* record);
    virtual void playCardPassEffect(int chair);
    virtual void showPassTip(int chair);
    void showNoBiggerTip() override;
    void showThrowCardsCount(int drawIndex, int count);
    void UpdateOtherCardsCountInUI(int drawIndex, int count);
    void HideCardsRemainCounts();
    void PlayRemainTenCardsSound(int drawIndex) override;
    virtual void OPE_ShowTipsAni(int tag, const char* frame);
    // Gives the place for something shown at a seat, by draw index. The ge ming tip passes 200 as
    // the rise.
    engine::Vec2 seatAnchor(int drawIndex, float ownRise);
    // The pass picture goes with the next throw and with the end of the hand.
    void removePassPicture();

    // --- the end of a hand and the restart (CGameSceneResult.cpp) ------------------------------
    static constexpr float kResultDelay = 0.5f;
    static constexpr float kResultCloseSeconds = 15;
    static constexpr float kRejoinCloseSeconds = 0.2f;
    static constexpr float kRedealOfflineCheck = 8;
    static constexpr float kResultOfflineCheck = 18;
    static constexpr unsigned kStartedBit = 0x2;  // of a chair's user-status word
    // The status word can hold this bit together with kStartedBit, 0x40 + 0x2 = 0x42. Each bit
    // therefore has to be tested with a mask and not by comparing the whole word.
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
    // The limit itself still fits one row: a hand of 25 cards has one row and a hand of 26 has
    // two, and only the second case calls for kTwoRowRise.
    static constexpr int kRowCards = 25;     // beyond it the hand has two rows
    static constexpr float kTwoRowRise = 49;  // the own clock over a two-row hand
    void GUI_MoveClock(int chair, int seconds) override;
    void GUI_MoveClockWithoutVisible(int chair, int seconds);
    void handleClockStop() override;
    void OPE_HideClock();
    // The clock is given this method as a member pointer of SkGame. The call is virtual, so it
    // still ends up here in the override when the time runs out.
    void OPE_GameClockZero(Clock* sender) override;
    void menuTrusteeshipCallback(engine::Ref* sender) override;
    void TgAnimation() override;
    void removeAutoPlay() override;
    void darkTuoguanMenu(bool dark);
    int getTimeoutCount() const { return timeoutCount_; }

    // --- rejoining a running hand (CGameSceneRejoin.cpp) -----------------------------------------
    void OPE_DXXW() override;
    virtual void OPE_UpDateIdentifyDXXW();

protected:
    CGameScene();

private:
    using SkGame::updatePlayer;
    using SkGame::playCardTypeEffect;
    using SkGame::prepareCardThrow;
    using SkGame::showPassTip;
    void buildTable();
    void setReadyIcon(int tag, bool visible);
    bool isReady(int chair);

    // The end of a hand, the clock and the rejoin (their files).
    using SkGame::restartGame;
    void restartWith(bool automatic, bool showOnly, bool sendStart);
    // The parameter type admits the members of this class that take one float and return nothing,
    // such as resultCallback and autoCloseResultCallback.
    void scheduleAfresh(void (CGameScene::*callback)(float), float delay);
    void keepStreak(int outcome);
    bool turnClockTo(int chair, int seconds, bool clearPassed);
    void placeClock(Clock* clock, int chair);
    void clearStepped(int chair);
    void answerDengJiByRule();
    void timeOutPlay();
    void rejoinDeclaration(int own, int current, int elapsed);
    void rejoinPlay(int own, int current, int elapsed);

    // The pointers among these members start as null and the flags as false, so a callback that
    // comes before the table is built finds defined values. Code that uses a pointer early still
    // has to test it.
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
    // One entry for each of the five seats, and the empty braces set them all to zero.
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
    // As with broadcastBar(), the word class declares the type on the spot, so the member compiles
    // without a forward declaration at the top.
    class CMyRequest* request_ = nullptr;
};
