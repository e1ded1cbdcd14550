// Reading a selection as the game's unit while the default card functions are installed: one
// pass over the selection keeps, per index, the slots of its ordinary cards as a bit mask and
// the count of its cards, and the unit is laid from those masks; no call through the card
// functions and no walk over the 64 slots of a unit. It reads exactly what the general reading
// (GameTableRead.cpp) reads.

#include <algorithm>
#include <iterator>

#include "game/rules/CardKinds.h"
#include "game/rules/CardSlots.h"
#include "game/rules/GameTable.h"
#include "game/rules/UniteOps.h"

namespace {

constexpr uint32_t kOrdinaryIndexes = 0x3ffc;  // three .. ace

}  // namespace

// The selection by index. Positions are those of ids, the selection's cards in slot order; an
// index's count and mask are written when its first card is met (present says which are).
struct CGameTable::CountedSelection {
    int ids[SK_HAND_SLOTS];
    int n = 0;
    int apart = 0;                      // copies of the soldier card counted apart
    uint32_t present = 0;               // bit i: the selection holds a card of index i
    uint64_t jokers = 0;                // positions of the jokers, the soldier card apart
    uint8_t counts[SK_INDEX_SLOTS];     // cards of each present index, the soldier card apart
    uint64_t ordinary[SK_INDEX_SLOTS];  // positions of each present index's other cards

    int count(int index) const { return present >> index & 1 ? counts[index] : 0; }
    // The kinds, as CountKinds counts them: under the defaults only the two, the jokers and
    // the soldier card have kinds of their own.
    _tagCARDSCOUNT_EACHTYPE kinds() const {
        const int twos = count(SK_INDEX_TWO);
        const int small = count(SK_INDEX_SMALL_JOKER);
        const int big = count(SK_INDEX_BIG_JOKER);
        return {apart, big, small, twos, n - apart - twos - small - big};
    }
};

bool CGameTable::CountedReadingInstalled() {
    constexpr auto relaxed = std::memory_order_relaxed;
    return FP_SK_GetCardIndex.load(relaxed) == &SK_GetCardIndex &&
           FP_SK_GetCardShape.load(relaxed) == &SK_GetCardShape &&
           FP_SK_GetIndexPRI.load(relaxed) == &SK_GetIndexPRI;
}

void CGameTable::CountSelection(const int* cards, int n, CountedSelection& out) const {
    const int apart = SoldierOrNone();
    for (int slot = 0; slot < n; ++slot) {
        const int card = cards[slot];
        if (!SK_IsCardId(card)) continue;
        const int at = out.n++;
        out.ids[at] = card;
        if (card == apart) {
            ++out.apart;
            continue;
        }
        const SkCardCode code = SK_DEFAULT_CARD_CODES.of[card];
        const uint32_t indexBit = uint32_t{1} << code.index;
        if (!(out.present & indexBit)) {
            out.present |= indexBit;
            out.counts[code.index] = 0;
            out.ordinary[code.index] = 0;
        }
        ++out.counts[code.index];
        const uint64_t bit = uint64_t{1} << at;
        if (code.jokerShape || card == m_soldierCard) {
            out.jokers |= bit;
        } else {
            out.ordinary[code.index] |= bit;
        }
    }
}

bool CGameTable::ReadCounted(const int* cards, int n, _tagCARD_UNITE& list, int leading) {
    CountedSelection selection;
    CountSelection(cards, n, selection);
    if (!UniteHasRoom(list) || selection.n == 0) return false;
    if (!LayCounted(selection, list.unites[list.count], leading)) return false;
    ++list.count;
    return true;
}

// As LayNormal and LayByIndex read it: one index of three to ace, to which twos (when
// following), jokers and the soldier card may be added; valued by its highest ordinary index,
// else by its twos, its small jokers, its big jokers or the soldier card.
bool CGameTable::LayCounted(const CountedSelection& selection, _tagUNITE_TYPE& unit,
                            int leading) const {
    const bool soldierApart = selection.apart > 0;
    const uint32_t ordinaryIndexes = selection.present & kOrdinaryIndexes;
    const bool twos = selection.count(SK_INDEX_TWO) > 0;
    const bool severalIndexes = (ordinaryIndexes & (ordinaryIndexes - 1)) != 0;
    const bool mixed = severalIndexes || (ordinaryIndexes != 0 && twos && leading);
    if (selection.kinds().others > 0 && mixed) return false;

    int main = ordinaryIndexes ? 31 - __builtin_clz(ordinaryIndexes) : 0;
    if (main == 0) {
        if (twos) {
            main = SK_INDEX_TWO;
        } else if (selection.count(SK_INDEX_SMALL_JOKER) > 0) {
            main = SK_INDEX_SMALL_JOKER;
        } else if (selection.count(SK_INDEX_BIG_JOKER) > 0) {
            main = SK_INDEX_BIG_JOKER;
        } else if (soldierApart) {
            main = SK_DefaultCardIndex(m_soldierCard);
        } else {
            return false;
        }
    }
    unit.type = UNITE_TYPE_COUPLE;
    unit.mask = UNITE_TYPE_COUPLE;
    unit.value = SK_DefaultIndexPRI(main, SK_TABLE_RANK);
    unit.count = selection.n;
    std::fill(std::begin(unit.cards), std::end(unit.cards), SK_CARD_NONE);

    // Index by index, lowest first: its ordinary cards, then as many jokers (in slot order) as
    // it counts more cards, the share sorted.
    int laid = 0;
    uint64_t jokers = selection.jokers;
    for (uint32_t rest = selection.present; rest; rest &= rest - 1) {
        const int index = __builtin_ctz(rest);
        int* share = unit.cards + laid;
        int taken = 0;
        SK_ForEachSlot(selection.ordinary[index],
                       [&](int at) { share[taken++] = selection.ids[at]; });
        for (; taken < selection.counts[index] && jokers; jokers &= jokers - 1) {
            share[taken++] = selection.ids[__builtin_ctzll(jokers)];
        }
        if (taken == selection.counts[index]) SortCardsAscending(share, taken);
        laid += taken;
    }
    if (soldierApart) unit.cards[laid] = m_soldierCard;
    return true;
}

// A unit's cards lie in its first count slots and -1 fills the rest, unless a caller wrote it
// otherwise: then the general count walks every slot.
_tagCARDSCOUNT_EACHTYPE CGameTable::UnitKinds(const _tagUNITE_TYPE& unit) const {
    const int count = std::clamp(unit.count, 0, SK_HAND_SLOTS);
    if (!SK_SlotsEmptyFrom(unit.cards, count) || !SK_DefaultPrioritiesInstalled()) {
        return CountKinds(unit.cards, SK_HAND_SLOTS);
    }
    const int apart = SoldierOrNone();
    SkKindTally tally;
    for (int slot = 0; slot < count; ++slot) {
        const int card = unit.cards[slot];
        if (!SK_IsCardId(card)) continue;
        tally.add(card == apart ? kKindSoldier : SK_DEFAULT_CARD_CODES.of[card].kind);
    }
    return tally.counts();
}
