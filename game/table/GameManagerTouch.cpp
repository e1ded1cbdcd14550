// Taps and drags on the hand under this game's rules, and the greying of the deng-ji step.
#include <algorithm>

#include "game/framework/CMyCard.h"
#include "game/framework/MyGameWinApp.h"
#include "game/rules/CardFunctions.h"
#include "game/table/GameManager.h"

namespace {

// Turns taps and drags on the hand into raised and dropped cards or into a list of cards to
// choose, and greys the cards the deng-ji step may not name. tapTarget decides whether a touch was
// a tap, and the selection methods build a list from the card it hit. A non-empty list sets
// touchBegin_ to -1, so a testTouchEnd ending on a card then toggles nothing. The greying works
// through the selectable flag of CMyCard, which the tap and drag code respects.
constexpr int kNoCard = 64;  // the tap position of a touch on no card
constexpr int kDengJiCopies = 3;
constexpr int kHighestPlainPri = 19;

int indexOf(const CCard* card) {
    return SK_GetCardIndexEx(card->getId(), 0);
}

bool isTwoOrJoker(int id) {
    int index = SK_GetCardIndexEx(id, 0);
    return index == SK_INDEX_TWO || index == SK_INDEX_SMALL_JOKER || index == SK_INDEX_BIG_JOKER;
}

}  // namespace

bool GameManager::isSelectable(const CCard* card) {
    // A card of another type than CMyCard has no such flag and counts as selectable.
    auto* mine = dynamic_cast<const CMyCard*>(card);
    return !mine || mine->isSelectable();
}

// A card a tap never picks: a two, a joker, or the soldier card while it is special.
bool GameManager::isSpecialForTap(int id) const {
    return isTwoOrJoker(id) || (soldierIsSpecial() && id == soldierCard());
}

void GameManager::hideDragMasks() {
    for (CCard* card : hand_) {
        // Greyed cards are left out, as their mask marks the greying and not the drag.
        if (card->isVisible() && isSelectable(card)) card->showMask(false);
    }
}

// As the base's drag, but a greyed card keeps its mask.
void GameManager::testTouchMoved(const engine::Touch& touch, bool ignore) {
    // The base runs first because it may change the masks of greyed cards too; the loop then puts
    // them back.
    CCardManager::testTouchMoved(touch, ignore);
    for (CCard* card : hand_) {
        if (card->isVisible() && !isSelectable(card)) card->showMask(true);
    }
}

// Ending off the cards drops every raised card and tells whether there was one. Ending on a card
// toggles the whole range from where the touch began.
bool GameManager::testTouchEnd(const engine::Touch& touch, const _tagUNITE_TYPE&) {
    hideDragMasks();
    int end = cardIndexAt(touch.getLocation());
    if (end < 0) {
        bool dropped = false;
        for (CCard* card : hand_) {
            if (!card->isSelected()) continue;
            dropCard(card);
            dropped = true;
        }
        return dropped;
    }
    if (touchBegin_ < 0) return false;
    // The range works in both directions: begun at 7 and ended at 4, it toggles cards 4 to 7.
    int low = std::min(end, touchBegin_), high = std::max(end, touchBegin_);
    for (int i = low; i <= high; ++i) {
        CCard* card = hand_[static_cast<size_t>(i)];
        if (!card->isVisible()) continue;
        // A greyed card can be dropped here but not raised.
        if (!isSelectable(card) || card->isSelected()) {
            dropCard(card);
        } else {
            raiseCard(card);
        }
    }
    // Cleared so that the same drag cannot toggle its range a second time.
    touchBegin_ = -1;
    return true;
}

// The rightmost selectable card under a touch that ends where it began; null otherwise.
engine::Node* GameManager::tapTarget(const engine::Touch& touch) {
    hideDragMasks();
    int at = cardIndexAt(touch.getLocation());
    // A touch on no card is compared as 64, the same mark touchTap_ carries, since cardIndexAt
    // reports it as a negative number.
    if ((at < 0 ? kNoCard : at) != touchTap_) return nullptr;
    // Searched from the end, so where cards overlap the rightmost one under the finger wins.
    for (int i = static_cast<int>(hand_.size()) - 1; i >= 0; --i) {
        CCard* card = hand_[static_cast<size_t>(i)];
        if (card->isVisible() && isSelectable(card) && card->containsPoint(touch.getLocation())) {
            return card;
        }
    }
    return nullptr;
}

// Collects the selectable cards of one index in hand order. The soldier card can be left out
// because, while special, it is not picked along with its index.
CardList GameManager::groupOf(int index, bool leaveOutSoldier) const {
    CardList cards;
    int soldier = soldierCard();
    for (CCard* card : hand_) {
        if (indexOf(card) != index || !isSelectable(card)) continue;
        if (leaveOutSoldier && card->getId() == soldier) continue;
        cards.push_back(card);
    }
    return cards;
}

CardList GameManager::opeSelectFirstCards(const engine::Touch& touch) {
    auto* tapped = static_cast<CCard*>(tapTarget(touch));
    if (!tapped) return {};
    CardList chosen = opeSelectFirstCardsWithoutMove(touch, tapped);
    if (!chosen.empty()) touchBegin_ = -1;
    return chosen;
}

CardList GameManager::opeSelectFirstCardsWithoutMove(const engine::Touch&, CCard* card) {
    // For a card already raised the list stays empty and touchBegin_ is kept, so testTouchEnd can
    // still drop it.
    if (!card || card->isSelected() || isSpecialForTap(card->getId())) return {};
    return groupOf(indexOf(card), soldierIsSpecial());
}

CardList GameManager::opeTouchEnded(const _tagUNITE_TYPE& unit, const engine::Touch& touch) {
    auto* tapped = static_cast<CCard*>(tapTarget(touch));
    if (!tapped) return {};
    CardList chosen = opeSelectNoneFirstThrowCardsWithOutMove(indexOf(tapped), unit, touch);
    if (!chosen.empty()) touchBegin_ = -1;
    return chosen;
}

CardList GameManager::opeSelectNoneFirstThrowCardsWithOutMove(int index, const _tagUNITE_TYPE& unit,
                                                              const engine::Touch& touch) {
    int at = cardIndexAt(touch.getLocation());
    if (at < 0) return {};
    CCard* tapped = hand_[static_cast<size_t>(at)];
    // The touch is looked up again here; if the card under it has another index than the one asked
    // for, nothing is chosen.
    if (tapped->isSelected() || indexOf(tapped) != index) return {};
    // Raised jokers, and raised soldier cards while special, already fill places in the unit to be
    // answered.
    int special = static_cast<int>(std::count_if(hand_.begin(), hand_.end(), [this](CCard* c) {
        int id = c->getId();
        bool joker = SK_GetCardIndexEx(id, 0) >= SK_INDEX_SMALL_JOKER;
        return c->isSelected() && (joker || (soldierIsSpecial() && id == soldierCard()));
    }));
    // For a unit of 4 with one joker raised, 3 more cards are needed. A group of 5 is cut to its
    // first 3; a group of 2 is returned as it is.
    int need = std::clamp(unit.count, 0, SK_HAND_SLOTS) - special;
    if (need <= 0 || isSpecialForTap(tapped->getId())) return {};
    CardList group = groupOf(index, true);
    if (static_cast<int>(group.size()) > need) group.resize(static_cast<size_t>(need));
    return group;
}

CardList GameManager::opeSelectDengJiCard(const engine::Touch& touch) {
    auto* tapped = static_cast<CCard*>(tapTarget(touch));
    if (!tapped) return {};
    CardList chosen = opeSelectCardsWhenDengji(touch, tapped);
    if (!chosen.empty()) touchBegin_ = -1;
    return chosen;
}

// Picks every copy with the tapped card's index and suit, with no upper limit. The soldier card is
// refused here whether or not it is special at the moment, unlike in isSpecialForTap.
CardList GameManager::opeSelectCardsWhenDengji(const engine::Touch&, CCard* card) {
    int soldier = soldierCard();
    if (!card || card->isSelected() || card->getId() == soldier || isTwoOrJoker(card->getId())) {
        return {};
    }
    int index = indexOf(card), suit = SK_GetCardShapeEx(card->getId(), 0);
    CardList chosen;
    for (CCard* other : hand_) {
        int id = other->getId();
        if (id == soldier || SK_GetCardIndexEx(id, 0) != index ||
            SK_GetCardShapeEx(id, 0) != suit) {
            continue;
        }
        chosen.push_back(other);
    }
    return chosen;
}

// --- greying for deng ji ---------------------------------------------------------------------

int GameManager::GetCardIDNumsForGreyCard(int id) const {
    // The card itself is counted when it is in the hand, so a result of 3 means it and two more
    // copies.
    int index = SK_GetCardIndexEx(id, 0), suit = SK_GetCardShapeEx(id, 0);
    return static_cast<int>(std::count_if(hand_.begin(), hand_.end(), [&](CCard* card) {
        return SK_GetCardIndexEx(card->getId(), 0) == index &&
               SK_GetCardShapeEx(card->getId(), 0) == suit;
    }));
}

namespace {

void setGrey(CCard* card, bool selectable) {
    // The flag exists only on CMyCard, whereas the mask is set on any card.
    if (auto* mine = dynamic_cast<CMyCard*>(card)) mine->setSelectable(selectable);
    card->showMask(!selectable);
}

}  // namespace

// Greys every hand card but those the deng-ji step may name: no two or joker, three copies
// of its index and suit in the hand, and (where the rule asks) an index every chair got.
int GameManager::greyHandForDengJi() {
    // Both callers check rules_ first; this method relies on it.
    const int* missing = startInfo()->indexMissing;
    bool mustBeNotMissing = rules_->IsDengJiMustBeNotJuePai();
    int selectable = 0;
    for (CCard* card : hand_) {
        int id = card->getId();
        int index = SK_GetCardIndexEx(id, 0);
        int pri = SK_GetCardPRIEx(id, 1, 0);
        // An index outside 1 to SK_INDEX_SLOTS - 1 passes without a look at the table, which also
        // keeps the read of missing in range.
        bool everywhere =
            index <= 0 || index >= SK_INDEX_SLOTS || !mustBeNotMissing || missing[index] != 1;
        bool ok = everywhere && pri != 1 && pri <= kHighestPlainPri &&
                  GetCardIDNumsForGreyCard(id) >= kDengJiCopies;
        setGrey(card, ok);
        selectable += ok ? 1 : 0;
    }
    return selectable;
}

// Returns how many cards stay selectable; out is merely set to 0. When the rule is off the result
// is 0 as well, and out keeps its old value. Old greying and raised cards are cleared first, so no
// card is left raised under its mask.
int GameManager::OPE_GreyCardForDengJi(int& out) {
    if (!rules_ || !rules_->EnableSelectCardsForDengJi()) return 0;
    OPE_UnGrayCard();
    OPE_UnSelectCards();
    out = 0;
    return greyHandForDengJi();
}

// Greys again after the hand was rebuilt, as on a rejoin, but only during the call and on the own
// turn. In other cases it leaves the cards as they are and does not lift an existing greying.
void GameManager::OPE_UpdataGrayCards() {
    if (!rules_ || !rules_->EnableSelectCardsForDengJi()) return;
    const _tagGAME_START_INFO* start = startInfo();
    if (!(start->status & SK_STATUS_CALL) || start->currentChair != app()->GetChairNO()) return;
    greyHandForDengJi();
}

void GameManager::OPE_UnGrayCard() {
    // Makes every card selectable and removes its mask, including one left by a drag.
    for (CCard* card : hand_) setGrey(card, true);
    OPE_SortHand();
    adjustPostionWhenDeal();
}
