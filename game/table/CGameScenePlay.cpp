// The online table's play stage: the play buttons and their row, the check of a selection,
// throwing, passing and bu chu, the hint, and the throw and pass notices.
#include <algorithm>
#include <cstdlib>

#include "game/framework/CCard.h"
#include "game/framework/Clock.h"
#include "game/framework/GameInfoEx.h"
#include "game/framework/GameWinApp.h"
#include "game/framework/MyRequest.h"
#include "game/rules/CardFunctions.h"
#include "game/rules/GameRuleManager.h"
#include "game/rules/GameTable.h"
#include "game/rules/Qop.h"
#include "game/table/CGameScene.h"
#include "game/table/CMyPlayerPlane.h"
#include "game/table/GameManager.h"
#include "game/table/HandActions.h"
#include "platform/base/Clock.h"
#include "platform/engine/VisibleRect.h"

using engine::VisibleRect;

namespace {

// OPE_ThrowCard returns this when the hand's start info is missing or the cards form no unit. It
// differs from 0, which stands for an empty selection or no usable connection.
constexpr int kNotAUnit = 10100;
constexpr unsigned kNormalMask = 0x2;
// This and the next constant are compared with what SK_GetCardIndexEx returns, so they are card
// indexes and not card ids.
constexpr int kSixIndex = 5;
constexpr int kBigJokerIndex = 15;
constexpr float kNoBiggerPassDelay = 2.0f;

// The rule table a selection is read with: the scene's own rules, this hand's soldier card.
class ThrowTable : public CGameTable {
public:
    ThrowTable(int soldierCard, unsigned roomOptions)
        : CGameTable(-1, -1, 1, 5, 0, 0, 3, 205, 4, 64, 0, 16, 13, 0, nullptr, 30, 4, 2, 3, 0, 1,
                     SK_GetCardIndex, SK_GetCardShape, SK_GetCardValue, SK_GetCardScore,
                     SK_GetCardPRI, SK_GetIndexPRI) {
        SetCurrentRank(1);
        SetSoldierCard(soldierCard);
        SetRoomOptions(roomOptions);
        CreateGameRuleManager();
    }
};

// Accepts null, so the result of a button lookup can be passed straight in.
void setEnabled(engine::MenuItem* item, bool enabled) {
    if (item) item->setEnabled(enabled);
}

}  // namespace

// --- reading a selection ---------------------------------------------------------------------------

bool CGameScene::specialCardsAllowed(const CardList& cards) {
    if (!ruleManager_->HasSpecialCard()) return true;
    int special = 0;
    for (CCard* card : cards) {
        special += SK_GetCardIndexEx(card->getId(), 0) == ruleManager_->GetSpecialCardIndex();
    }
    // A selection without special cards passes. Otherwise the rules give a hand size for that
    // number of special cards, and the hand may not be larger: if two special cards give 10, they
    // are allowed with 10 cards in hand and refused with 11.
    return special < 1 ||
           ruleManager_->GetSpecialCardCount(special) >= getGameManager()->GetIMHandCount();
}

bool CGameScene::OPE_CheckSelect(const CardList& cards) {
    CGameWinApp* app = GetGameWinApp();
    _tagGAME_START_INFO* start = GetGameStartInfoEx();
    if (app->IsLookOn() || !start) return false;
    int ids[SK_HAND_SLOTS];
    cardIds(cards, ids);
    if (!specialCardsAllowed(cards)) return false;
    ThrowTable table(start->soldierCard, ruleManager_->GetRoomOptions());
    _tagCARD_UNITE candidates{};
    const bool leading = isLeading();
    // The flag is 1 on a lead and 0 when following. Failure here means the cards form no permitted
    // unit at all, whatever lies on the table.
    if (!table.GetUniteDetails(app->GetChairNO(), ids, SK_HAND_SLOTS, candidates, leading ? 1 : 0,
                               kNormalMask)) {
        return false;
    }
    // A lead has nothing to beat, so forming a unit is enough; a follower must also win the
    // comparison with the standing unit.
    if (leading) return true;
    return table.CompareCards(standingUnit(), candidates.unites[0]);
}

// Refreshes the buttons that depend on the selection: the throw button and, while the status has
// SK_STATUS_CALL, the deng ji button. The overload taking a card list does the judging and touches
// no button.
void CGameScene::OPE_CheckSelect() {
    if (GetGameWinApp()->IsLookOn()) return;
    const CardList selected = getGameManager()->getSelectedCards();
    engine::MenuItem* thrown = playButton(kThrowTag);
    if (!specialCardsAllowed(selected)) return setEnabled(thrown, false);
    CGameInfoEx* info = getGameInfo();
    if (ruleManager_->EnableSelectCardsForDengJi() && info &&
        (info->GetStatus() & SK_STATUS_CALL)) {
        // The selection must be three or four cards that match the first in both index and shape.
        // Reading front() inside the loop matters: with an empty selection the loop never runs,
        // and the size test has already made the result false.
        bool same = selected.size() == 3 || selected.size() == 4;
        for (CCard* card : selected) {
            const int first = selected.front()->getId();
            same = same && SK_GetCardIndexEx(card->getId(), 0) == SK_GetCardIndexEx(first, 0) &&
                   SK_GetCardShapeEx(card->getId(), 0) == SK_GetCardShapeEx(first, 0);
        }
        setEnabled(menuButton(kDengJiMenuTag, 10084), same);
    }
    setEnabled(thrown, !selected.empty() && OPE_CheckSelect(selected));
}

// --- the play buttons -------------------------------------------------------------------------------

void CGameScene::OPE_ShowButtons() {
    CGameWinApp* app = GetGameWinApp();
    CGameInfoEx* info = getGameInfo();
    if (!info || !(info->GetStatus() & SK_STATUS_THROW)) return;
    engine::Node* menu = getChildByTag(kDeclarePlayTag);
    if (!menu) return;
    // The row is hidden when it is another chair's turn, when the hand is empty and for an
    // onlooker. Outside the throw status the early return above leaves the row as it was.
    if (info->GetCurrentChairNO() != app->GetChairNO() || getGameManager()->getHand().empty() ||
        app->IsLookOn()) {
        return menu->setVisible(false);
    }
    menu->setVisible(true);
    engine::MenuItem* buChu = playButton(kBuChuTag);
    if (buChu) buChu->setVisible(false);
    OPE_CheckSelect();
    engine::MenuItem* pass = playButton(kPassTag);
    // The leading player has to throw, so passing is disabled.
    if (isLeading()) {
        setEnabled(pass, false);
        setEnabled(buChu, false);
    } else {
        // This only shows the tip; the delayed automatic pass is started separately by
        // judgeNoBiggerPass.
        if (getGameManager()->havenoBigger(standingUnit())) showNoBiggerTip();
        setEnabled(pass, true);
        setEnabled(playButton(kHintItemTag), true);
        if (ruleManager_->IsSupportBuChu() && buChu) {
            buChu->setVisible(false);
            // One bu chu is allowed per round: menuBuChuCallback raises the count to 1, which
            // disables the button, and NTF_CardsPass sets it back to 0 when the round is over.
            buChu->setEnabled(buChuCount_ < 1);
            setEnabled(pass, true);
        }
    }
    Clock* clock = getClock();
    if (!clock) return;
    clock->setVisible(true);
    const float passHalf = pass ? pass->getContentSize().width / 2 : 0;
    // Half the pass button's width, cut to a whole number; it serves as the half width of all
    // three buttons in the row.
    const float w = static_cast<float>(static_cast<int>(passHalf));
    const float clockHalf = clock->getContentSize().width / 2;
    clock->setPositionX(VisibleRect::center().x - passHalf - 17 + 60);
    const float x = clock->getPositionX();
    // The clock and the buttons can hang under different parents, so the height goes through world
    // space into the scene and from there into the menu's own coordinates.
    const float y = convertToNodeSpace(clock->getParent()->convertToWorldSpace(clock->getPosition())).y;
    const float inMenu = menu->convertToNodeSpace(convertToWorldSpace({x, y})).y;
    const float menuX = menu->convertToNodeSpace(convertToWorldSpace({x, y})).x;
    // The row is laid out around the clock with gaps of 25. With menuX 500, clockHalf 40 and w 60,
    // pass sits at 500 - 40 - 25 - 60 = 375, hint at 500 + 40 + 25 + 60 = 625 and throw at 500 +
    // 40 + 50 + 180 = 770. Buttons 120 wide then leave 25 on both sides of the clock and between
    // hint and throw.
    if (pass) pass->setPosition(menuX - clockHalf - 25 - w, inMenu);
    if (engine::MenuItem* hint = playButton(kHintItemTag)) {
        hint->setPosition(menuX + clockHalf + 25 + w, inMenu);
    }
    if (engine::MenuItem* thrown = playButton(kThrowTag)) {
        thrown->setPosition(menuX + clockHalf + 50 + 3 * w, inMenu);
    }
}

// Takes a seat's draw index, not a chair number; the notices below convert with
// RUL_GetDrawIndexByChairNO first.
void CGameScene::OPE_ClearTable(int drawIndex) { getGameManager()->clearThrowCards(drawIndex); }

void CGameScene::OPE_UnSelectCard() { getGameManager()->OPE_UnSelectCards(); }

void CGameScene::OPE_SortHand() {
    getGameManager()->OPE_SortHand();
    getGameManager()->OPE_UpdataGrayCards();
}

// --- throwing and passing ----------------------------------------------------------------------------

void CGameScene::menuThrowCallback(engine::Ref*) {
    removeAutoPlay();
    handactions::pressSound();
    if (GetGameWinApp()->IsLookOn()) return;
    int ids[SK_HAND_SLOTS];
    const int n = cardIds(getGameManager()->getSelectedCards(), ids);
    if (n == 0) return;
    // A throw pressed by hand clears the time-out count. Pressing with nothing selected returns
    // above and leaves the count alone, as does the overload without arguments.
    timeoutCount_ = 0;
    OPE_ThrowCard(ids, n);
}

// The selection, as a time-out or trusteeship chose it.
int CGameScene::OPE_ThrowCard() {
    int ids[SK_HAND_SLOTS];
    const int n = cardIds(getGameManager()->getSelectedCards(), ids);
    return n == 0 ? 0 : OPE_ThrowCard(ids, n);
}

// Sends the throw but leaves the hand untouched: the cards leave it in NTF_CardsThrow, when the
// notice for this chair arrives. The result is kNotAUnit for a refused selection, 0 without a
// usable connection, and otherwise what the connection returns.
int CGameScene::OPE_ThrowCard(const int* ids, int n) {
    CGameWinApp* app = GetGameWinApp();
    _tagGAME_START_INFO* start = GetGameStartInfoEx();
    if (!start) return kNotAUnit;
    const bool leading = isLeading();
    ThrowTable table(start->soldierCard, ruleManager_->GetRoomOptions());
    int slots[SK_HAND_SLOTS];
    QopInitChairCards(slots, SK_HAND_SLOTS);
    // The slots are initialised first, so those past the copied cards hold the empty value, and
    // the clamp keeps the copy inside the array.
    std::copy(ids, ids + std::clamp(n, 0, SK_HAND_SLOTS), slots);
    _tagCARD_UNITE candidates{};
    if (!table.GetUniteDetails(app->GetChairNO(), slots, n, candidates, leading ? 1 : 0,
                               kNormalMask)) {
        return kNotAUnit;
    }
    // The same cards can be read as more than one unit. On a lead the best reading is picked on
    // its own, when following it is picked against the standing unit, and either way it is taken
    // from unites[0] below.
    if (leading) {
        table.GetBestUnitType(candidates);
    } else {
        table.GetBestUnitType(standingUnit(), candidates);
    }
    // Hidden only after the cards have proved to be a unit, so a refused selection leaves the
    // buttons up for another try.
    OPE_HideButtons();
    _tagCARDS_THROW record{};
    record.userId = app->GetUserID();
    record.roomId = app->GetRoomID();
    record.tableNo = app->GetTableNO();
    record.chair = app->GetChairNO();
    record.unite = candidates.unites[0];
    record.nextChair = RUL_GetNextChairNO(app->GetChairNO());
    auto* connect = dynamic_cast<CSKGameConnect*>(getGameConnect());
    return connect ? connect->ThrowCard(nullptr, &record) : 0;
}

void CGameScene::menuPassCallback(engine::Ref*) {
    removeAutoPlay();
    OPE_PassCard();
    handactions::pressSound();
}

namespace {

_tagCARDS_PASS passRecord(CGameWinApp* app, const _tagGAME_PUBLIC_INFO* pub) {
    _tagCARDS_PASS record{};
    record.userId = app->GetUserID();
    record.roomId = app->GetRoomID();
    record.chair = app->GetChairNO();
    record.tableNo = app->GetTableNO();
    // In a pass request this field carries the chair whose unit is standing, not the chair that
    // plays next; it is -1 without public info.
    record.nextChair = pub ? pub->standingChair : -1;
    return record;
}

}  // namespace

void CGameScene::OPE_PassCard() {
    // Cancels the pass that judgeNoBiggerPass may have scheduled. Without this, a player who
    // passes by hand within the delay would pass a second time when the timer fires.
    unschedule(&SkGame::opeAutoPass);
    CGameWinApp* app = GetGameWinApp();
    if (app->IsLookOn()) return;
    OPE_HideButtons();
    const _tagCARDS_PASS record = passRecord(app, GetPublicInfoEx());
    if (auto* connect = dynamic_cast<CSKGameConnect*>(getGameConnect())) {
        connect->PassCard(nullptr, &record);
    }
}

void CGameScene::menuBuChuCallback(engine::Ref*) {
    // Counted on the press, before the request goes out, so OPE_ShowButtons disables the button
    // for the rest of the round.
    ++buChuCount_;
    removeAutoPlay();
    OPE_BuChuCard();
    handactions::pressSound();
}

// The bu-chu mark sits in the pass record's own field (word 12).
void CGameScene::OPE_BuChuCard() {
    CGameWinApp* app = GetGameWinApp();
    if (app->IsLookOn()) return;
    OPE_HideButtons();
    _tagCARDS_PASS record = passRecord(app, GetPublicInfoEx());
    record.buChu = 1;
    if (auto* connect = dynamic_cast<CSKGameConnect*>(getGameConnect())) {
        connect->PassCard(nullptr, &record);
    }
}

void CGameScene::menuHelperCallback(engine::Ref* sender) { menuReMindCallback(sender); }

// The hint: on a lead the whole hand or its smallest unit; when following, the next proposal
// of the automatic choice that the check accepts (a refused one is skipped), or a pass when the
// cycle holds none.
void CGameScene::menuReMindCallback(engine::Ref*) {
    removeAutoPlay();
    handactions::pressSound();
    GameManager* manager = getGameManager();
    CardList chosen;
    if (isLeading()) {
        chosen = leadingHint([manager] { return manager->opeSeclectMinUnite(); });
        if (chosen.empty()) return;
    } else {
        CardList first;
        for (;;) {
            CardList proposal = manager->OnMyReMindEx(standingUnit());
            if (proposal.empty()) break;
            if (OPE_CheckSelect(proposal)) {
                chosen = proposal;
                break;
            }
            // Remembers the first refused proposal so the loop can tell when the cycle has come
            // round. If A and B are both refused and A is proposed again, the loop ends with
            // nothing chosen and the player passes.
            if (first.empty()) {
                first = proposal;
            } else if (proposal == first) {
                break;  // the whole cycle was refused
            }
        }
        if (chosen.empty()) return OPE_PassCard();
    }
    // Earlier picks are dropped first so they do not mix with the hint. The hint is only selected;
    // the check then refreshes the throw button and the player decides whether to throw.
    manager->OPE_UnSelectCards();
    manager->selectAICardsEx(chosen);
    OPE_CheckSelect();
    handactions::sound("Snd_HitCard");
}

// True when all the cards left form one unit that may be thrown now, either as a lead or over the
// standing unit. An empty hand gives false.
bool CGameScene::acceptsWholeHand() {
    CardList whole(getGameManager()->getHand().begin(), getGameManager()->getHand().end());
    return !whole.empty() && OPE_CheckSelect(whole);
}

// Does not test the hand itself; the notices below call acceptsWholeHand first.
void CGameScene::throwWholeHand() {
    GameManager* manager = getGameManager();
    CardList whole(manager->getHand().begin(), manager->getHand().end());
    manager->OPE_UnSelectCards();
    manager->selectCards(whole);
    int ids[SK_HAND_SLOTS];
    OPE_ThrowCard(ids, cardIds(whole, ids));
}

// Returns 1 when it has scheduled an automatic pass, which tells the caller to leave the turn
// alone, and 0 otherwise.
int CGameScene::judgeNoBiggerPass() {
    const _tagUNITE_TYPE& unit = standingUnit();
    const int held = getGameManager()->GetIMHandCount();
    // Holding fewer cards than the standing unit counts as having nothing bigger: 3 cards against
    // a unit of 5 lead to a pass. An empty hand does not count.
    bool none = held > 0 && held < unit.count;
    // Where the rules make the big joker highest, a standing unit that contains one also counts as
    // unbeatable, however many cards are held.
    if (!none && ruleManager_->IsBigKingBiggest()) {
        for (int i = 0; i < std::clamp(unit.count, 0, SK_HAND_SLOTS); ++i) {
            none = none || SK_GetCardIndexEx(unit.cards[i], 0) == kBigJokerIndex;
        }
    }
    if (!none) return 0;
    showNoBiggerTip();
    // The delay leaves the tip on screen for two seconds, and the player can still act meanwhile;
    // OPE_PassCard cancels the timer.
    scheduleOnce(&SkGame::opeAutoPass, kNoBiggerPassDelay);
    return 1;
}

void CGameScene::OPE_AutoPass(float) { OPE_PassCard(); }

bool CGameScene::RUL_IsFriend(int chair) {
    _tagGAME_START_INFO* start = GetGameStartInfoEx();
    const int own = GetGameWinApp()->GetChairNO();
    if (!start || chair < 0 || chair >= GameManager::kSeats || own < 0 ||
        own >= GameManager::kSeats) {
        return false;
    }
    const int a = start->identities[chair];
    const int b = start->identities[own];
    auto pair = [a, b](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
    // Equal identities are friends, and so are 1 with 2 and 3 with 4, in either order. Identities
    // 2 and 3 are therefore opponents. Missing start info or a chair out of range gives false.
    return a == b || pair(1, 2) || pair(3, 4);
}

// --- the notices -----------------------------------------------------------------------------------

void CGameScene::showPlace(int drawIndex, int place) {
    getGameManager()->OPE_ShowWinPlace(drawIndex, place);
    if (drawIndex == 0 && ruleManager_->CanShowWinPlaceFlag(place)) OPE_ShowUpTableTip(true);
}

// A chair whose side the hidden bao kept is known once it is out or shut out.
void CGameScene::revealIfHidden(int chair) {
    _tagGAME_START_INFO* start = GetGameStartInfoEx();
    if (!start || start->identities[chair] != 4) return;
    // A chair that is both king and guard keeps identity 4 and is not revealed here.
    if (chair == start->king && chair == start->guard) return;
    // Identity 4 becomes 3. RUL_IsFriend pairs these two, so its answers stay the same; what
    // changes is the plate, whose flags are set before UpdatePlayer is called.
    start->identities[chair] = 3;
    const int index = RUL_GetDrawIndexByChairNO(chair);
    if (CMyPlayerPlane* plate = seatPanel(kFirstSeatTag + index)) {
        plate->king = plate->guard = plate->alone = plate->geMingBadge = false;
        plate->rebel = true;
        OPE_SmokeIn(index);
        plate->UpdatePlayer(chairSex(chair));
    }
}

// Applies a throw in a fixed order: the table is cleared and the cards laid, the hand or the card
// count is reduced, finished and shut-out chairs are handled, the guard may be revealed, and only
// then is the unit recorded as standing and the turn moved on.
void CGameScene::NTF_CardsThrow(_tagCARDS_THROW* record) {
    _tagGAME_PUBLIC_INFO* pub = GetPublicInfoEx();
    _tagGAME_START_INFO* start = GetGameStartInfoEx();
    if (!record || !pub || !start) return;
    GameManager* manager = getGameManager();
    CGameWinApp* app = GetGameWinApp();
    const int own = app->GetChairNO();
    const int chair = record->chair;  // the receiver bounded the chairs and the count
    const int seat = RUL_GetDrawIndexByChairNO(chair);
    const int count = record->unite.count;
    manager->clearRemainList();
    manager->reSetRemain();
    OPE_HideButtons();
    prepareCardThrow(record);
    OPE_ClearTable(seat);
    OPE_ClearTable(RUL_GetDrawIndexByChairNO(record->nextChair));
    // Saved now because standingChair is overwritten further down, and the shut-out step needs the
    // chair that held the table before this throw.
    const int previous = pub->standingChair;
    manager->createThrowCards(seat, record->unite);
    showThrowCardsCount(seat, count);
    if (chair == own) {
        manager->removeThrowCards(record->unite.cards, count);
        manager->adjustPostionAfterThrow();
        OPE_SortHand();
        OPE_UnSelectCard();
    } else {
        // The count is reduced before it is read back for the display, so the number shown already
        // leaves out the cards just thrown.
        manager->updateOtherCardsCount(seat, count);
        UpdateOtherCardsCountInUI(seat, manager->GetCardsNum(seat));
    }
    // A place other than zero means this throw finished the chair's hand.
    if (record->place) {
        if (chair == own) {
            removeAutoPlay();
            darkTuoguanMenu(true);
        }
        showPlace(seat, record->place);
        bool six = false;
        for (int i = 0; i < count; ++i) six = six || SK_GetCardIndexEx(record->unite.cards[i], 0) == kSixIndex;
        if (ruleManager_->IsSupportBie6() && six) {
            playVoice("gameThrowOver_bie6", chair);
        } else {
            srand48(static_cast<long>(platform::Clock::time()));
            playVoice(("gameThrowOver_" + std::to_string(handactions::randomOf(2))).c_str(), chair);
        }
        revealIfHidden(chair);
    }
    // The chair shut out is the one that held the table until now. The range test also covers -1,
    // which means no unit was standing, and protects the lookups by chair that follow.
    if (record->shutOut && previous >= 0 && previous < GameManager::kSeats) {
        const int shutSeat = RUL_GetDrawIndexByChairNO(previous);
        showPlace(shutSeat, record->shutPlace);
        CMyPlayerPlane* plate = seatPanel(kFirstSeatTag + shutSeat);
        if (ruleManager_->IsSupportBie3()) {
            const bool female = chairSex(previous) == 1;
            const std::string voice =
                plate && plate->king
                    ? "gameBeiMen_King_" + std::to_string(handactions::randomOf(female ? 3 : 2))
                    : "gameBeiMen_" + std::to_string(handactions::randomOf(2));
            playVoice(voice.c_str(), previous);
        }
        if (plate) {
            plate->shutOut = true;
            OPE_SmokeIn(shutSeat);
            plate->UpdatePlayer(chairSex(previous));
        }
        revealIfHidden(previous);
    }
    bool soldier = false;
    for (int i = 0; i < count; ++i) soldier = soldier || record->unite.cards[i] == start->soldierCard;
    // For these two kinds of bao, playing the soldier card makes the guard known: the identities
    // are set from king and guard, and all plates are marked again.
    if (soldier && (start->baoKind == 2 || start->baoKind == 4)) {
        handactions::sound("Sound_baozi");
        OPE_ShowBaoZiAnimation(start->guard, 0);
        SetIdentifyInStartInfoEx(start->king, start->guard);
        for (int c = 0; c < GameManager::kSeats; ++c) {
            const bool king = c == start->king;
            const bool guard = c == start->guard;
            // The marks exclude one another except for a chair that is both. If king and guard are
            // both chair 2, it gets the king mark and the last one but no guard mark, and every
            // other chair gets the third.
            setPlateMarks(c, king, guard && !king, !king && !guard, king && guard);
        }
        AutoUpdataIdentify(0);
    }
    pub->standingChair = chair;
    pub->unite = record->unite;
    if (record->nextChair != chair) GUI_MoveClock(record->nextChair, record->waitSeconds);
    if (chair == own) return;
    OPE_ShowButtons();
    // What follows acts for this player, so it runs only on his own turn and not under
    // trusteeship. A scheduled pass takes precedence over throwing the whole hand.
    if (record->nextChair != own || isTrusteeship()) return;
    if (judgeNoBiggerPass()) return;
    if (ruleManager_->CanAutoThrowTheLastCard() && acceptsWholeHand()) throwWholeHand();
}

void CGameScene::NTF_CardsPass(_tagCARDS_PASS* record) {
    _tagGAME_PUBLIC_INFO* pub = GetPublicInfoEx();
    if (!record || !pub) return;
    GameManager* manager = getGameManager();
    const int own = GetGameWinApp()->GetChairNO();
    const int next = record->nextChair;  // the receiver bounded the chairs
    // When the round is over no unit stands any more, and the next round starts with a fresh bu
    // chu count.
    if (record->roundOver) {
        pub->standingChair = -1;
        buChuCount_ = 0;
    }
    playCardPassEffect(record->chair);
    showPassTip(record->chair);
    clearCardTypeAnimation();
    OPE_ClearTable(RUL_GetDrawIndexByChairNO(record->chair));
    OPE_ClearTable(RUL_GetDrawIndexByChairNO(next));
    if (record->chair == own) {
        OPE_HideButtons();
        OPE_UnSelectCard();
        GUI_MoveClock(next, record->waitSeconds);
        // The turn can come straight back to the chair that passed; its buttons, hidden just
        // above, are then shown again.
        if (next == record->chair) {
            GUI_MoveClock(next, record->waitSeconds);
            OPE_ShowButtons();
        }
        return;
    }
    GUI_MoveClock(next, record->waitSeconds);
    OPE_ShowButtons();
    if (next != own) return;
    if (record->roundOver) {
        // A new round starts on an empty table, so the cards of all seats go, not just the two
        // cleared above. If the rules allow it, a hand that forms a single unit is led at once.
        for (int seat = 0; seat < GameManager::kSeats; ++seat) manager->clearThrowCards(seat);
        if (ruleManager_->CanAutoThrowTheLastCard() && acceptsWholeHand()) throwWholeHand();
        return;
    }
    if (judgeNoBiggerPass()) return;
    if (isTrusteeship()) return;
    if (ruleManager_->CanAutoThrowTheLastCard() && manager->GetIMHandCount() == 1) {
        CCard* last = *manager->getHand().begin();
        manager->selectCards(CardList{last});
        OPE_CheckSelect();
        const int id = last->getId();
        OPE_ThrowCard(&id, 1);
    } else if (acceptsWholeHand()) {
        CardList whole(manager->getHand().begin(), manager->getHand().end());
        manager->selectCards(whole);
        OPE_CheckSelect();
    }
}
