#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/framework/SkGame.h"
#include "game/offline/NpcPacing.h"
#include "game/offline/OfflineTableScene.h"
#include "game/table/GameManagerScene.h"
#include "game/table/OfflineExitTable.h"
#include "game/table/TableDelegates.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Scene.h"

class CGameRuleManager;
class CGameTable;
class CMyGameWinApp;
class CMyPlayerPlane;
class GameManager;
class InfoPlane;
class NPC;
namespace engine {
class FiniteTimeAction;
class Sprite;
}  // namespace engine

// The pauses of the offline table, in seconds: each is a one-shot schedule of the scene.
struct OfflineDelays {
    static constexpr float kAfterDeal = 0.2f;       // "DealDone" to the referee's deal-over
    static constexpr float kAfterBuy3 = 2.5f;       // "Buy3Over" to the referee
    static constexpr float kAfterTribute = 3.0f;    // "MengGongOver" / "KeGongOver"
    static constexpr float kResultPlane = 0.5f;     // the result to its plane
    static constexpr float kResultClose = 15.0f;    // the plane closes itself
    static constexpr float kNoBiggerPass = 2.0f;    // nothing beats the table: pass for the player
    static constexpr float kComputerTurn = 1.0f;    // a computer chair moves on its clock's tick
    static constexpr float kIdentityRefresh = 1.0f; // a declaration to the plates' new pictures
    static constexpr float kTableTipChange = 15.0f; // the table tip's next text
    static constexpr float kChatGap = 3.0f;         // the player's chat lines at least this apart
    static constexpr float kLaoHuaShown = 30.0f;    // the soldier card in the top bar
    static constexpr float kBaoZiMusic = 24.5f;     // the guard music's length
    static constexpr float kBaoZiMusicCheck = 0.5f; // then whether it still plays
};

// The table scene of the offline game. The player sits at chair 0, chairs 1 to 4 are computer
// players; the local referee (CJudgement) stands in for the game server. Every action of the
// player goes to the referee, which answers at once through the NTF_ handlers below; the
// scene mirrors each answer in the table state's start and public records, animates it with
// the card manager and paces what comes next: the exchanges' pauses, the computer players'
// decisions (NpcPacing) and their turns (the turn clock's first tick).
//
// One table state serves both sides: the table layer's and the referee's redeal road stop the
// same shared CMyGameWinApp. The scene is the game delegate's current table while it lives
// (TableRegistry) and purges the table state when it goes, unless a newer table (the
// tutorial) has taken the slot meanwhile.
//
// The panels over the table (the result plane, the exit dialog, the chat, settings and
// rule-help panels, the time plane) are each made in one function of the scene
// (SinglePlayerGamePanels.cpp).
//
// Main thread only.
class SinglePlayerGame : public SkGame,
                         public IOfflineTableScene,
                         public GameManagerScene,
                         public OnDialogDismissListener,
                         public OfflineExitTable,
                         public PlaneDelegate,
                         public QuibChatDelegate {
public:
    enum Tag {
        kLogoTag = 47,
        kTopBarTag = 49,
        kTimePlaneTag = 50,
        kChatMenuTag = 51,
        kChatItemTag = 52,
        kBubbleTag0 = 54,  // + draw index
        kTableTipTag = 60,
        kChuChangTag = 62,
        kDengJiFigureTag = 63,
        kDengJiBannerTag = 64,
        kBaoZiFigureTag = 65,
        kGeMingFigureTag = 66,
        kDealAnimationTag = 67,
        kRuleHelpTag = 70,
        kThrowBurstTag = 71,
        kGeMingMarkTag = 73,
        kRoomLogoTag = 77,
        kResultTag = 45,
        kTrusteeshipItemTag = 59,
        kPlaneTag0 = 10041,  // + draw index
        kReadyTag0 = 10046,  // + draw index
        kPassMarkTag0 = 79,  // + chair
        kHintItemTag = 53,
        kBuChuTag = 74,
        kCallMenuTag = 10083,
        kDengJiTag = 10084,
        kRangWeiTag = 10085,
        kBaoMenuTag = 10089,
        kMingBaoTag = 10090,
        kAnBaoTag = 10091,
        kWaitDengJiTag = 10092,
        kWaitBaoZiTag = 10093,
        kWaitBuy3Tag = 10094,
        kWaitTributeTag = 10095,
        kThrowCountPictureTag = 10096,
        kThrowCountNumberTag = 10097,
        kGeMingMenuTag = 10099,
        kGeMingTag = 10100,
        kNoGeMingTag = 10101,
        kWaitGeMingTag = 10102,
        kBaoLuTipTag = 10103,
        kYinShengTipTag = 10104,
        kGeMingSuccessTipTag = 10105,
        kFaceTag0 = 10061,  // + draw index
        kExitDialogTag = 84,
        kDialogMenuTag = 1,  // in the result plane and the exit dialog
        kOkTag = 2,          // in that menu
        kStayTag = 3,        // in the exit dialog's menu
    };
    static constexpr int kResultZ = 100;
    static constexpr int kExitDialogZ = 2015;
    static constexpr int kMenuZ = 3;
    static constexpr int kTopBarZ = 5;
    static constexpr int kInfoPlaneZ = 1003;
    // Room option bits that choose the rules, tested in this order.
    static constexpr int kRoomWeiHaiBieLiu = 0x8;
    static constexpr int kRoomBieLiu = 0x10;
    static constexpr int kRoomQingDao = 0x20;
    // The chat line's text field in the chat record, and the part of a typed line kept.
    static constexpr int kChatLineBytes = 62;

    static engine::Scene* scene();
    static SinglePlayerGame* create();
    ~SinglePlayerGame() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void pause() override;
    void resume() override;

    // --- IOfflineTableScene --------------------------------------------------------------------
    bool IsThisBie3Room() override;
    bool IsThisBie6Room();
    bool IsThisWeiHaiBie6Room();
    int GetHandCount() override;
    void GetRandomNPCName(NpcNames& names, NpcSexes& sexes) override;
    int OnUpdatePlayerInfo(int userId, const std::string& name, int sex, int extra,
                           int chair) override;
    void onEnterGameOk() override;
    void NTF_GameStart(_tagGAME_START_INFO* start) override;
    void NTF_DealOverStartBuy3(_tagBuy3* buy3) override;
    void NTF_MengGong(_tagJinGong* gong) override;
    void NTF_KeGong(_tagJinGong* gong) override;
    void NTF_CallBao(_tagCALLBAO* call) override;
    void NTF_CallBao_Bie6(_tagCALLBAO* call) override;
    void NTF_MingAn(_tagBAO_MING_AN* declaration) override;
    void NTF_MingAn_Bie6(_tagBAO_MING_AN* declaration) override;
    void NTF_CardsThrow(_tagCARDS_THROW* thrown) override;
    void NTF_CardsPass(_tagCARDS_PASS* pass) override;
    void NTF_GameWin(_tagGAME_WIN_RESULT* result) override;
    void GameStop() override;
    void restartGame(bool showStart) override;
    void menuStartCallback(void* sender) override;

    // --- the table layer -------------------------------------------------------------------------
    CGameWinApp* GetGameWinApp() override;
    CSkTable* getTable() override;
    _tagGAME_PUBLIC_INFO* GetPublicInfo() override;
    _tagGAME_START_INFO* GetGameStartInfoEx();
    int getPlayerTagByChair(int chair) override;
    void menuStartCallback(engine::Ref* sender) override;
    void menuThrowCallback(engine::Ref* sender) override;
    void menuPassCallback(engine::Ref* sender) override;
    void menuHelperCallback(engine::Ref* sender) override;
    virtual void menuBuChuCallback(engine::Ref* sender);
    virtual void OPE_BuChuCard();
    void menuQuitCallback(engine::Ref* sender) override;
    void menuSettingCallback(engine::Ref* sender) override;
    virtual void menuHelpButtonCallback(engine::Ref* sender);
    void OPE_HideRuleHelpLayer();
    void onKeyBackClicked() override;
    void darkMenu(bool dark) override;
    void darkTuoguanMenu(bool dark);
    void removeAutoPlay() override;
    bool touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void OPE_CheckSelect() override;
    bool OPE_CheckSelect(const CardList& cards) override;
    void OPE_ShowButtons() override;
    // The shown items of the player's turn in one row: bu chu, pass, hint, throw.
    void layOutPlayButtons();
    void OPE_HideButtons() override;
    int OPE_ThrowCard() override;
    void OPE_PassCard() override;
    void OPE_GameClockZero(Clock* clock) override;
    void GUI_MoveClock(int chair, int seconds) override;
    void GUI_MoveClockWithoutVisible(int chair, int seconds);
    void OPE_HideClock();
    void showStartButton() override;
    int judgeNoBiggerPass() override;
    void opeAutoPlay(Clock* clock) override;
    void menuTrusteeshipCallback(engine::Ref* sender) override;
    bool RUL_IsFriend(int chair);
    // The answer of a throw whose cards form no unit the player may throw now.
    static constexpr int kNoUnit = 10100;

    // --- the player's call and declaration buttons --------------------------------------------
    // A choice of two around the clock, on the player's turn only or on any.
    virtual void OPE_ShowTwoButtonsInCenter(int menuTag, int leftTag, int rightTag, bool ownTurnOnly,
                                            bool show);
    virtual void OPE_ShowDengJiButton(bool show);
    // The start record's role words as the king and guard make them (guard -1: hidden).
    virtual void SetIdentifyInStartInfoEx(int king, int guard);
    virtual void SetCallFlagInGameStartInfoExMing(int king, int guard);
    virtual void SetCallFlagInGameStartInfoExAn(int king, int guard);
    // Deng ji names the selected cards (at most four, in hand order) as the guard's.
    virtual void menuBtnDengJiCallback(engine::Ref* sender);
    virtual void menuBtnRangWeiCallback(engine::Ref* sender);
    void OPE_AutoRangWei(int argument);
    virtual void menuBaoCallback(engine::Ref* sender);
    virtual void menuGeMingCallback(engine::Ref* sender);
    // A table dialog closed: 0 or 1 the result (next hand), 2 the result (wait for start),
    // 3 the rule-help layer's tutorial button.
    void onDialogDissmiss(int code) override;
    void menuExitButtonCallback(engine::Ref* sender) override;
    void menuContinueButtonCallback(engine::Ref* sender) override;
    // The key of the exit dialog's text.
    virtual const char* exitTipKey() const { return "G_SINGLEGAME_EXIT_TIP"; }
    virtual void OPE_ShowDealCardAnimation();
    void beginDeal(float dt);
    virtual void afterDeal(float dt);
    virtual void delaySendBuy3OverMsg(float dt);

    // --- views: plates, tips, animations (SinglePlayerGameViews.cpp) ------------------------------
    void createBase() override;
    void createMenu() override;
    virtual void createButton();
    virtual void createStart();
    void createChatTip() override {}  // the bubbles come with the plates
    void CreateTopBase();
    virtual void createCurrentTime();
    virtual void createPlayer();
    virtual void createStartIcon();
    virtual void createOneStartIcon(int plateTag);
    void createInfoPlane();
    void OPE_HideInfoPlane();
    void planeDidTouched(int tag) override;
    // A tap on a plate opens the information plane beside it; a second tap closes it.
    bool testClickPlayer(const engine::Touch& touch);
    CMyPlayerPlane* plate(int drawIndex) const;
    virtual void showPassTip(int chair);
    void hidePassTip(int chair);
    void CreateUpTableTip();
    void ChangeTableTips(float dt);
    void OPE_ShowUpTableTip(bool show);
    std::string GetTableTipGuizeAnshi();
    std::string GetTableTipYinDaoTiaoKan();
    virtual void OPE_ShowWaitAni(int tag, const char* frame, int z, bool show);
    void OPE_ShowWaitDengji(bool show);
    void OPE_ShowWaitShowBaoZi(bool show);
    void OPE_ShowWaitGeMingAndMingAn(bool show);
    void showDealBuyThreeTip(bool show);
    void showDealTributeTip(bool show);
    virtual void OPE_ShowTipsAni(int tag, const char* frame);
    void showBaoziBaoluTip();
    virtual void ShowBaoziYinshengTip();
    void showGeMingSuccessTip();
    void showGeMingTip(int chair);
    void showNoBiggerTip() override;
    void OPE_ShowChuChangAnimation(int chair);
    virtual void OPE_ShowDengJiAnimation(int chair);
    void OPE_ShowGeMingAnimation(int chair);
    void OPE_ShowBaoZiAnimation(int chair, int kind);
    virtual void ShowBaoZiTipCallback(engine::Node* node, void* data);
    void showThrowCardsCount(int drawIndex, int count);
    void UpdateOtherCardsCountInUI(int drawIndex, int count);
    void ShowRoomTypeInTopBase();
    void ShowLaoHuaInTopBase();
    void UpdateGameBaseInfo(bool open, int base);
    void OPE_SmokeIn(int drawIndex);
    void AutoUpdataIdentify(float dt);
    // The identity pictures the tutorial shows on the plates.
    virtual void hideIdentify();
    // The plate of the chair shows the role of the identity, once for each change.
    void showPlateIdentity(int chair, int identity);

    // --- voices and chat (SinglePlayerGameChat.cpp) -------------------------------------------
    virtual void playCardPassEffect(int chair);
    virtual void PlayDengJiSound(int chair);
    virtual void PlayMingBaoSound(int chair);
    void PlayRemainTenCardsSound(int drawIndex) override;
    virtual void PlayZaoFanSound(int chair, int kind);
    virtual void PlayFindBaoZiBG();
    virtual void NTF_PlayerOffline(int) {}
    void PlayQuickChatEffect(int userId, int index);
    virtual void CreateMyChatTip();
    virtual void CreateOneChatTip(int plateTag);
    void CreateSkillMenu();
    void menuMyChatCallback(engine::Ref* sender);
    void QuibchatToTable(const std::string& text, long style) override;
    void QuibChatTooQuick() override;
    void chatToTable(const char* text) override;
    void onChatFromTable(const char* record, int length) override;
    // The face's index among the chat plane's twelve faces, when the text is one's code.
    static bool IsFaceMsg(const std::string& text, int& index);
    bool IsQuickChat(const std::string& gbk, int userId, int& index);
    void OPE_ShowFaceMsg(int userId, int face);
    long getChatStyle() const { return chatStyle_; }

    // --- what a test or the bot reads ------------------------------------------------------------
    GameManager* getGameManager() const;
    // Whether the scene waits for a decision of the player (buttons shown).
    bool isWaitingForPlayer() const { return playerDue_; }
    int handsPlayed() const { return handsPlayed_; }
    // The player's model: chair 0's hand as the referee sees it and the computer player's
    // choice for it (the bot's decisions).
    NPC* playerModel() const { return self_.get(); }
    // Whether the player's model would take the throne in the call step now due.
    bool playerWouldTakeThrone() const { return wouldTakeThrone_; }
    // The item of a shown menu of the scene when it is visible and enabled, else null.
    engine::MenuItem* shownItem(int menu, int tag) const;
    // Presses the result plane's OK; false when no plane is shown.
    bool pressResultOk();
    bool releasesSheets() const { return releaseSheets_; }
    // Chooses rules for the room options (0x8 first).
    static CGameRuleManager* rulesForOptions(int options);

protected:
    SinglePlayerGame();
    // A table on the given rules (taken over) in place of the room's: the tutorial's hook.
    explicit SinglePlayerGame(CGameRuleManager* rules);
    void clearPassMarks();

private:
    engine::Menu* twoButtons(int menuTag, int leftTag, const char* left, int rightTag,
                             const char* right, void (SinglePlayerGame::*leftCallback)(engine::Ref*),
                             void (SinglePlayerGame::*rightCallback)(engine::Ref*));
    void showMenu(int tag, bool show);
    float buttonsY() const;
    void refreshPlate(int chair);
    void markPlate(int chair, int identity);
    void markPlates();
    void mirrorTable();
    void onCallStep(_tagCALLBAO& call);
    void scheduleDeclarations(int guard, int king);
    void declare(int menuTag, bool geMing, int answer);
    void onDeclared(const _tagBAO_MING_AN& declaration);
    void startThrow(int outcome);
    void startTurn();
    void playObviousMove(bool throwWhole);
    void playerTimedOut();
    bool specialCardsAllowed(const CardList& cards);
    void prepareThrow(const _tagCARDS_THROW& thrown, int previous);
    void finished(int chair, int place, const _tagUNITE_TYPE* last);
    void revealGuard(const _tagUNITE_TYPE& unit);
    void resultCallback();
    void dealStep(float dt);
    void dealDone();
    void stopDealSound();
    void runTribute(const _tagJinGong& gong, const char* notification,
                    std::function<void()> report);
    void offerAgain();
    void playerSeatsAndRecords();
    void leaveTable();
    void later(const std::string& key, float delay, std::function<void()> action);
    int sexOf(int chair) const;
    void playVoice(const std::string& key, int chair);
    void checkBaoZiMusic();
    engine::Node* topItem(int tag) const;
    struct Figure {
        const char* man;
        const char* woman;
    };
    engine::Sprite* showFigure(int chair, int tag, const Figure& figures, float rise,
                               engine::FiniteTimeAction* then);
    // The panels over the table (SinglePlayerGamePanels.cpp).
    void showResultPlane(bool watched);
    void showExitDialog();
    void openRuleHelpLayer();
    void openSettingsPlane();
    void openChatPlane(int role);
    void addTimePlane();
    bool openTutorial(int kind);

    std::unique_ptr<CGameRuleManager> rules_;
    std::unique_ptr<CGameTable> checkTable_;
    std::unique_ptr<NPC> self_;
    InfoPlane* infoPlane_ = nullptr;  // a child
    NpcPacing pacing_;
    NpcNames names_{};
    NpcSexes sexes_{};
    int sexes0_ = 0;  // the player's
    bool noTouch_ = false;
    bool dealing_ = false;
    bool playerDue_ = false;
    bool wouldTakeThrone_ = false;
    bool releaseSheets_ = true;
    bool guardRevealed_ = false;
    int dealSound_ = -1;
    int handsPlayed_ = 0;
    int timeOuts_ = 0;
    int buChuCount_ = 0;
    int lastChatTime_ = 0;
    long chatStyle_ = 0;
    bool remainTen_[5] = {};
    int shownIdentity_[5] = {};  // the identity each plate shows
    std::unique_ptr<_tagGAME_WIN_RESULT> result_;
};
