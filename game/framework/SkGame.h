#pragma once

#include <cstdint>
#include <functional>

#include "game/framework/BaseGame.h"
#include "game/framework/CardList.h"
#include "game/framework/ClockTarget.h"
#include "game/rules/CardTypes.h"
#include "platform/engine/MenuItem.h"

class CCardManager;
class CSkTable;
class Clock;
struct _tagGAME_PUBLIC_INFO;
struct _tagGAME_WIN;

// The table layer of the climbing games, between the base layer and the online and offline
// table scenes: the own hand (a card manager, which it owns), the play buttons, the check of
// a selection against the unit on the table, the turn clock and its place, automatic play
// under trusteeship, the kick-off of a player who does not get ready, the card-type
// animations and the table's chair arithmetic. Most game handlers are empty here: the scenes
// fill them in.
//
// Chairs count down the way the game goes: after chair c plays chair (c + n - 1) mod n.
//
// Main thread only.
// The clock target comes first, so that the clock's member callbacks (taken as the target's)
// need no adjustment of the object they are called on.
class SkGame : public ClockTarget, public BaseGame {
public:
    // Children by tag (the derived scenes make the nodes).
    enum SkTag {
        kPlayMenuTag = 20,  // holding 21 throw, 22 hint, 23 pass
        kThrowTag = 21,
        kHintTag = 22,
        kPassTag = 23,
        kClockTag = 24,
        kStartTag = 25,   // in the start layer 28
        kChangeTag = 26,  // in the start layer 28
        kStartLayerTag = 28,
        kTipTag = 35,
        kCardTypeTag = 37,  // the card-type animations (z 2)
        kBombTag = 38,
        kPlaneTag = 39,
    };
    static constexpr int kAnimationZ = 2;
    static constexpr unsigned kPlayStage = 0x100;
    static constexpr unsigned kExchangeStage = 0x10;
    static constexpr float kKickoffSeconds = 120;
    static constexpr float kKickoffLeaveSeconds = 3;
    static constexpr int kHandAreaBytes = 324;
    // The types a selection may be: singles to runs of triples with pairs, bombs and the four
    // jokers (no straight flushes, no super bombs).
    static constexpr unsigned kSelectTypes = 0x81767;

    ~SkGame() override;

    CCardManager* getCardManager() const { return cardManager_; }
    // Takes the hand (its reference) over.
    void setCardManager(CCardManager* manager);
    bool isHandRunning() const { return handRunning_ != 0; }
    void setHandRunning(bool running) { handRunning_ = running ? 1 : 0; }
    unsigned char* getHandArea() { return handArea_; }

    // --- menus ---------------------------------------------------------------------------
    virtual void menuHelperCallback(engine::Ref* sender);
    virtual void menuPassCallback(engine::Ref* sender);
    virtual void menuThrowCallback(engine::Ref*) {}
    virtual void menuStartCallback(engine::Ref*) {}
    virtual void menuChangeCallback(engine::Ref*) {}
    virtual void menuPeiCallback(engine::Ref* sender);
    void menuTrusteeshipCallback(engine::Ref*) override {}
    void opeAutoPass(float dt);

    // --- the table -----------------------------------------------------------------------
    virtual _tagGAME_PUBLIC_INFO* GetPublicInfo() { return nullptr; }
    virtual CSkTable* getTable() = 0;
    int getPlayerTagByChair(int) override { return 0; }
    void updatePlayer(int, int) override {}
    virtual int RUL_GetNextChairNO(int chair);
    virtual int RUL_GetPrevChairNO(int chair);
    virtual int RUL_GetChairNOByDrawIndex(int index);

    // --- the game's notices ----------------------------------------------------------------
    void onEnterGameOk() override;
    void OnEnterGameDXXW() override;
    void OnEnterGameIDLE() override;
    void onUserPosition(const _tagUser_Position* record) override;
    void OnStartSoloTable() override;
    void NTF_PlayerEnter(const _tagSOLO_PLAYER* player) override;
    virtual void NTF_GameWin(const _tagGAME_WIN* record);
    void RSP_GetTableInfoFailed() override;
    void askRandomTableOk() override { cancleKickoff(); }
    void REQ_SendMsgToServer(int id, int length, const void* data, int flag) override;

    // --- buttons and selection ---------------------------------------------------------------
    // True when the cards form a unit that may be played now.
    virtual bool OPE_CheckSelect(const CardList& cards);
    virtual void OPE_CheckSelect() {}
    virtual void OPE_ShowButtons();
    virtual void OPE_HideButtons();
    virtual void OPE_ClearTable(int chair);
    virtual void OPE_UnSelectCard() {}
    virtual int OPE_ThrowCard() { return 0; }
    virtual void OPE_PassCard() {}
    void enableFalseButton();
    void changeEnable(float dt);
    virtual void showNoBiggerTip() {}
    virtual void showPassTip() {}
    void touchEnded(const engine::Touch& touch) override;

    // --- the clock and automatic play -----------------------------------------------------------
    virtual void GUI_MoveClock(int chair, int seconds);
    virtual void OPE_GameClockZero(Clock*) {}
    virtual void opeAutoPlay(Clock* clock);
    void removeAutoPlay() override;
    virtual void stopClock();
    void handleClockStop() override {}
    Clock* getClock() const;

    // --- the kick-off of a player who does not get ready
    // -------------------------------------------
    void startupKickoff();
    void kickoff(float dt);
    void kickoffToRoom(float dt);
    void cancleKickoff();

    // --- card-type animations --------------------------------------------------------------------
    void createFeiJiAni();
    void createBombAni(engine::Vec2 point);
    void createNormalTypeAni(const char* frame, engine::Vec2 point);
    void clearCardTypeAnimation();
    void feijiCallback(engine::Node* node);
    virtual void showCardTypeAnimation() {}
    virtual void playCardTypeEffect() {}
    virtual void removeCache();
    void onExit() override;

    // --- what the scenes fill in
    // ------------------------------------------------------------------
    virtual void OPE_UserPosition(const _tagUser_Position*) {}
    virtual void OPE_DXXW() {}
    virtual void restartGame() {}
    virtual void showWaitArrangeTable() {}
    virtual void hideWaitArrangeTable() {}
    virtual void showStartButton() {}
    virtual void prepareCardThrow() {}
    virtual int judgeNoBiggerPass() { return 0; }

protected:
    SkGame() = default;
    // The unit lying on the table (an empty unit when the next player leads).
    const _tagUNITE_TYPE& standingUnit();
    bool isLeading();
    // The cards' ids into 64 slots (-1 after them); how many were taken.
    static int cardIds(const CardList& cards, int* ids);
    // The hint on a lead: the whole hand when it may be thrown, else the smallest unit when it
    // may; empty when neither.
    CardList leadingHint(const std::function<CardList()>& smallestUnit);
    bool isOwnTurn();
    engine::MenuItem* playButton(int tag) const;
    void refreshPlates();
    void removeTrusteeship();

    CCardManager* cardManager_ = nullptr;  // one reference held
    unsigned autoPlayThreshold_ = 2;
    unsigned autoPlayCount_ = 0;
    unsigned char handArea_[kHandAreaBytes] = {};
    int handRunning_ = 0;
    unsigned planeEffect_ = 0;
};
