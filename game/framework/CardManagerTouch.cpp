// Selecting hand cards by tap and drag.
#include <algorithm>
#include <cmath>

#include "common/session/GameData.h"
#include "game/framework/CCard.h"
#include "game/framework/CCardManager.h"
#include "game/rules/CardFunctions.h"
#include "game/rules/SkTable.h"

using engine::Vec2;

namespace {

int indexOf(const CCard* card) {
    return SK_GetCardIndexEx(card->getId(), 0);
}

// Leaves the three to the ace, as neither the two nor a joker may be part of a run picked here.
bool isStraightIndex(int index) {
    return index > SK_INDEX_TWO && index < SK_INDEX_SMALL_JOKER;
}

constexpr int kStraightLength = 5;
// The types for which a dragged range is accepted whole in opeSelectFirstCardsWithMove.
constexpr int kRunTypes = UNITE_TYPE_ABT_SINGLE | UNITE_TYPE_ABT_COUPLE;

}  // namespace

// Searches from the right because neighbouring cards overlap and the right one is taken to be on
// top. Hidden cards are passed over, and -1 means that no card was hit.
int CCardManager::cardIndexAt(Vec2 world) const {
    for (int i = static_cast<int>(hand_.size()) - 1; i >= 0; --i) {
        CCard* card = hand_[static_cast<size_t>(i)];
        if (card->isVisible() && card->containsPoint(world)) return i;
    }
    return -1;
}

// Both fields start equal but live differently: touchBegin_ is set to -1 once a selection has used
// the touch, while touchTap_ keeps the touched card so that opeTouchEnded can tell a tap from a
// drag.
void CCardManager::testBeganMask(const engine::Touch& touch) {
    touchBegin_ = cardIndexAt(touch.getLocation());
    touchTap_ = touchBegin_;
}

void CCardManager::testTouchMoved(const engine::Touch& touch, bool ignore) {
    // Set before the checks, so a drag that is ignored or leaves the cards still counts as
    // movement when opeSelectFirstCards chooses its way.
    touchMoved_ = true;
    int at = cardIndexAt(touch.getLocation());
    if (at < 0 || touchBegin_ < 0 || ignore) return;
    int low = std::min(at, touchBegin_), high = std::max(at, touchBegin_);
    for (int i = 0; i < static_cast<int>(hand_.size()); ++i) {
        CCard* card = hand_[static_cast<size_t>(i)];
        // Cards outside the range lose their mask in the same pass, so the marked range shrinks
        // again when the finger moves back.
        if (card->isVisible()) card->showMask(i >= low && i <= high);
    }
}

// Finishes a tap or drag by flipping the cards between its two ends, and returns whether the touch
// had an effect. The masks are removed first, whatever the outcome.
bool CCardManager::testTouchEnd(const engine::Touch& touch, const _tagUNITE_TYPE&) {
    for (CCard* card : hand_) {
        if (card->isVisible()) card->showMask(false);
    }
    Vec2 at = touch.getLocation();
    int end = cardIndexAt(at);
    if (end < 0 && !hand_.empty()) {
        CCard* first = hand_[0];
        // A release beside the row but at its height counts as one on the nearest end card, so a
        // drag may overshoot the row. The height is taken from the origin, since the first card
        // itself may be raised.
        if (std::fabs(at.y - first->getOrigin().y) <= getCardHeight() / 2) {
            bool leftOfRow = at.x < first->getPositionX() - first->getContentSize().width / 2;
            end = leftOfRow ? 0 : static_cast<int>(hand_.size()) - 1;
        }
    }
    // A touch that began off the cards, or ended away from the row, lowers the raised cards
    // instead. The result is true if there was one to lower.
    if (end < 0 || touchBegin_ < 0) {
        bool dropped = false;
        for (CCard* card : hand_) {
            if (!card->isSelected()) continue;
            dropCard(card);
            dropped = true;
        }
        return dropped;
    }
    int low = std::min(end, touchBegin_), high = std::max(end, touchBegin_);
    // Each visible card flips on its own: a drag from position 2 to 5 with card 3 raised lowers
    // card 3 and raises 2, 4 and 5.
    for (int i = low; i <= high; ++i) {
        CCard* card = hand_[static_cast<size_t>(i)];
        if (!card->isVisible()) continue;
        if (card->isSelected()) {
            dropCard(card);
        } else {
            raiseCard(card);
        }
    }
    touchBegin_ = -1;
    return true;
}

bool CCardManager::testClickCard(const engine::Touch& touch, const _tagUNITE_TYPE& unit) {
    return !hand_.empty() && testTouchEnd(touch, unit);
}

// True when the touch began off the cards, and also after a selection has used it up and set
// touchBegin_ to -1.
bool CCardManager::touchInvalidZone(const engine::Touch&) const {
    return touchBegin_ == -1;
}

// Offers a completed unit for the current touch. When there is one, touchBegin_ is cleared so that
// touchInvalidZone reports the touch as used; when there is none, it stays set and testTouchEnd
// can still flip the cards.
CardList CCardManager::opeSelectFirstCards(const engine::Touch& touch) {
    int at = cardIndexAt(touch.getLocation());
    if (at < 0) return {};
    CardList chosen = touchMoved_
                          ? opeSelectFirstCardsWithMove(touch)
                          : opeSelectFirstCardsWithoutMove(touch, hand_[static_cast<size_t>(at)]);
    if (!chosen.empty()) touchBegin_ = -1;
    return chosen;
}

// Completes a pair or a three from a single tap when such a unit lies on the table. The release
// must be on the card where the touch began, and a card that is already among the hint cards gives
// nothing.
CardList CCardManager::opeTouchEnded(const _tagUNITE_TYPE& unit, const engine::Touch& touch) {
    int at = cardIndexAt(touch.getLocation());
    if (at < 0 || at != touchTap_) return {};
    CCard* tapped = hand_[static_cast<size_t>(at)];
    if (hintCards_.contains(tapped)) return {};
    int index = indexOf(tapped);
    int count = static_cast<int>(std::count_if(
        hand_.begin(), hand_.end(), [index](CCard* card) { return indexOf(card) == index; }));
    if (unit.type == UNITE_TYPE_THREE || unit.type == UNITE_TYPE_THREE_COUPLE) {
        return opeSelectThree(tapped->getId(), count, unit);
    }
    if (unit.type == UNITE_TYPE_COUPLE) return opeSelectCouple(tapped->getId(), count, unit);
    return {};
}

namespace {

// Hand cards of one index, left to right.
CardList cardsOfIndex(const RefVector<CCard>& hand, int index) {
    CardList cards;
    for (CCard* card : hand) {
        if (indexOf(card) == index) cards.push_back(card);
    }
    return cards;
}

}  // namespace

// Chooses the cards that go with a tapped one against a pair. Exactly four of an index are taken
// together, whatever the value on the table. Otherwise the index must rank above the unit: two
// cards are both taken, of three the tapped one and a neighbour, and five or more give nothing.
CardList CCardManager::opeSelectCouple(int id, int count, const _tagUNITE_TYPE& unit) {
    int index = SK_GetCardIndexEx(id, 0);
    CardList same = cardsOfIndex(hand_, index);
    CardList chosen;
    if (count == 4) {
        chosen = same;
    } else if (SK_GetIndexPRIEx(index, currentRank(), 0) > unit.value && count >= unit.count) {
        if (count == 2) chosen = same;
        if (count == 3) {
            auto tapped = std::find_if(hand_.begin(), hand_.end(),
                                       [id](CCard* c) { return c->getId() == id; });
            if (tapped == hand_.end()) return {};
            size_t at = static_cast<size_t>(tapped - hand_.begin());
            // Cards of one index stand side by side in the sorted row, so if the right neighbour
            // differs, the left one matches. With the three at positions 4 to 6, a tap on 6 takes
            // 5 and 6, and a tap on 4 takes 4 and 5.
            bool rightSame = at + 1 < hand_.size() && indexOf(hand_[at + 1]) == index;
            CCard* neighbour = rightSame ? hand_[at + 1] : (at > 0 ? hand_[at - 1] : nullptr);
            chosen = {*tapped};
            if (neighbour) chosen.push_back(neighbour);
        }
    }
    if (chosen.empty() || hasSelected(chosen)) return {};
    // These cards are added to the hint cards without clearing the earlier ones, unlike
    // setHintCards, and opeTouchEnded then ignores further taps on them.
    for (CCard* card : chosen) {
        if (!hintCards_.contains(card)) hintCards_.push_back(card);
    }
    return chosen;
}

CardList CCardManager::opeSelectThree(int id, int count, const _tagUNITE_TYPE& unit) {
    int index = SK_GetCardIndexEx(id, 0);
    CardList chosen;
    bool beats = SK_GetIndexPRIEx(index, currentRank(), 0) > unit.value && count >= 3;
    // The whole group is taken, not just three cards, so five of an index that beats the unit are
    // returned as five. Four are taken even when they rank below it.
    if (count == 4 || beats) chosen = cardsOfIndex(hand_, index);
    if (chosen.empty() || hasSelected(chosen)) return {};
    for (CCard* card : chosen) {
        if (!hintCards_.contains(card)) hintCards_.push_back(card);
    }
    return chosen;
}

bool CCardManager::includeAbtSingle(const int* counts, int from, int to) {
    if (from < 1 || to >= SK_INDEX_SLOTS || from > to) return false;
    for (int index = from; index <= to; ++index) {
        if (counts[index] <= 0 || !isStraightIndex(index)) return false;
    }
    return true;
}

// On success the counts of the range are cut to 2 each. On failure they are unchanged, which lets
// completeRun test the same array for a straight next.
bool CCardManager::includeAbtCouple(int* counts, int from, int to) {
    if (from < 1 || to >= SK_INDEX_SLOTS || from > to) return false;
    for (int index = from; index <= to; ++index) {
        if (counts[index] < 2 || !isStraightIndex(index)) return false;
    }
    std::fill(counts + from, counts + to + 1, 2);
    return true;
}

// Puts the two values in ascending order; it does nothing when a is not greater than b.
void CCardManager::swap(int& a, int& b) {
    if (a > b) std::swap(a, b);
}

void CCardManager::setHintCards(const CardList& cards) {
    hintCards_.clear();
    for (CCard* card : cards) hintCards_.push_back(card);
}

// Takes, from the right of the hand positions low..high, cards until each index has its need.
CardList CCardManager::takeFromRight(int low, int high, int* need, const CardList& taken) const {
    CardList chosen = taken;
    for (int i = high; i >= low; --i) {
        CCard* card = hand_[static_cast<size_t>(i)];
        int index = indexOf(card);
        // The cards passed in as taken are skipped, so they do not use up the need. need is
        // counted down in the caller's array, and if the range runs out of cards the result is
        // simply short.
        if (need[index] <= 0 || std::find(chosen.begin(), chosen.end(), card) != chosen.end())
            continue;
        --need[index];
        chosen.push_back(card);
    }
    return chosen;
}

// The number of raised cards decides the completion: one is treated as the far end of a run, two
// as the start of a straight. Other numbers give nothing.
CardList CCardManager::opeSelectFirstCardsWithoutMove(const engine::Touch&, CCard* tapped) {
    CardList selected = getSelectedCards();
    if (selected.size() == 1) return completeRun(selected[0], tapped);
    if (selected.size() == 2) return extendStraight(selected[0], selected[1], tapped);
    return {};
}

// One raised card and a tap more than three indexes and three places away: the cards between
// complete a run of pairs (returned only) or a straight (also the hint cards).
CardList CCardManager::completeRun(CCard* held, CCard* tapped) {
    auto position = [this](CCard* card) {
        return static_cast<int>(std::find(hand_.begin(), hand_.end(), card) - hand_.begin());
    };
    int lowIndex = indexOf(held), highIndex = indexOf(tapped);
    int lowPos = position(held), highPos = position(tapped);
    // Indexes and positions are ordered separately because they run in opposite directions: in a
    // row sorted from high to low, the lower index stands further right.
    swap(lowIndex, highIndex);
    swap(lowPos, highPos);
    // A difference of 4 is the smallest that passes, which means at least five indexes from end to
    // end.
    if (highIndex - lowIndex <= 3 || highPos - lowPos <= 3) return {};
    int counts[SK_INDEX_SLOTS] = {};
    // Just the cards between the two ends are counted, so a second card of an end index that lies
    // outside them does not help to make a pair.
    for (int i = lowPos; i <= highPos; ++i) ++counts[indexOf(hand_[static_cast<size_t>(i)])];
    int need[SK_INDEX_SLOTS] = {};
    if (includeAbtCouple(counts, lowIndex, highIndex)) {
        std::fill(need + lowIndex, need + highIndex + 1, 2);
        // The held and the tapped card are already in the result, so their indexes need one card
        // less. A run over five indexes needs 10 cards, of which 8 come from the row.
        --need[indexOf(held)];
        --need[indexOf(tapped)];
        return takeFromRight(lowPos, highPos, need, {held, tapped});
    }
    if (!includeAbtSingle(counts, lowIndex, highIndex)) return {};
    // The ends are the held and the tapped card, so one card is needed for each index strictly
    // between them.
    std::fill(need + lowIndex + 1, need + highIndex, 1);
    CardList straight = takeFromRight(lowPos, highPos, need, {held, tapped});
    setHintCards(straight);
    return straight;
}

// Two raised cards and a tap of three consecutive indexes: a card of each of the next two
// indexes, from the right, makes a straight of five (the two, the jokers and missing indexes
// make none).
CardList CCardManager::extendStraight(CCard* first, CCard* second, CCard* tapped) {
    int indexes[3] = {indexOf(first), indexOf(second), indexOf(tapped)};
    // Sorting makes the order of raising and tapping irrelevant. Indexes 5, 6 and 7 then call for
    // 8 and 9.
    std::sort(indexes, indexes + 3);
    if (indexes[1] != indexes[0] + 1 || indexes[2] != indexes[1] + 1) return {};
    // This loop also keeps the two writes to need within the array, because an index beyond the
    // ace ends the method here.
    for (int index = indexes[0]; index <= indexes[2] + 2; ++index) {
        if (!isStraightIndex(index) || cardsOfIndex(hand_, index).empty()) return {};
    }
    int need[SK_INDEX_SLOTS] = {};
    need[indexes[2] + 1] = need[indexes[2] + 2] = 1;
    CardList straight =
        takeFromRight(0, static_cast<int>(hand_.size()) - 1, need, {first, second, tapped});
    if (straight.size() != kStraightLength) return {};
    setHintCards(straight);
    return straight;
}

// Turns a dragged range into a selection. If the rules accept the whole range as a run, it is
// taken as it is; otherwise a straight is picked out of it, provided it has at least five cards.
CardList CCardManager::opeSelectFirstCardsWithMove(const engine::Touch& touch) {
    CSkTable* table = getTable();
    int at = cardIndexAt(touch.getLocation());
    if (!table || at < 0 || touchBegin_ < 0) return {};
    int low = std::min(at, touchBegin_), high = std::max(at, touchBegin_);
    CardList collected(hand_.begin() + low, hand_.begin() + high + 1);
    int ids[SK_HAND_SLOTS];
    int n = std::min(static_cast<int>(collected.size()), SK_HAND_SLOTS);
    for (int i = 0; i < n; ++i) ids[i] = collected[static_cast<size_t>(i)]->getId();
    _tagCARD_UNITE list{};
    CardList chosen;
    if (table->GetUniteDetails(GameData::sharedGameData()->getChairNo(), ids, n, list, kRunTypes)) {
        chosen = collected;
    } else if (n >= kStraightLength) {
        chosen = firstStraight(collected);
    }
    if (chosen.empty()) return {};
    // When containsArrayInAI recognises the choice, the hint cards are dropped and nothing is
    // returned. touchBegin_ then stays set, so the drag can still end as a plain flip in
    // testTouchEnd.
    if (containsArrayInAI(chosen)) {
        hintCards_.clear();
        return {};
    }
    setHintCards(chosen);
    return chosen;
}

// One card per index of the first run of five or more consecutive indexes that starts at the
// three to the ten and ends by the ace, in the order of the cards.
CardList CCardManager::firstStraight(const CardList& cards) {
    bool present[SK_INDEX_SLOTS] = {};
    for (CCard* card : cards) present[indexOf(card)] = true;
    // The lowest possible start is tried first. The ten is the last one, as ten to ace is the
    // highest run of five.
    for (int start = SK_INDEX_THREE; start <= SK_INDEX_TEN; ++start) {
        if (!present[start]) continue;
        int end = start;
        while (end + 1 < SK_INDEX_SLOTS && present[end + 1]) ++end;
        // end is the last index present without a gap, so three to eight gives six cards, not
        // five. A run that goes on past the ace is passed over for this start.
        if (end - start + 1 < kStraightLength || end > SK_INDEX_ACE) continue;
        CardList straight;
        bool taken[SK_INDEX_SLOTS] = {};
        for (CCard* card : cards) {
            int index = indexOf(card);
            // The first card met of each index is used and its duplicates are skipped, so a range
            // of 8 8 7 6 5 4 gives the five cards 8 7 6 5 4.
            if (index < start || index > end || taken[index]) continue;
            taken[index] = true;
            straight.push_back(card);
        }
        return straight;
    }
    return {};
}
