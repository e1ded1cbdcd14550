// The play: turns, throws, passes, the turn clock, touches and the result.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/framework/CCard.h"
#include "game/framework/Clock.h"
#include "game/framework/GameAudio.h"
#include "game/framework/MyGameWinApp.h"
#include "game/offline/Judgement.h"
#include "game/offline/NPC.h"
#include "game/offline/scene/SinglePlayerGame.h"
#include "game/rules/GameTable.h"
#include "game/rules/Qop.h"
#include "game/table/CMyMenuItemSprite.h"
#include "game/table/GameManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Menu.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;
using engine::VisibleRect;

namespace {

constexpr int kTurnSeconds = 30;

// The selection read as a unit of the referee's table: what it would take from chair 0.
bool readSelection(const CardList& cards, const _tagGAME_PUBLIC_INFO& pub, _tagUNITE_TYPE& unit) {
    CGameTable* table = CJudgement::GetInstance()->GetTable();
    if (!table || cards.empty() || cards.size() > SK_HAND_SLOTS) return false;
    int ids[SK_HAND_SLOTS];
    QopInitChairCards(ids, SK_HAND_SLOTS);
    int n = 0;
    for (CCard* card : cards) ids[n++] = card->getId();
    const bool leading = pub.standingChair == -1;
    _tagCARD_UNITE candidates = {};
    if (!table->GetUniteDetails(0, ids, SK_HAND_SLOTS, candidates, leading ? 1 : 0,
                                UNITE_TYPE_COUPLE)) {
        return false;
    }
    if (leading) table->GetBestUnitType(candidates);
    unit = candidates.unites[0];
    if (!leading && !table->CompareCards(pub.unite, unit)) return false;
    return unit.count == n;
}

}  // namespace

// --- the turn ---------------------------------------------------------------------------------

// The chair to act gets the clock: the player the buttons (no countdown offline), a computer
// chair moves on the clock's first tick.
void SinglePlayerGame::startTurn() {
    mirrorTable();
    CJudgement* judge = CJudgement::GetInstance();
    if (!judge->GetTable() || !(GetGameStartInfoEx()->status & SK_STATUS_THROW)) return;
    const int chair = judge->GetTable()->GetCurrentChair();
    // The chair acts anew: its last throw or pass leaves the table.
    showPassMark(chair, false);
    getGameManager()->clearThrowCards(RUL_GetDrawIndexByChairNO(chair));
    GUI_MoveClock(chair, kTurnSeconds);
    if (chair == 0) {
        playerDue_ = true;
        OPE_ShowButtons();
        judgeNoBiggerPass();
    }
}

void SinglePlayerGame::GUI_MoveClock(int chair, int seconds) {
    if (chair < 0 || chair >= SK_CHAIRS) return;  // a chair outside the table would never end
    CMyGameWinApp::sharedGpGameWinApp()->GetGameInfo()->SetCurrentChairNO(chair);
    Clock* clock = getClock();
    if (!clock) return;
    if (seconds >= 0) {
        using Callback = ClockTarget::Callback;
        const Callback timeout = static_cast<Callback>(&SinglePlayerGame::OPE_GameClockZero);
        const Callback tick =
            chair == 0 ? nullptr : static_cast<Callback>(&SinglePlayerGame::computerTick);
        clock->start(seconds, static_cast<ClockTarget*>(this), timeout, tick);
    }
    // By draw index: the player's beside the buttons, the others beside their plates.
    static const Vec2 kClockSpots[5] = {{240, 300}, {200, 400}, {440, 600}, {840, 600}, {1080, 400}};
    clock->setAnchorPoint(Vec2(0.5f, 0.5f));
    clock->setPosition(kClockSpots[RUL_GetDrawIndexByChairNO(chair)]);
    clock->setVisible(true);
}

void SinglePlayerGame::computerTick(Clock* clock) {
    if (clock) clock->stop(false);
    CJudgement* judge = CJudgement::GetInstance();
    if (!judge->GetTable() || judge->GetTable()->GetCurrentChair() == 0) return;
    judge->OnNPCThrowCards();
}

void SinglePlayerGame::OPE_GameClockZero(Clock*) {
    // The player's own turn has no countdown offline; a computer chair moved on its tick.
}

void SinglePlayerGame::OPE_ShowButtons() {
    showMenu(kPlayMenuTag, true);
    auto* menu = getChildByTag(kPlayMenuTag);
    auto* pass = static_cast<engine::MenuItem*>(menu->getChildByTag(kPassTag));
    pass->setEnabled(GetPublicInfo()->standingChair != -1);
    OPE_CheckSelect();
}

void SinglePlayerGame::OPE_HideButtons() {
    showMenu(kPlayMenuTag, false);
    if (Clock* clock = getClock()) clock->setVisible(false);
}

bool SinglePlayerGame::OPE_CheckSelect(const CardList& cards) {
    _tagUNITE_TYPE unit{};
    return readSelection(cards, *GetPublicInfo(), unit);
}

void SinglePlayerGame::OPE_CheckSelect() {
    engine::Node* menu = getChildByTag(kPlayMenuTag);
    if (!menu) return;
    auto* throwItem = static_cast<engine::MenuItem*>(menu->getChildByTag(kThrowTag));
    throwItem->setEnabled(playerDue_ && OPE_CheckSelect(getCardManager()->getSelectedCards()));
}

int SinglePlayerGame::judgeNoBiggerPass() {
    const _tagGAME_PUBLIC_INFO* pub = GetPublicInfo();
    if (pub->standingChair == -1 || !getCardManager()->havenoBigger(pub->unite)) return 0;
    later("no-bigger-pass", OfflineDelays::kNoBiggerPass, [this] {
        if (playerDue_ && GetPublicInfo()->standingChair != -1) OPE_PassCard();
    });
    return 1;
}

void SinglePlayerGame::menuThrowCallback(engine::Ref*) {
    removeAutoPlay();
    OPE_ThrowCard();
}

void SinglePlayerGame::menuPassCallback(engine::Ref*) {
    removeAutoPlay();
    OPE_PassCard();
}

void SinglePlayerGame::menuHelperCallback(engine::Ref*) {
    removeAutoPlay();
    CardList hint = getGameManager()->OnMyReMindEx(GetPublicInfo()->unite);
    if (hint.empty() && GetPublicInfo()->standingChair == -1) {
        hint = getGameManager()->opeSeclectMinUnite();
    }
    if (!hint.empty()) getGameManager()->selectAICardsEx(hint);
    OPE_CheckSelect();
}

int SinglePlayerGame::OPE_ThrowCard() {
    if (!playerDue_) return 0;
    _tagCARDS_THROW thrown;
    std::memset(&thrown, 0, sizeof(thrown));
    if (!readSelection(getCardManager()->getSelectedCards(), *GetPublicInfo(), thrown.unite)) {
        return 0;
    }
    CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
    thrown.userId = app->GetUserID();
    thrown.roomId = app->GetRoomID();
    thrown.tableNo = app->GetTableNO();
    thrown.chair = 0;
    thrown.nextChair = SK_NextChair(0);
    playerDue_ = false;
    OPE_HideButtons();
    timeOuts_ = 0;
    const int accepted = CJudgement::GetInstance()->OnThrowCards(thrown);
    if (!accepted) offerAgain();
    return accepted;
}

void SinglePlayerGame::OPE_PassCard() {
    if (!playerDue_ || GetPublicInfo()->standingChair == -1) return;
    _tagCARDS_PASS pass;
    std::memset(&pass, 0, sizeof(pass));
    pass.chair = 0;
    pass.nextChair = SK_NextChair(0);
    playerDue_ = false;
    OPE_HideButtons();
    getGameManager()->OPE_UnSelectCards();
    if (!CJudgement::GetInstance()->OnPassCards(pass)) offerAgain();
}

void SinglePlayerGame::NTF_CardsThrow(_tagCARDS_THROW* thrown) {
    if (thrown->chair < 0 || thrown->chair >= SK_CHAIRS) return;
    const int standing = GetPublicInfo()->standingChair;
    GameManager* manager = getGameManager();
    const int seat = RUL_GetDrawIndexByChairNO(thrown->chair);
    const int count = std::clamp(thrown->unite.count, 0, SK_HAND_SLOTS);
    if (thrown->chair == 0) {
        self_->RemoveCardsFromHand(thrown->unite.cards, count);
        manager->removeThrowCards(thrown->unite.cards, count);
    }
    // A throw that shuts out the player takes its last card at the table and from the hand.
    if (thrown->shutOut && standing == 0) {
        int cards[SK_HAND_SLOTS];
        const int left = self_->GetHandCards(cards);
        self_->RemoveCardsFromHand(cards, left);
        manager->removeThrowCards(cards, left);
    }
    manager->clearThrowCards(seat);
    manager->createThrowCards(seat, thrown->unite);
    if (thrown->chair != 0) {
        manager->updateOtherCardsCount(
            seat, CJudgement::GetInstance()->GetHandCardsCount(thrown->chair));
    }
    if (thrown->place) manager->OPE_ShowWinPlace(seat, thrown->place);
    clearPassMarks();
    const int sex = thrown->chair == 0 ? 0 : sexes_[thrown->chair - 1];
    GameAudio::shareGameAudio()->playEffect(thrown->unite, sex, GetGameStartInfoEx()->soldierCard,
                                            false);
    startTurn();
}

void SinglePlayerGame::NTF_CardsPass(_tagCARDS_PASS* pass) {
    if (pass->chair < 0 || pass->chair >= SK_CHAIRS) return;
    getGameManager()->clearThrowCards(RUL_GetDrawIndexByChairNO(pass->chair));
    showPassMark(pass->chair, true);
    if (pass->roundOver) {
        clearPassMarks();
        for (int seat = 0; seat < SK_CHAIRS; ++seat) getGameManager()->clearThrowCards(seat);
    }
    startTurn();
}

void SinglePlayerGame::showPassMark(int chair, bool show) {
    if (chair < 0 || chair >= SK_CHAIRS) return;
    showMenu(kPassMarkTag0 + RUL_GetDrawIndexByChairNO(chair), show);
}

void SinglePlayerGame::clearPassMarks() {
    for (int chair = 0; chair < SK_CHAIRS; ++chair) showMenu(kPassMarkTag0 + chair, false);
}

// --- touches ----------------------------------------------------------------------------------

bool SinglePlayerGame::touchBegan(const engine::Touch& touch) {
    if (noTouch_) return false;
    getCardManager()->testBeganMask(touch);
    return true;
}

void SinglePlayerGame::touchMoved(const engine::Touch& touch) {
    if (!noTouch_) getCardManager()->testTouchMoved(touch, false);
}

void SinglePlayerGame::touchEnded(const engine::Touch& touch) {
    if (noTouch_) return;
    removeAutoPlay();
    GameManager* manager = getGameManager();
    const _tagGAME_PUBLIC_INFO* pub = GetPublicInfo();
    CardList chosen;
    if (playerDue_ && (GetGameStartInfoEx()->status & SK_STATUS_THROW)) {
        chosen = pub->standingChair == -1 ? manager->opeSelectFirstCards(touch)
                                          : manager->opeTouchEnded(pub->unite, touch);
    }
    if (!chosen.empty()) {
        manager->selectAICardsEx(chosen);
    } else {
        manager->testClickCard(touch, pub->unite);
    }
    manager->clearTouchMoved();
    OPE_CheckSelect();
}

void SinglePlayerGame::PlayRemainTenCardsSound(int seat) {
    if (seat < 0 || seat >= SK_CHAIRS || remainTen_[seat]) return;
    remainTen_[seat] = true;
    const int chair = RUL_GetChairNOByDrawIndex(seat);
    const int sex = chair <= 0 ? 0 : sexes_[chair - 1];
    GameAudio::shareGameAudio()->playEffect("Snd_RemainTen", sex, false);
}

// --- the result -------------------------------------------------------------------------------

// The framework's end of hand takes the result once; the plane follows half a second later.
void SinglePlayerGame::NTF_GameWin(_tagGAME_WIN_RESULT* result) {
    *result_ = *result;
    mirrorTable();
    playerDue_ = false;
    stopClock();
    OPE_HideButtons();
    ++handsPlayed_;
    CMyGameWinApp::sharedGpGameWinApp()->GameStop();
    SkGame::NTF_GameWin(&result->gameWin);
    static const char* const kOutcomes[][2] = {{"event_singlegame_win", "Snd_win"},
                                               {"event_singlegame_lose", "Snd_loss"},
                                               {"event_singlegame_ping", "Snd_ping"}};
    const int outcome = rules_->GetPlayerWinOrLose(0, result);
    if (outcome >= 0 && outcome <= 2) {
        platform::log("%s", kOutcomes[outcome][0]);
        GameAudio::shareGameAudio()->playEffect(kOutcomes[outcome][1], GameAudio::kNoVoiceFolder,
                                                false);
    }
    later("result", OfflineDelays::kResultPlane, [this] { showResult(); });
}

void SinglePlayerGame::showResult() {
    std::string text;
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        const std::string name = chair == 0 ? "我" : names_[chair - 1];
        char line[160];
        std::snprintf(line, sizeof line, "%s    第%d名    %+d\n", name.c_str(),
                      result_->places[chair], result_->gameWin.points[chair]);
        text += line;
    }
    resultText_ = text;
    auto* plane = engine::LayerColor::create(engine::Color4B(20, 30, 50, 220), 640, 420);
    plane->setPosition(VisibleRect::center() - Vec2(320, 210));
    auto* label = engine::Label::create(text, "Arial", 30);
    label->setPosition(Vec2(320, 250));
    plane->addChild(label);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    auto* ok = CMyMenuItemSprite::create("btn_exit_sure.png",
                                         [this](engine::Ref*) { onDialogDissmiss(0); });
    ok->setPosition(Vec2(320, 60));
    menu->addChild(ok, 0, kOkTag);
    plane->addChild(menu, 0, kDialogMenuTag);
    addChild(plane, kResultZ, kResultTag);
    later("result-close", OfflineDelays::kResultClose, [this] {
        if (getChildByTag(kResultTag)) onDialogDissmiss(0);
    });
}

bool SinglePlayerGame::pressResultOk() {
    engine::Node* plane = getChildByTag(kResultTag);
    engine::Node* menu = plane ? plane->getChildByTag(kDialogMenuTag) : nullptr;
    auto* ok = menu ? static_cast<engine::MenuItem*>(menu->getChildByTag(kOkTag)) : nullptr;
    if (ok) ok->activate();
    return ok != nullptr;
}

engine::MenuItem* SinglePlayerGame::shownItem(int menu, int tag) const {
    engine::Node* parent = getChildByTag(menu);
    if (!parent || !parent->isVisible()) return nullptr;
    auto* item = static_cast<engine::MenuItem*>(parent->getChildByTag(tag));
    return item && item->isVisible() && item->isEnabled() ? item : nullptr;
}
