// The hint search: the next unit of the hand that beats the one on the table.
#include <algorithm>

#include "game/framework/CCard.h"
#include "game/framework/CCardManager.h"
#include "game/rules/CardFunctions.h"
#include "game/rules/SkTable.h"
#include "game/rules/UniteOps.h"

namespace {

// The longest run length that findUnit asks the run finders for.
constexpr int kLongestRun = 12;

// The rule table every search is made on: 216 cards of four packs, hands of 64, no options.
class HintTable : public CSkTable {
public:
    HintTable()
        : CSkTable(-1, -1, 1, 8, 0, 0, 3, SK_MAX_CARDS, SK_PACKS, SK_HAND_SLOTS, 0, 0, 0, 0,
                   nullptr, 30, 4, 2, 400, 0, 100, SK_GetCardIndex, SK_GetCardShape,
                   SK_GetCardValue, SK_GetCardScore, SK_GetCardPRI, SK_GetIndexPRI) {}
};

// A toBeat of 0 means there is nothing to beat, so each type in the mask may be tried; otherwise
// the search stays within the type on the table.
bool tries(int mask, int toBeat, int type) {
    return (mask & type) != 0 && (toBeat == 0 || toBeat == type);
}

// The finders in the order the search tries them; true at the first that finds a unit.
bool findUnit(CSkTable& table, const int* hand, int n, const int* counts, int jokers,
              _tagUNITE_TYPE& result, int mask, int toBeat) {
    // On entry result holds the unit to beat, put there by OPE_BulidCard, and a finder that
    // succeeds leaves its unit in the same place. The simple types come before the runs, so when
    // leading, a single is preferred to anything longer.
    if (tries(mask, toBeat, UNITE_TYPE_SINGLE) && table.GetCardType_Single(hand, n, result))
        return true;
    if (tries(mask, toBeat, UNITE_TYPE_COUPLE) &&
        table.GetCardType_Couple(hand, n, counts, SK_INDEX_SLOTS, jokers, result)) {
        return true;
    }
    if (tries(mask, toBeat, UNITE_TYPE_THREE) &&
        table.GetCardType_Three(hand, n, counts, SK_INDEX_SLOTS, jokers, result)) {
        return true;
    }
    if (tries(mask, toBeat, UNITE_TYPE_THREE_COUPLE) &&
        table.GetCardType_Three_Couple(hand, n, counts, SK_INDEX_SLOTS, jokers, result)) {
        return true;
    }
    struct Run {
        int type;
        int shortest;
        bool (CSkTable::*find)(const int*, int, const int*, int, int, _tagUNITE_TYPE&, int);
    };
    // Each row pairs a run type with its shortest length and the member function that looks for
    // it. The lengths are tried upwards, so the shortest run found wins; a single run starts at 5,
    // the others at 2.
    const Run runs[] = {{UNITE_TYPE_ABT_SINGLE, 5, &CSkTable::GetCardType_ABT_Single},
                        {UNITE_TYPE_ABT_COUPLE, 2, &CSkTable::GetCardType_ABT_Couple},
                        {UNITE_TYPE_ABT_THREE, 2, &CSkTable::GetCardType_ABT_Three},
                        {UNITE_TYPE_ABT_THREE_COUPLE, 2, &CSkTable::GetCardType_ABT_Three_Couple}};
    for (const Run& run : runs) {
        if (!tries(mask, toBeat, run.type)) continue;
        for (int length = run.shortest; length <= kLongestRun; ++length) {
            if ((table.*run.find)(hand, n, counts, SK_INDEX_SLOTS, jokers, result, length))
                return true;
        }
    }
    return false;
}

// Whether the ids take every card of each index they touch in the hand.
bool takesWholeGroups(const int* found, const int* handCounts) {
    // A hand with three cards of an index and a unit that uses two of them gives 3 against 2, so
    // the unit is refused because it would break up the group. Indexes the unit does not touch are
    // ignored.
    int counts[SK_INDEX_SLOTS] = {};
    SK_LayCards(found, SK_HAND_SLOTS, counts, 0);
    for (int index = 0; index < SK_INDEX_SLOTS; ++index) {
        if (counts[index] != 0 && counts[index] != handCounts[index]) return false;
    }
    return true;
}

}  // namespace

int CCardManager::currentRank() {
    CSkTable* table = getTable();
    // Without a table the two stands in as the current rank, so callers can compare priorities at
    // any time.
    return table ? table->GetCurrentRank() : SK_INDEX_TWO;
}

int CCardManager::readHand(int* ids, int* counts) const {
    // Both arrays are reset first, so the caller may pass uninitialised ones. They must have
    // SK_HAND_SLOTS and SK_INDEX_SLOTS entries.
    QopInitChairCards(ids, SK_HAND_SLOTS);
    std::fill(counts, counts + SK_INDEX_SLOTS, 0);
    int n = RUL_GetInHandCards(ids);
    SK_LayCards(ids, SK_HAND_SLOTS, counts, 0);
    return n;
}

// Finds one unit in the hand that beats toBeat, writes its cards to out and returns 1, or returns
// 0 and leaves out untouched. toBeat is taken by value, which lets callers pass the same variable
// as toBeat and as result to climb from one unit to the next. Just the found cards are written, so
// the rest of out keeps what the caller put there.
int CCardManager::OPE_BulidCard(const int* hand, int handCount, int* out, int outCount,
                                _tagUNITE_TYPE toBeat, _tagUNITE_TYPE& result, int typeMask, int) {
    HintTable table;
    int n = std::clamp(handCount, 0, SK_HAND_SLOTS);
    int counts[SK_INDEX_SLOTS] = {};
    int jokers = 0;
    table.PreDealCards(hand, n, counts, SK_INDEX_SLOTS, jokers);
    result = toBeat;
    if (!findUnit(table, hand, n, counts, jokers, result, typeMask, toBeat.type)) return 0;
    int found = std::clamp(result.count, 0, std::min(outCount, SK_HAND_SLOTS));
    std::copy(result.cards, result.cards + found, out);
    return 1;
}

// Looks for a hint that splits no group. It continues from the last such hint when there is one,
// so repeated calls climb through the stronger units instead of offering the same one again.
// bestHint_ moves on success and stays where it was when the search runs out.
CardList CCardManager::OnBestReMind(const _tagUNITE_TYPE& unit) {
    int hand[SK_HAND_SLOTS], handCounts[SK_INDEX_SLOTS];
    readHand(hand, handCounts);
    _tagUNITE_TYPE start = bestHint_.type != 0 ? bestHint_ : unit;
    int out[SK_HAND_SLOTS];
    for (;;) {
        // The slots are emptied on each round because takesWholeGroups reads all of them, and
        // cards left from a longer unit would be counted too.
        QopInitChairCards(out, SK_HAND_SLOTS);
        // A refused unit stays in start and becomes the one to beat. If the search offers a pair
        // out of three eights, that pair is refused and the next round looks for something above
        // it, such as the two kings.
        if (!OPE_BulidCard(hand, SK_HAND_SLOTS, out, SK_HAND_SLOTS, start, start, kHintTypes, 1)) {
            return {};
        }
        if (takesWholeGroups(out, handCounts)) {
            bestHint_ = start;
            return getArrayByIDs(out, SK_HAND_SLOTS);
        }
    }
}

// Walks through the hints in a cycle over repeated calls. Units that split no group come first;
// once they run out, plainHint_ climbs through units that may split one. When those run out as
// well, the walk starts again from the unit on the table.
CardList CCardManager::OnReMind(const _tagUNITE_TYPE& unit) {
    CardList best = OnBestReMind(unit);
    if (!best.empty()) return best;
    int hand[SK_HAND_SLOTS], handCounts[SK_INDEX_SLOTS];
    readHand(hand, handCounts);
    int out[SK_HAND_SLOTS];
    QopInitChairCards(out, SK_HAND_SLOTS);
    if (plainHint_.type != 0) {
        if (OPE_BulidCard(hand, SK_HAND_SLOTS, out, SK_HAND_SLOTS, plainHint_, plainHint_,
                          kHintTypes, 1)) {
            return getArrayByIDs(out, SK_HAND_SLOTS);
        }
        // Clearing bestHint_ makes OnBestReMind start from the given unit again. If it then finds
        // something, plainHint_ is cleared too, so that the plain hints also restart on their next
        // turn.
        ClearUnite(bestHint_);
        best = OnBestReMind(unit);
        if (!best.empty()) {
            ClearUnite(plainHint_);
            return best;
        }
    }
    // Reached when no plain hint is under way or the cycle has restarted without a whole-group
    // unit. out is still empty, since a failed search does not write to it.
    if (!OPE_BulidCard(hand, SK_HAND_SLOTS, out, SK_HAND_SLOTS, unit, plainHint_, kHintTypes, 1)) {
        return {};
    }
    return getArrayByIDs(out, SK_HAND_SLOTS);
}

// Unlike OnReMind, this starts from the given unit on each call and leaves bestHint_ alone, so it
// does not step through hints. A unit that splits no group is preferred; failing that, the first
// unit that beats the given one is returned and kept in plainHint_.
CardList CCardManager::OnReMind2(const _tagUNITE_TYPE& unit) {
    int hand[SK_HAND_SLOTS], handCounts[SK_INDEX_SLOTS];
    readHand(hand, handCounts);
    _tagUNITE_TYPE search = unit;
    int out[SK_HAND_SLOTS];
    auto build = [&](const _tagUNITE_TYPE& from, _tagUNITE_TYPE& into) {
        QopInitChairCards(out, SK_HAND_SLOTS);
        return OPE_BulidCard(hand, SK_HAND_SLOTS, out, SK_HAND_SLOTS, from, into, kHintTypes, 0) ||
               OPE_BulidCard(hand, SK_HAND_SLOTS, out, SK_HAND_SLOTS, from, into, kHintTypes, 1);
    };
    while (build(search, search)) {
        if (takesWholeGroups(out, handCounts)) return getArrayByIDs(out, SK_HAND_SLOTS);
    }
    if (!build(unit, plainHint_)) return {};
    return getArrayByIDs(out, SK_HAND_SLOTS);
}

// Returns 1 when the hand has cards but none of its units beats the given one, and 0 otherwise, an
// empty hand included. plainHint_ serves as scratch space for the search, so after a find both
// hints are reset and the next hint starts from the table's unit.
int CCardManager::havenoBigger(const _tagUNITE_TYPE& unit) {
    int hand[SK_HAND_SLOTS], handCounts[SK_INDEX_SLOTS];
    int n = readHand(hand, handCounts);
    if (n == 0) return 0;
    int out[SK_HAND_SLOTS];
    QopInitChairCards(out, SK_HAND_SLOTS);
    if (!OPE_BulidCard(hand, n, out, SK_HAND_SLOTS, unit, plainHint_, kHintTypes, 1)) return 1;
    resetReMind();
    return 0;
}

// A hint whose type is 0 counts as not started, so after this the next search begins at the unit
// it is given.
void CCardManager::resetReMind() {
    ClearUnite(plainHint_);
    ClearUnite(bestHint_);
}

CardList CCardManager::opeSeclectMinUnite() {
    if (hand_.empty()) return {};
    int counts[SK_INDEX_SLOTS] = {};
    for (CCard* card : hand_) {
        // Cards with an id below 0 have no index and are left out of the counts.
        if (card->getId() < 0) continue;
        int index = SK_GetCardIndexEx(card->getId(), 0);
        if (index >= 0 && index < SK_INDEX_SLOTS) ++counts[index];
    }
    // The row runs from high to low after sortCardByValue, so its last card is the first choice.
    // If its group has three cards or fewer, that whole group is returned.
    int candidate = SK_GetCardIndexEx(hand_[hand_.size() - 1]->getId(), 0);
    if (counts[candidate] > 3) {
        const int rank = currentRank();
        for (int n = 1; n <= 7; ++n) {
            int lowest = -1;
            for (int j = 0; j < SK_INDEX_SLOTS; ++j) {
                if (counts[j] != n) continue;
                // Among indexes held exactly n times, the one with the lowest priority under the
                // current rank is kept.
                if (lowest < 0 ||
                    SK_GetIndexPRIEx(j, rank, 0) < SK_GetIndexPRIEx(lowest, rank, 0)) {
                    lowest = j;
                }
            }
            if (lowest >= 0) candidate = lowest;
        }
    }
    CardList cards;
    for (CCard* card : hand_) {
        if (card->getId() >= 0 && SK_GetCardIndexEx(card->getId(), 0) == candidate)
            cards.push_back(card);
    }
    return cards;
}
