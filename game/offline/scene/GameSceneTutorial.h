#pragma once

#include <memory>

#include "game/offline/GameXsydManager.h"
#include "game/offline/scene/SinglePlayerGame.h"
#include "game/table/TableDelegates.h"

class TeachLayer;

// A scripted demonstration hand of the BieSan (script 1) or BieLiu (script 2) rules: the
// offline table with its views and buttons, but the cards, the other chairs' moves and every
// pause come from the script (CGameXsydManager) instead of the referee and the computer
// players. The teaching overlay (TeachLayer, tag 75) points at what the player is to touch
// next; the player's button, touch or an animation's end moves the script on.
//
// The referee is bound as for any offline table, but no step calls it; whatever it might
// report is dropped (and counted).
//
// Main thread only.
class GameSceneTutorial : public SinglePlayerGame {
public:
    static constexpr int kScriptBieSan = 1;
    static constexpr int kScriptBieLiu = 2;
    enum TutorialTag {
        kResultOkTag = 5,     // in the result plane's menu
        kChangeItemTag = 26,  // in the start menu
        kStartThirdItemTag = 27,
        kDengJiSpriteTag = 63,
        kChuChangTag = 64,
        kWaitSignTag = 10102,  // the wait-for-deng-ji or wait-for-bao sign
        kBaoTipTag = 10103,
        kHiddenBaoTipTag = 10104,
        kNoBiggerTipTag = 10111,
        kGeMingTipTag = 10112,
    };
    static constexpr float kNextStepDelay = 0.1f;
    static constexpr int kOtherTurnSeconds = 15;

    // A new scene holding the tutorial of the script, or null (logged) for another number.
    static engine::Scene* scene(int script);
    static GameSceneTutorial* create(int script);
    // The script of a room's rules: 2 for BieLiu (0x10), none (0) for WeiHai BieLiu (0x8) and
    // QingDao BuBie (0x20), else 1 (BieSan). The offline table's tutorial button opens
    // sceneForRoomOptions, which is null when the room has no tutorial.
    static int scriptForRoomOptions(int options);
    static engine::Scene* sceneForRoomOptions(int options);
    // Lets the offline table's tutorial button open scene(kind).
    static void registerWithOfflineTable();
    ~GameSceneTutorial() override;
    bool init() override;

    // --- the script ------------------------------------------------------------------------
    void TutorialsStep();

    // --- what the scene overrides -------------------------------------------------------------
    void onEnterGameOk() override;
    void menuStartCallback(engine::Ref* sender) override;
    void menuStartCallback(void* sender) override;
    void afterDeal(float dt) override;
    void menuThrowCallback(engine::Ref* sender) override;
    void menuPassCallback(engine::Ref* sender) override;
    void delaySendBuy3OverMsg(float dt) override;
    void menuBtnDengJiCallback(engine::Ref* sender) override;
    const char* exitTipKey() const override { return "G_TUTORIALS_EXIT_TIP"; }
    void onKeyBackClicked() override;
    void onDialogDissmiss(int code) override;
    void OPE_ShowButtons() override;
    bool touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    int OnUpdatePlayerInfo(int userId, const std::string& name, int sex, int extra,
                           int chair) override;
    virtual void OPE_ShowDengJiButton(bool on);
    virtual void OPE_ShowDengJiAnimation(int chair);
    virtual void DengjiAnimationOverCallback();
    virtual void ShowBaoziYinshengTip();
    virtual void ShowBaoziYinshengTipCallback();
    virtual void ShowBaoZiTipCallback();

    // The referee's notices: the tutorial takes none.
    void NTF_GameStart(_tagGAME_START_INFO*) override { dropped(); }
    void NTF_DealOverStartBuy3(_tagBuy3*) override { dropped(); }
    void NTF_MengGong(_tagJinGong*) override { dropped(); }
    void NTF_KeGong(_tagJinGong*) override { dropped(); }
    void NTF_CallBao(_tagCALLBAO*) override { dropped(); }
    void NTF_CallBao_Bie6(_tagCALLBAO*) override { dropped(); }
    void NTF_MingAn(_tagBAO_MING_AN*) override { dropped(); }
    void NTF_MingAn_Bie6(_tagBAO_MING_AN*) override { dropped(); }
    void NTF_CardsThrow(_tagCARDS_THROW*) override { dropped(); }
    void NTF_CardsPass(_tagCARDS_PASS*) override { dropped(); }
    void NTF_GameWin(_tagGAME_WIN_RESULT*) override { dropped(); }

    // --- what a test reads ---------------------------------------------------------------------
    TeachLayer* teachLayer() const;
    CGameXsydManager* script() const { return script_.get(); }
    int scriptNumber() const { return scriptNumber_; }
    bool cardsClickable() const { return cardsClickable_ != 0; }
    // The kind of the last step taken, and whether the script waits for the player.
    int lastKind() const { return lastKind_; }
    bool waitsForPlayer() const { return waitsForPlayer_; }
    int refereeNotices() const { return refereeNotices_; }

private:
    GameSceneTutorial(int script, CGameRuleManager* rules, CGameXsydManager* manager);
    void dropped();
    void showHint(const _tagXSYD_STEP_INFO& step, bool closeSpotlight);
    void perform(int kind, const _tagXSYD_STEP_INFO& step);
    void performCall(int kind, const _tagXSYD_STEP_INFO& step);
    void performPlay(int kind, const _tagXSYD_STEP_INFO& step);
    void goOn(int wait);
    void beginDeal();
    void showTutorialsStartButton();
    void someonethrowcards(const _tagXSYD_STEP_INFO& step);
    void someonepass(int chair, int next, bool newTrick);
    void someonebeimen(int chair, int place);
    void someonethrowover(int chair, int place);
    void baozishowIdentify();
    void showPlaceMark(int chair, int place, const char* sound);
    void spotlightCards(const int* ids, int n);
    void spotlightItem(int menu, int tag);
    void moveClock(int chair, int seconds);
    void showResultPlane();
    int sexOf(int chair) const { return chair > 0 && chair < SK_CHAIRS ? sexes_[chair] : 0; }
    engine::MenuItem* item(int menu, int tag) const;
    void showNode(int tag, bool show);
    // A centred sign or tip by frame name (replacing the one of the tag); null hides it.
    void showSign(int tag, const char* frame, engine::Vec2 at);
    static engine::Vec2 waitSignPlace();

    int scriptNumber_;
    std::unique_ptr<CGameXsydManager> script_;
    TeachLayer* teach_ = nullptr;
    unsigned char cardsClickable_ = 0;
    int lastKind_ = -1;
    bool waitsForPlayer_ = false;
    int refereeNotices_ = 0;
    int sexes_[SK_CHAIRS] = {};
};
