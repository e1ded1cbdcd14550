#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/framework/SkGame.h"
#include "game/offline/NpcPacing.h"
#include "game/offline/OfflineTableScene.h"
#include "game/table/GameManagerScene.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Scene.h"

class CGameRuleManager;
class CGameTable;
class CMyGameWinApp;
class GameManager;
class NPC;

// The pauses of the offline table, in seconds: each is a one-shot schedule of the scene.
struct OfflineDelays {
    static constexpr float kAfterDeal = 0.2f;       // "DealDone" to the referee's deal-over
    static constexpr float kAfterBuy3 = 2.5f;       // "Buy3Over" to the referee
    static constexpr float kAfterTribute = 3.0f;    // "MengGongOver" / "KeGongOver"
    static constexpr float kResultPlane = 0.5f;     // the result to its plane
    static constexpr float kResultClose = 15.0f;    // the plane closes itself
    static constexpr float kNoBiggerPass = 2.0f;    // nothing beats the table: pass for the player
    static constexpr float kComputerTurn = 1.0f;    // a computer chair moves on its clock's tick
};

// The table scene of the offline game. The player sits at chair 0, chairs 1 to 4 are computer
// players; the local referee (CJudgement) stands in for the game server. Every action of the
// player goes to the referee, which answers at once through the NTF_ handlers below; the
// scene mirrors each answer in the table state's start and public records, animates it with
// the card manager and paces what comes next: the exchanges' pauses, the computer players'
// decisions (NpcPacing) and their turns (the turn clock's first tick).
//
// One table state serves both sides: the table layer's and the referee's redeal road stop the
// same shared CMyGameWinApp.
//
// Main thread only.
class SinglePlayerGame : public SkGame, public IOfflineTableScene, public GameManagerScene {
public:
    enum Tag {
        kLogoTag = 47,
        kTableTipTag = 60,
        kResultTag = 45,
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
        kGeMingMenuTag = 10099,
        kGeMingTag = 10100,
        kNoGeMingTag = 10101,
        kExitDialogTag = 84,
        kDialogMenuTag = 1,  // in the result plane and the exit dialog
        kOkTag = 2,          // in that menu
    };
    static constexpr int kResultZ = 100;
    static constexpr int kExitDialogZ = 2015;
    static constexpr int kMenuZ = 3;
    // Room option bits that choose the rules, tested in this order.
    static constexpr int kRoomWeiHaiBieLiu = 0x8;
    static constexpr int kRoomBieLiu = 0x10;
    static constexpr int kRoomQingDao = 0x20;

    static engine::Scene* scene();
    static SinglePlayerGame* create();
    ~SinglePlayerGame() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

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
    void menuQuitCallback(engine::Ref* sender) override;
    void onKeyBackClicked() override;
    void darkMenu(bool dark) override;
    void PlayRemainTenCardsSound(int seat) override;
    bool touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void OPE_CheckSelect() override;
    bool OPE_CheckSelect(const CardList& cards) override;
    void OPE_ShowButtons() override;
    void OPE_HideButtons() override;
    int OPE_ThrowCard() override;
    void OPE_PassCard() override;
    void OPE_GameClockZero(Clock* clock) override;
    void GUI_MoveClock(int chair, int seconds) override;
    void showStartButton() override;
    int judgeNoBiggerPass() override;

    // --- the player's call and declaration buttons --------------------------------------------
    // The call menu's two items: deng ji (also with no sender) or rang wei, by the item's tag.
    virtual void menuBtnDengJiCallback(engine::Ref* sender);
    virtual void menuBaoCallback(engine::Ref* sender);
    virtual void menuGeMingCallback(engine::Ref* sender);
    // The result plane or the exit dialog closed: 0 continue, 1 leave, 2 close only.
    virtual void onDialogDissmiss(int code);
    virtual void afterDeal(float dt);
    virtual void delaySendBuy3OverMsg(float dt);

    // --- what a test or the bot reads ------------------------------------------------------------
    GameManager* getGameManager() const;
    // Whether the scene waits for a decision of the player (buttons shown).
    bool isWaitingForPlayer() const { return playerDue_; }
    int handsPlayed() const { return handsPlayed_; }
    const std::string& lastResultText() const { return resultText_; }
    // The player's model: chair 0's hand as the referee sees it and the computer player's
    // choice for it (the bot's decisions).
    NPC* playerModel() const { return self_.get(); }
    // The item of a shown menu of the scene when it is visible and enabled, else null.
    engine::MenuItem* shownItem(int menu, int tag) const;
    // Presses the result plane's OK; false when no plane is shown.
    bool pressResultOk();
    // Chooses rules for the room options (0x8 first).
    static CGameRuleManager* rulesForOptions(int options);

protected:
    SinglePlayerGame();
    // A table on the given rules (taken over) in place of the room's: the tutorial's hook.
    explicit SinglePlayerGame(CGameRuleManager* rules);

private:
    void buildTable();
    void buildPlates();
    void buildMenus();
    void buildStart();
    engine::Menu* twoButtons(int menuTag, int leftTag, const char* left, int rightTag,
                             const char* right, void (SinglePlayerGame::*callback)(engine::Ref*));
    void showMenu(int tag, bool show);
    float buttonsY() const;
    void refreshPlate(int chair);
    void mirrorTable();
    void onCallStep(_tagCALLBAO& call);
    void scheduleDeclarations(int guard, int king);
    void declare(int menuTag, bool geMing, int answer);
    void startThrow(int outcome);
    void startTurn();
    void computerTick(Clock* clock);
    void showPassMark(int chair, bool show);
    void clearPassMarks();
    void showResult();
    void dealStep(float dt);
    void dealDone();
    void runTribute(const _tagJinGong& gong, const char* notification,
                    std::function<void()> report);
    void offerAgain();
    void later(const std::string& key, float delay, std::function<void()> action);

    std::unique_ptr<CGameRuleManager> rules_;
    std::unique_ptr<CGameTable> checkTable_;
    std::unique_ptr<NPC> self_;
    NpcPacing pacing_;
    NpcNames names_{};
    NpcSexes sexes_{};
    bool noTouch_ = false;
    bool dealing_ = false;
    bool playerDue_ = false;
    int dealSound_ = -1;
    int handsPlayed_ = 0;
    int timeOuts_ = 0;
    bool remainTen_[5] = {};
    int shownIdentity_[5] = {};  // the identity each plate shows
    std::unique_ptr<_tagGAME_WIN_RESULT> result_;
    std::string resultText_;
};
