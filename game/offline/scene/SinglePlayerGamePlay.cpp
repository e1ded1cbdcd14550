// The play: turns, throws, passes, the turn clock, time-outs, touches and the result.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/session/HallEvents.h"
#include "common/ui/AudioEngine.h"
#include "game/framework/CCard.h"
#include "game/framework/Clock.h"
#include "game/framework/GameAudio.h"
#include "game/framework/MyGameWinApp.h"
#include "game/offline/Judgement.h"
#include "game/offline/NPC.h"
#include "game/offline/scene/SinglePlayerGame.h"
#include "game/rules/CardFunctions.h"
#include "game/rules/GameRuleManager.h"
#include "game/rules/GameTable.h"
#include "game/rules/Qop.h"
#include "game/table/CMyPlayerPlane.h"
#include "game/table/GameManager.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/engine/Animation.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;
using engine::VisibleRect;

namespace {

constexpr int kPlainSound = GameAudio::kNoVoiceFolder;
constexpr int kTurnSeconds = 30;  // a computer chair moves on the first tick
// Indexes run one below the rank: the six is 5 here, and the three that prepareThrow tests for is
// 2.
constexpr int kSixIndex = 5;
constexpr int kBigJokerIndex = 15;

// The selection read as a unit of the referee's table: what it would take from chair 0.
bool readSelection(const CardList& cards, const _tagGAME_PUBLIC_INFO& pub, _tagUNITE_TYPE& unit) {
    CGameTable* table = CJudgement::GetInstance()->GetTable();
    // Refuses what cannot be read: no table yet, nothing selected, or more cards than a hand has
    // slots. The last test also keeps the loop below inside ids.
    if (!table || cards.empty() || cards.size() > SK_HAND_SLOTS) return false;
    int ids[SK_HAND_SLOTS];
    // The whole array goes to the referee's table with its full length, so the slots behind the
    // selected cards need a defined content as well.
    QopInitChairCards(ids, SK_HAND_SLOTS);
    int n = 0;
    for (CCard* card : cards) ids[n++] = card->getId();
    const bool leading = pub.standingChair == -1;
    _tagCARD_UNITE candidates = {};
    if (!table->GetUniteDetails(0, ids, SK_HAND_SLOTS, candidates, leading ? 1 : 0,
                                UNITE_TYPE_COUPLE)) {
        return false;
    }
    // A leader is free in what he throws, so the best reading is sought before the first candidate
    // is taken. A follower's first candidate must instead beat the unit that stands.
    if (leading) table->GetBestUnitType(candidates);
    unit = candidates.unites[0];
    if (!leading && !table->CompareCards(pub.unite, unit)) return false;
    // The unit has to use up the whole selection: five chosen cards of which the unit takes four
    // are refused. By then unit has already been written, so callers may use it only when the
    // result is true.
    return unit.count == n;
}

// Tells whether a unit contains a card that passes the test, which is isCard for one exact id or
// isIndex for a rank. The count is clamped first, so a wrong one cannot lead the loop past the
// unit's slots; an empty unit gives false.
bool holds(const _tagUNITE_TYPE& unit, int (*test)(int id, int arg), int arg) {
    const int n = std::clamp(unit.count, 0, SK_HAND_SLOTS);
    for (int i = 0; i < n; ++i) {
        if (test(unit.cards[i], arg)) return true;
    }
    return false;
}
int isCard(int id, int card) { return id == card; }
// The id is checked before its index is asked for, so an entry that is no card simply does not
// match.
int isIndex(int id, int index) { return SK_IsCardId(id) && SK_GetCardIndexEx(id, 0) == index; }

void play(const char* sound) { GameAudio::shareGameAudio()->playEffect(sound, kPlainSound, false); }

}  // namespace

// --- the turn ---------------------------------------------------------------------------------

// The chair to act gets the clock, running hidden: the player has no countdown offline and
// gets the buttons; a computer chair moves on the clock's first tick.
void SinglePlayerGame::startTurn() {
    mirrorTable();
    CJudgement* judge = CJudgement::GetInstance();
    // Past the throwing stage nothing is started. That lets the throw and pass notices call this
    // without first asking whether the hand goes on.
    if (!judge->GetTable() || !(GetGameStartInfoEx()->status & SK_STATUS_THROW)) return;
    const int chair = judge->GetTable()->GetCurrentChair();
    // The chair acts anew: its last throw or pass leaves the table.
    hidePassTip(chair);
    getGameManager()->clearThrowCards(RUL_GetDrawIndexByChairNO(chair));
    // The player gets -1, which stops the clock. A computer chair gets a running clock whose tick
    // calls opeAutoPlay, and this is what makes it move.
    GUI_MoveClockWithoutVisible(chair, chair == 0 ? -1 : kTurnSeconds);
    // For a computer chair this call takes the player's row away, because the current chair is not
    // 0.
    if (chair != 0) return OPE_ShowButtons();
    // Must precede OPE_ShowButtons, which hides the row for a player who is not due.
    playerDue_ = true;
    OPE_ShowButtons();
}

// The obvious moves are made for the player: the whole hand when it is a valid throw (at once
// after a throw or on a new trick, only selected after a pass), the last card in BieSan.
void SinglePlayerGame::playObviousMove(bool throwWhole) {
    // The order matters: judgeNoBiggerPass is not a plain test but may show a tip and schedule a
    // pass, so it is asked only once the player is known to be due and not in trusteeship.
    if (!playerDue_ || isTrusteeship() || judgeNoBiggerPass()) return;
    GameManager* manager = getGameManager();
    const CardList hand(manager->getHand().begin(), manager->getHand().end());
    const bool leading = GetPublicInfo()->standingChair == -1;
    // The single card is not tested beforehand. If it does not beat the standing throw,
    // OPE_ThrowCard returns kNoUnit before it clears playerDue_, and the player can still pass.
    if (!leading && !throwWhole && rules_->CanAutoThrowTheLastCard() && hand.size() == 1) {
        manager->selectAICardsEx(hand);
        OPE_CheckSelect();
        OPE_ThrowCard();
        return;
    }
    if (hand.empty() || !OPE_CheckSelect(hand)) return;
    manager->selectAICardsEx(hand);
    OPE_CheckSelect();
    // NTF_CardsThrow passes true and NTF_CardsPass passes its round-over flag. After a pass within
    // a round the hand is therefore left selected, and the player decides whether to throw it.
    if (throwWhole) OPE_ThrowCard();
}

void SinglePlayerGame::GUI_MoveClock(int chair, int seconds) {
    if (chair < 0 || chair >= SK_CHAIRS) return;  // a chair outside the table would never end
    CMyGameWinApp::sharedGpGameWinApp()->GetGameInfo()->SetCurrentChairNO(chair);
    Clock* clock = getClock();
    if (!clock) return;
    // A negative time means no countdown: the clock is stopped but still placed and shown below,
    // unless the caller hides it.
    if (seconds < 0) {
        clock->stop(false);
    } else {
        using Callback = ClockTarget::Callback;
        const Callback timeout = static_cast<Callback>(&SinglePlayerGame::OPE_GameClockZero);
        // A computer chair's tick is wanted only while throwing; in the call stage its move comes
        // from the pause scheduled in onCallStep. The player's clock ticks only under trusteeship.
        const bool ticks = (chair == 0 && isTrusteeship()) ||
                           (chair != 0 && (GetGameStartInfoEx()->status & SK_STATUS_THROW));
        const Callback tick = ticks ? static_cast<Callback>(&SinglePlayerGame::opeAutoPlay) : nullptr;
        clock->start(seconds, static_cast<ClockTarget*>(this), timeout, tick);
    }
    // Beside the seat's plate while a hand runs; above the start button else.
    const engine::Size size = clock->getContentSize();
    const int index = RUL_GetDrawIndexByChairNO(chair);
    CMyPlayerPlane* seat = plate(index);
    if (!GetGameWinApp()->IsGameRunning() || !seat) {
        clock->setAnchorPoint(Vec2(0.5f, 0.5f));
        clock->setPosition(VisibleRect::center().x, buttonsY());
    } else if (index == 0) {
        clock->setAnchorPoint(Vec2(0.5f, 0.5f));
        clock->setPosition(VisibleRect::center().x, buttonsY());
    } else {
        const Vec2 at = seat->getPosition();
        const engine::Size plateSize = seat->getContentSize();
        const float y = at.y + plateSize.height / 2 - 25;
        // Draw indexes 1 and 2 have the clock to the right of the plate, the higher ones to the
        // left, and the anchor changes with the side. A plate at x 20 and 100 wide puts the
        // clock's left edge at 200; one at x 900 puts its right edge at 820.
        const bool left = index <= 2;
        clock->setAnchorPoint(Vec2(left ? 0 : 1, 0.5f));
        clock->setPosition(left ? at.x + plateSize.width + 80 : at.x - 80, y);
    }
    (void)size;
    clock->setVisible(true);
}

void SinglePlayerGame::GUI_MoveClockWithoutVisible(int chair, int seconds) {
    GUI_MoveClock(chair, seconds);
    // Hidden afterwards, because GUI_MoveClock ends by making the clock visible.
    if (Clock* clock = getClock()) clock->setVisible(false);
}

void SinglePlayerGame::OPE_HideClock() {
    if (Clock* clock = getClock()) {
        clock->stop(false);
        clock->setVisible(false);
    }
}

// A computer chair moves on its clock's first tick, whatever its thinking time.
void SinglePlayerGame::opeAutoPlay(Clock*) {
    CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
    if (app->IsLookOn() || !app->IsGameRunning() || GetGameStartInfoEx()->currentChair == 0) return;
    // With a threshold of 1 the first tick raises the count to 1 and passes. A threshold of 3
    // would let two ticks go by.
    if (++autoPlayCount_ < autoPlayThreshold_) return;
    autoPlayCount_ = 0;
    OPE_GameClockZero(getClock());
}

// The clock ran out: a computer chair's move, or the player's turn decided for him.
void SinglePlayerGame::OPE_GameClockZero(Clock* clock) {
    // Stopped first, so the same clock does not run on while the move it led to is carried out.
    if (clock) clock->stop(false);
    if (GetGameWinApp()->IsLookOn()) return;
    const _tagGAME_START_INFO* start = GetGameStartInfoEx();
    const bool own = start->currentChair == 0;
    // The yield button must be shown and enabled, which tells that the player really has the
    // choice before him. The rules then decide whether silence means calling or yielding.
    if ((start->status & SK_STATUS_CALL) && own && shownItem(kCallMenuTag, kRangWeiTag)) {
        return rules_->IsGameClockZeroDengJiFirst() ? menuBtnDengJiCallback(nullptr)
                                                    : OPE_AutoRangWei(0);
    }
    if ((start->status & SK_STATUS_DECLARE) && own) {
        // A player who does not answer ming or an is taken to have declared hidden, which is
        // answer 2.
        if (shownItem(kBaoMenuTag, kAnBaoTag)) declare(kBaoMenuTag, false, 2);
        if (rules_->IsSupportGeMing() && shownItem(kGeMingMenuTag, kGeMingTag)) {
            playerDue_ = false;  // the referee goes on without the answer
            showMenu(kGeMingMenuTag, false);
            OPE_HideClock();
        }
        return;
    }
    if (!(start->status & SK_STATUS_THROW)) return;
    CJudgement* judge = CJudgement::GetInstance();
    if (!own) {
        // The start record named the current chair above; the referee's own table is asked as
        // well, so that a computer move is not made when the table already has the player to act.
        if (judge->GetTable() && judge->GetTable()->GetCurrentChair() != 0) judge->OnNPCThrowCards();
        return;
    }
    playerTimedOut();
}

// The player's turn ran out: the whole hand, the smallest lead, or (following) a pass the
// first time and the hint after.
void SinglePlayerGame::playerTimedOut() {
    // If the row is hidden, the time-out is merely counted. A visible row with a disabled throw
    // item goes on, since that item is disabled whenever the present selection is not valid, and
    // the cards are chosen anew below.
    if (!shownItem(kPlayMenuTag, kThrowTag) && !getChildByTag(kPlayMenuTag)->isVisible()) {
        platform::log(" throw btn is hidden");
        ++timeOuts_;
        return;
    }
    GameManager* manager = getGameManager();
    const CardList hand(manager->getHand().begin(), manager->getHand().end());
    // removeAutoPlay sets the counter to zero, so the old value is kept and before + 1 is written
    // back after a throw. The count of time-outs in a row then survives whatever the throw sets
    // off.
    const int before = timeOuts_;
    ++timeOuts_;
    if (!hand.empty() && OPE_CheckSelect(hand)) {
        manager->selectAICardsEx(hand);
        OPE_ThrowCard();
        timeOuts_ = before + 1;
        return;
    }
    const _tagGAME_PUBLIC_INFO* pub = GetPublicInfo();
    if (pub->standingChair == -1) {
        const CardList least = manager->opeSeclectMinUnite();
        // A leader cannot pass. If no smallest unit is found or it is refused, nothing is sent and
        // the turn stays with the player.
        if (!least.empty() && OPE_CheckSelect(least)) {
            manager->selectAICardsEx(least);
            OPE_ThrowCard();
            timeOuts_ = before + 1;
        }
        return;
    }
    manager->OPE_UnSelectCards();
    manager->reSetRemain();
    // A friend's throw is not beaten on the player's behalf, however often the time runs out.
    // Against an opponent the first time-out passes, and from the second on the hint is tried,
    // with a pass when it finds nothing valid.
    if (RUL_IsFriend(pub->standingChair) || before == 0) {
        return OPE_PassCard();
    }
    const CardList hint = manager->OnMyReMindEx(pub->unite);
    if (hint.empty() || !OPE_CheckSelect(hint)) return OPE_PassCard();
    manager->selectAICardsEx(hint);
    OPE_ThrowCard();
    timeOuts_ = before + 1;
}

// --- the buttons ------------------------------------------------------------------------------

// On the player's turn one row centred at the buttons' height: bu chu (where the rules have
// it), pass, hint, throw.
void SinglePlayerGame::OPE_ShowButtons() {
    engine::Node* menu = getChildByTag(kPlayMenuTag);
    if (!menu || !(GetGameStartInfoEx()->status & SK_STATUS_THROW)) return;
    // The row belongs to the player's own turn. playerDue_ is asked besides the current chair
    // because it falls as soon as a move has been sent, before the referee's record need have
    // changed.
    if (GetGameStartInfoEx()->currentChair != 0 || GetGameWinApp()->IsLookOn() || !playerDue_) {
        menu->setVisible(false);
        return;
    }
    menu->setVisible(true);
    auto* pass = static_cast<engine::MenuItem*>(menu->getChildByTag(kPassTag));
    auto* hint = static_cast<engine::MenuItem*>(menu->getChildByTag(kHintItemTag));
    auto* buChu = static_cast<engine::MenuItem*>(menu->getChildByTag(kBuChuTag));
    const bool leading = GetPublicInfo()->standingChair == -1;
    const bool buChuShown = !leading && rules_->IsSupportBuChu();
    if (buChu) {
        buChu->setVisible(buChuShown);
        // One press per round: the count goes back to zero in NTF_GameStart and when a pass ends
        // the round.
        buChu->setEnabled(buChuCount_ < 1);
    }
    // A leader has nothing to pass on, and OPE_PassCard would refuse it too.
    if (pass) pass->setEnabled(!leading);
    if (hint) hint->setEnabled(true);
    if (!leading && getCardManager()->havenoBigger(GetPublicInfo()->unite)) showNoBiggerTip();
    // The player's clock is placed at the centre of this same height, so it gives way to the row.
    OPE_HideClock();
    layOutPlayButtons();
    OPE_CheckSelect();
}

// The shown items of the player's turn in one row centred at the buttons' height.
void SinglePlayerGame::layOutPlayButtons() {
    engine::Node* menu = getChildByTag(kPlayMenuTag);
    if (!menu) return;
    std::vector<engine::MenuItem*> row;
    for (int tag : {int(kBuChuTag), int(kPassTag), int(kHintItemTag), int(kThrowTag)}) {
        auto* item = static_cast<engine::MenuItem*>(menu->getChildByTag(tag));
        // Bu chu takes room only when it is shown; the other items are counted as they are.
        if (item && (tag != kBuChuTag || item->isVisible())) row.push_back(item);
    }
    float width = 0;
    for (engine::MenuItem* item : row) width += item->getContentSize().width;
    constexpr float kGap = 30;
    // x is the left edge of the next item. Three items 100 wide need 300 + 2 * 30 = 360, so the
    // row starts 180 left of the centre, and the items stand at -130, 0 and +130 from it.
    float x = VisibleRect::center().x - (width + kGap * (row.size() - 1)) / 2;
    for (engine::MenuItem* item : row) {
        item->setPosition(x + item->getContentSize().width / 2, buttonsY());
        x += item->getContentSize().width + kGap;
    }
}

void SinglePlayerGame::OPE_HideButtons() {
    showMenu(kPlayMenuTag, false);
    OPE_HideClock();
}

// Tests cards without selecting them, so a caller can try the whole hand or a hint first and leave
// the player's selection as it is when the answer is no. The unit that was read is dropped;
// OPE_ThrowCard reads it again for its record.
bool SinglePlayerGame::OPE_CheckSelect(const CardList& cards) {
    if (GetGameWinApp()->IsLookOn()) return false;
    if (!specialCardsAllowed(cards)) return false;
    _tagUNITE_TYPE unit{};
    return readSelection(cards, *GetPublicInfo(), unit);
}

// BieSan: a three only as the last card; BieLiu: sixes only as the final throw.
bool SinglePlayerGame::specialCardsAllowed(const CardList& cards) {
    if (!rules_->HasSpecialCard()) return true;
    const int special = rules_->GetSpecialCardIndex();
    const int n = static_cast<int>(std::count_if(cards.begin(), cards.end(), [special](CCard* card) {
        return SK_GetCardIndexEx(card->getId(), 0) == special;
    }));
    // Cards without the special rank are free. Otherwise the number the rules give for n of them
    // must reach the hand's size: if they give 1 for one three, it may go from a hand of one card
    // but not from a hand of two.
    return n == 0 || rules_->GetSpecialCardCount(n) >= GetHandCount();
}

void SinglePlayerGame::OPE_CheckSelect() {
    const CardList selected = getCardManager()->getSelectedCards();
    // BieSan's deng ji: three or four identical cards name the guard.
    if (rules_->EnableSelectCardsForDengJi() && (GetGameStartInfoEx()->status & SK_STATUS_CALL)) {
        engine::Node* call = getChildByTag(kCallMenuTag);
        auto* dengJi = call ? static_cast<engine::MenuItem*>(call->getChildByTag(kDengJiTag)) : nullptr;
        // Index and shape must both agree with the first card, so three of a rank in mixed suits
        // do not count. The size is tested first, which keeps front() off an empty selection.
        const bool alike =
            (selected.size() == 3 || selected.size() == 4) &&
            std::all_of(selected.begin(), selected.end(), [&selected](CCard* card) {
                const int id = card->getId(), first = selected.front()->getId();
                return SK_GetCardIndexEx(id, 0) == SK_GetCardIndexEx(first, 0) &&
                       SK_GetCardShapeEx(id, 0) == SK_GetCardShapeEx(first, 0);
            });
        if (dengJi) dengJi->setEnabled(playerDue_ && alike);
    }
    engine::Node* menu = getChildByTag(kPlayMenuTag);
    if (!menu) return;
    auto* throwItem = static_cast<engine::MenuItem*>(menu->getChildByTag(kThrowTag));
    // Decides whether the throw item can be pressed. This has to run again after each change of
    // selection or turn, which is why the touch, hint and button methods end with it.
    throwItem->setEnabled(playerDue_ && OPE_CheckSelect(selected));
}

// Looks for a throw the player surely cannot beat: one with the big joker where the rules put it
// on top, or one of more cards than he holds, such as five against a hand of three. It then
// schedules the pass and returns 1, and playObviousMove goes no further.
int SinglePlayerGame::judgeNoBiggerPass() {
    const _tagGAME_PUBLIC_INFO* pub = GetPublicInfo();
    if (pub->standingChair == -1) return 0;
    const int hand = GetHandCount();
    const bool jokerOnTop = rules_->IsBigKingBiggest() && holds(pub->unite, isIndex, kBigJokerIndex);
    if (!jokerOnTop && !(hand > 0 && hand < pub->unite.count)) return 0;
    showNoBiggerTip();
    later("no-bigger-pass", OfflineDelays::kNoBiggerPass, [this] {
        // The player may have acted during the pause, or a new trick may have begun, so both
        // conditions are asked again before passing for him.
        if (playerDue_ && GetPublicInfo()->standingChair != -1) OPE_PassCard();
    });
    return 1;
}

void SinglePlayerGame::menuThrowCallback(engine::Ref*) {
    removeAutoPlay();
    AudioEngine::shareAudioEngine()->playPressEffect();
    if (getCardManager()->getSelectedCards().empty()) return;
    timeOuts_ = 0;
    OPE_ThrowCard();
}

void SinglePlayerGame::menuPassCallback(engine::Ref*) {
    removeAutoPlay();
    OPE_PassCard();
    AudioEngine::shareAudioEngine()->playPressEffect();
}

// Bu chu is shown only under the WeiHai rules, which the offline room never plays; the referee
// has no bu-chu step, so a press only counts.
void SinglePlayerGame::menuBuChuCallback(engine::Ref*) {
    ++buChuCount_;
    removeAutoPlay();
    OPE_BuChuCard();
    AudioEngine::shareAudioEngine()->playPressEffect();
}

void SinglePlayerGame::OPE_BuChuCard() { platform::log("SinglePlayerGame: no bu chu offline"); }

void SinglePlayerGame::removeAutoPlay() {
    // Any touch or press that comes through here starts the count of time-outs afresh, so the next
    // one is treated as the first and leads to a pass when following an opponent.
    timeOuts_ = 0;
    SkGame::removeAutoPlay();
}

// The hint: leading, the whole hand or the smallest unit; following, the next answer or a pass.
void SinglePlayerGame::menuHelperCallback(engine::Ref*) {
    removeAutoPlay();
    AudioEngine::shareAudioEngine()->playPressEffect();
    GameManager* manager = getGameManager();
    CardList chosen;
    if (GetPublicInfo()->standingChair == -1) {
        const CardList hand(manager->getHand().begin(), manager->getHand().end());
        if (OPE_CheckSelect(hand)) {
            chosen = hand;
        } else if (const CardList least = manager->opeSeclectMinUnite(); OPE_CheckSelect(least)) {
            chosen = least;
        }
    } else {
        chosen = manager->OnMyReMindEx(GetPublicInfo()->unite);
        // No answer to the standing throw, or one the rules refuse, turns the hint into a pass.
        // When leading there is no such way out, and an empty choice leaves the hand as it is.
        if (chosen.empty() || !OPE_CheckSelect(chosen)) return OPE_PassCard();
    }
    if (chosen.empty()) return;
    // The hint selects but does not throw. OPE_CheckSelect then enables the throw item for the new
    // selection.
    manager->selectAICardsEx(chosen);
    OPE_CheckSelect();
    play("Snd_HitCard");
}

// Sends the selected cards to the referee. kNoUnit means they form no valid throw, and the player
// stays due; 0 is returned both after sending and when the player was not due, so it does not
// prove that a throw was made.
int SinglePlayerGame::OPE_ThrowCard() {
    if (!playerDue_) return 0;
    _tagCARDS_THROW thrown;
    std::memset(&thrown, 0, sizeof(thrown));
    const CardList selected = getCardManager()->getSelectedCards();
    // readSelection writes the unit straight into the record, so what was checked is what is sent.
    if (!specialCardsAllowed(selected) || !readSelection(selected, *GetPublicInfo(), thrown.unite)) {
        return kNoUnit;
    }
    CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
    thrown.userId = app->GetUserID();
    thrown.roomId = app->GetRoomID();
    thrown.tableNo = app->GetTableNO();
    thrown.chair = 0;
    thrown.nextChair = SK_NextChair(0);
    // Cleared before the referee is called, as his answer may come round to startTurn and give the
    // player a new turn. Clearing it later would take that turn away.
    playerDue_ = false;
    OPE_HideButtons();
    if (!CJudgement::GetInstance()->OnThrowCards(thrown)) offerAgain();
    return 0;
}

void SinglePlayerGame::OPE_PassCard() {
    // A pass may be waiting from judgeNoBiggerPass. Once the player passes himself it must go, or
    // it could fire in a later turn of his.
    unschedule("no-bigger-pass");
    if (!playerDue_ || GetPublicInfo()->standingChair == -1) return;
    _tagCARDS_PASS pass;
    std::memset(&pass, 0, sizeof(pass));
    CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
    pass.userId = app->GetUserID();
    pass.roomId = app->GetRoomID();
    pass.chair = 0;
    pass.tableNo = app->GetTableNO();
    // This holds the chair whose throw stands, not the neighbour that OPE_ThrowCard names in the
    // same field.
    pass.nextChair = GetPublicInfo()->standingChair;
    playerDue_ = false;
    OPE_HideButtons();
    getGameManager()->OPE_UnSelectCards();
    if (!CJudgement::GetInstance()->OnPassCards(pass)) offerAgain();
}

// --- the referee's answers ----------------------------------------------------------------------

void SinglePlayerGame::NTF_CardsThrow(_tagCARDS_THROW* thrown) {
    if (thrown->chair < 0 || thrown->chair >= SK_CHAIRS) return;
    // Read before startTurn mirrors the table: at this point the public information still
    // describes the throw being beaten. prepareThrow and the shut-out below depend on that.
    const int previous = GetPublicInfo()->standingChair;
    GameManager* manager = getGameManager();
    manager->reSetRemain();
    const int seat = RUL_GetDrawIndexByChairNO(thrown->chair);
    const int count = std::clamp(thrown->unite.count, 0, SK_HAND_SLOTS);
    // The bounded count is written back, so the methods that receive the unit later work with the
    // same safe number.
    thrown->unite.count = count;
    prepareThrow(*thrown, previous);
    if (thrown->chair == 0) {
        // The player's cards leave both his own hand and the drawn one, which must stay alike. For
        // a computer chair there is only a count to refresh, further down.
        self_->RemoveCardsFromHand(thrown->unite.cards, count);
        manager->removeThrowCards(thrown->unite.cards, count);
        manager->OPE_UnSelectCards();
    }
    // A throw that shuts out the player takes its last card at the table and from the hand.
    if (thrown->shutOut && previous == 0) {
        int cards[SK_HAND_SLOTS];
        const int left = self_->GetHandCards(cards);
        self_->RemoveCardsFromHand(cards, left);
        manager->removeThrowCards(cards, left);
    }
    if (thrown->chair == 0 || (thrown->shutOut && previous == 0)) manager->OPE_SortHand();
    manager->clearThrowCards(seat);
    manager->createThrowCards(seat, thrown->unite);
    showThrowCardsCount(seat, count);
    if (thrown->chair != 0) {
        const int left = CJudgement::GetInstance()->GetHandCardsCount(thrown->chair);
        manager->updateOtherCardsCount(seat, left);
        UpdateOtherCardsCountInUI(seat, left);
    }
    // One throw can settle two places: the thrower's, because he is out, and that of the chair he
    // beat, because it is shut out. finished tells them apart by the last argument, which is null
    // for the chair shut out.
    if (thrown->place) finished(thrown->chair, thrown->place, &thrown->unite);
    if (thrown->shutOut && previous >= 0 && previous < SK_CHAIRS) {
        finished(previous, thrown->shutPlace, nullptr);
    }
    revealGuard(thrown->unite);
    clearPassMarks();
    startTurn();
    // Must follow startTurn, which makes the player due; before it, playObviousMove would return
    // at once.
    if (thrown->chair != 0) playObviousMove(true);
}

// The throw's sounds: the throw, the unit's voice unless the ten-left voice is due for the
// seat, and the beating voices of BieSan.
void SinglePlayerGame::prepareThrow(const _tagCARDS_THROW& thrown, int previous) {
    play("Snd_Throw");
    clearCardTypeAnimation();
    hidePassTip(thrown.nextChair);
    const int seat = RUL_GetDrawIndexByChairNO(thrown.chair);
    const int left = CJudgement::GetInstance()->GetHandCardsCount(thrown.chair);
    // From ten cards down to one the ten-left voice takes precedence, as long as the seat has not
    // had it. At eleven cards the unit's own voice plays.
    const bool tenDue = rules_->CanPlaySoundRemain10() && left >= 1 && left <= 10 && !remainTen_[seat];
    if (tenDue) return;
    CGameWinApp* app = GetGameWinApp();
    if (!app->GetGamePlayerByUserID(app->GetPlayerIDByChairNO(thrown.chair))) return;
    const int soldier = GetGameStartInfoEx()->soldierCard;
    const _tagUNITE_TYPE& standing = GetPublicInfo()->unite;
    const bool following = previous != -1;
    // These voices are for beating the soldier card or the big joker without using either, and
    // with at least as many cards as the standing unit. A throw that starts with a three falls
    // through to the ordinary voice.
    if (rules_->CanMieBaoAndWang() && following && thrown.unite.count >= standing.count &&
        !holds(thrown.unite, isCard, soldier) && !holds(thrown.unite, isIndex, kBigJokerIndex)) {
        const bool firstIsThree = isIndex(thrown.unite.cards[0], 2);
        if (holds(standing, isCard, soldier) && !firstIsThree) return playVoice("game_miebao", thrown.chair);
        if (holds(standing, isIndex, kBigJokerIndex) && !firstIsThree) {
            return playVoice("game_miedawang", thrown.chair);
        }
    }
    const bool marks = rules_->UnShowHuangPaiFlag() ? getGameManager()->isShowHuangPai() : true;
    GameAudio* audio = GameAudio::shareGameAudio();
    if (following) {
        audio->playeBiggerEffect(thrown.unite, sexOf(thrown.chair), soldier, marks);
    } else {
        audio->playEffect(thrown.unite, sexOf(thrown.chair), soldier, marks);
    }
}

// A chair is out: its place at its seat, its voice, and a hidden side made known.
void SinglePlayerGame::finished(int chair, int place, const _tagUNITE_TYPE* last) {
    const int seat = RUL_GetDrawIndexByChairNO(chair);
    getGameManager()->OPE_ShowWinPlace(seat, place);
    if (chair == 0 && rules_->CanShowWinPlaceFlag(place)) OPE_ShowUpTableTip(true);
    CMyPlayerPlane* own = plate(seat);
    // A unit here means the chair went out by its own throw. Null means it was shut out, and the
    // rest of the method then marks its plate and plays the losing voices.
    if (last) {
        if (chair == 0) darkTuoguanMenu(true);
        if (rules_->IsSupportBie6() && holds(*last, isIndex, kSixIndex)) {
            playVoice("gameThrowOver_bie6", chair);
        } else {
            srand48(static_cast<long>(platform::Clock::time()));
            playVoice("gameThrowOver_" + std::to_string(lrand48() % 2), chair);
        }
        return;
    }
    if (rules_->IsSupportBie3()) {
        srand48(static_cast<long>(platform::Clock::time()));
        const long r = lrand48();
        const bool king = own && own->king;
        // The remainder picks a recording by its number: a king has three (0 to 2) when sexOf
        // gives a non-zero value and two otherwise, and other chairs have two.
        playVoice(king ? "gameBeiMen_King_" + std::to_string(r % (sexOf(chair) ? 3 : 2))
                       : "gameBeiMen_" + std::to_string(r % 2),
                  chair);
    }
    if (own) {
        own->shutOut = true;
        OPE_SmokeIn(seat);
        own->UpdatePlayer(sexOf(chair));
    }
}

// The soldier card thrown after a hidden declaration shows who the guard is.
void SinglePlayerGame::revealGuard(const _tagUNITE_TYPE& unit) {
    const _tagGAME_START_INFO* start = GetGameStartInfoEx();
    // Kinds 2 and 4 are the hidden declarations. After an open one the guard is already known, and
    // the card is thrown without ceremony.
    if (!holds(unit, isCard, start->soldierCard) || (start->baoKind != 2 && start->baoKind != 4)) return;
    // Done once in a hand; NTF_GameStart clears the mark for the next.
    if (guardRevealed_) return;
    guardRevealed_ = true;
    play("Sound_baozi");
    OPE_ShowBaoZiAnimation(start->guard, 0);
    AutoUpdataIdentify(0);
}

void SinglePlayerGame::NTF_CardsPass(_tagCARDS_PASS* pass) {
    if (pass->chair < 0 || pass->chair >= SK_CHAIRS) return;
    if (pass->roundOver) buChuCount_ = 0;
    playCardPassEffect(pass->chair);
    clearCardTypeAnimation();
    getGameManager()->clearThrowCards(RUL_GetDrawIndexByChairNO(pass->chair));
    showPassTip(pass->chair);
    if (pass->chair == 0) getGameManager()->clearRemainList();
    // The end of a round clears the pass marks and throws of every seat, including the mark just
    // shown, so that the new leader begins on an empty table.
    if (pass->roundOver) {
        clearPassMarks();
        for (int seat = 0; seat < SK_CHAIRS; ++seat) getGameManager()->clearThrowCards(seat);
    }
    startTurn();
    // After the pass that ends a round the player leads, and a hand that forms one unit may go at
    // once. Within a round it is only selected.
    if (pass->chair != 0) playObviousMove(pass->roundOver != 0);
}

// --- touches ----------------------------------------------------------------------------------

bool SinglePlayerGame::touchBegan(const engine::Touch& touch) {
    if (!noTouch_) getCardManager()->testBeganMask(touch);
    return true;
}

void SinglePlayerGame::touchMoved(const engine::Touch& touch) {
    getCardManager()->testTouchMoved(touch, noTouch_);
}

// A tap on a plate opens its information; else the hand's selection, by the stage.
void SinglePlayerGame::touchEnded(const engine::Touch& touch) {
    removeAutoPlay();
    // The plates are tested before noTouch_, so their information can be opened even while the
    // cards are locked, for example during the deal.
    if (testClickPlayer(touch) || noTouch_) return;
    GameManager* manager = getGameManager();
    const _tagGAME_PUBLIC_INFO* pub = GetPublicInfo();
    const unsigned status = GetGameStartInfoEx()->status;
    CardList chosen;
    if (playerDue_ && (status & SK_STATUS_CALL)) {
        chosen = manager->opeSelectDengJiCard(touch);
    } else if (playerDue_ && (status & SK_STATUS_THROW)) {
        // A leader's touch may form any opening unit, while a follower's is read against the
        // standing one. When it is not the player's turn, the last branch still lets him arrange a
        // selection in advance.
        chosen = pub->standingChair == -1 ? manager->opeSelectFirstCards(touch)
                                          : manager->opeTouchEnded(pub->unite, touch);
    } else {
        chosen = manager->opeSelectFirstCards(touch);
    }
    if (!chosen.empty()) {
        manager->selectAICardsEx(chosen);
        play("Snd_HitCard");
    } else if (manager->testClickCard(touch, pub->unite)) {
        play("Snd_HitCard");
    }
    manager->clearTouchMoved();
    OPE_CheckSelect();
}

// --- trusteeship ------------------------------------------------------------------------------

// Only while throwing; the item stays hidden offline.
void SinglePlayerGame::menuTrusteeshipCallback(engine::Ref* sender) {
    if (sender) HallEvents::log("GAME_CLICK_TUOGUAN");
    OPE_HideInfoPlane();
    if (!(GetGameStartInfoEx()->status & SK_STATUS_THROW)) return;
    setTrusteeship(!isTrusteeship());
    Clock* clock = getClock();
    if (isTrusteeship()) {
        // The clock may already be running, so the tick is set on it directly; GUI_MoveClock would
        // add it only at the next turn.
        if (clock) clock->setTickCallback(&SinglePlayerGame::opeAutoPlay);
        TgAnimation();
    } else {
        if (clock) clock->clearTickCallback();
        removeChildByTag(kTrusteeshipAniTag);
        removeChildByTag(kTrusteeshipTipTag);
    }
    AudioEngine::shareAudioEngine()->playPressEffect();
}

// --- the result -------------------------------------------------------------------------------

// The framework's end of hand takes the result once; the plane follows half a second later.
void SinglePlayerGame::NTF_GameWin(_tagGAME_WIN_RESULT* result) {
    *result_ = *result;
    showMenu(kPlayMenuTag, false);
    mirrorTable();
    playerDue_ = false;
    ++handsPlayed_;
    // The hand must be stopped here, since restartGame returns early while one is running and the
    // table could not be cleared for the next.
    CMyGameWinApp::sharedGpGameWinApp()->GameStop();
    *CMyGameWinApp::sharedGpGameWinApp()->GetGameInfo()->GetGameWin() = *result;
    // The framework's end of hand: the table state takes the result (once), the waiting state,
    // the clock, the quit item, the music and the hand's block.
    SkGame::NTF_GameWin(&result->gameWin);
    removeAutoPlay();
    OPE_HideInfoPlane();
    clearPassMarks();  // no pass mark outlives its hand
    darkTuoguanMenu(true);
    // The pause outlasts this call, so resultCallback takes no pointer to the record but reads the
    // copy stored in the game information above.
    later("result", OfflineDelays::kResultPlane, [this] { resultCallback(); });
    static const char* const kOutcomes[][2] = {{"event_singlegame_win", "Snd_win"},
                                               {"event_singlegame_lose", "Snd_loss"},
                                               {"event_singlegame_ping", "Snd_ping"}};
    const int outcome = rules_->GetPlayerWinOrLose(0, result);
    // The outcome is the row of the table: 0 win, 1 lose, 2 ping. A value outside it gives neither
    // log nor sound, and the array is not read.
    if (outcome >= 0 && outcome <= 2) {
        HallEvents::log(kOutcomes[outcome][0]);
        play(kOutcomes[outcome][1]);
    }
}

// A hand not played out shows no plane; else the plane, closing itself after 15 s.
void SinglePlayerGame::resultCallback() {
    const _tagGAME_WIN_RESULT* result = CMyGameWinApp::sharedGpGameWinApp()->GetGameInfo()->GetGameWin();
    // A redeal has no result to show. The table is cleared without the start button, and the
    // method returns before the plane and its closing timer are set up.
    if (result->endCode == SK_END_REDEAL) {
        restartGame(false);
        GameAudio::shareGameAudio()->unloadCardEffect();
        GameAudio::shareGameAudio()->resumeBackgroundMusic();
        OPE_HideInfoPlane();
        return;
    }
    showResultPlane(result->restart != 0 || GetGameWinApp()->IsLookOn());
    // If the player has closed the plane by then, pressResultOk finds none and does nothing.
    later("result-close", OfflineDelays::kResultClose, [this] { pressResultOk(); });
    OPE_HideInfoPlane();
}

// The chair plays on the player's side: the same identity, or king and guard.
bool SinglePlayerGame::RUL_IsFriend(int chair) {
    if (chair < 0 || chair >= SK_CHAIRS) return false;
    const _tagGAME_START_INFO* start = GetGameStartInfoEx();
    // King, guard and king alone are folded into one side, and other identities stay as they are.
    // With the player as guard and the chair as king both give 1, so they are friends; an opponent
    // against a guard differs, and two opponents match.
    auto side = [](int identity) {
        return identity == SK_IDENTITY_KING || identity == SK_IDENTITY_GUARD ||
                       identity == SK_IDENTITY_KING_ALONE
                   ? 1
                   : identity;
    };
    return side(start->identities[chair]) == side(start->identities[0]);
}
