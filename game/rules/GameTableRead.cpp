// Reading a selection as the game's unit: one walk over the occupied slots counts the cards by
// index and by kind, and the unit is laid from those counts.

#include <algorithm>
#include <iterator>

#include "game/rules/CardKinds.h"
#include "game/rules/CardSlots.h"
#include "game/rules/GameTable.h"
#include "game/rules/UniteOps.h"

namespace {

using Kind = SkKind;
using KindTally = SkKindTally;

struct KindTable {
    Kind of[SK_INDEX_SLOTS];
};

// Runs at compile time and asks SK_DefaultIndexPRI, so a priority function installed at run time
// has no part in the result. IndexKinds decides whether the table applies.
constexpr KindTable defaultKinds() {
    KindTable table{};
    for (int index = 0; index < SK_INDEX_SLOTS; ++index) {
        table.of[index] = SK_KindOfPri(SK_DefaultIndexPRI(index, SK_TABLE_RANK));
    }
    return table;
}

constexpr KindTable kDefaultKinds = defaultKinds();

// The kind of a card of each index at the table's rank, under the installed priorities.
class IndexKinds {
public:
    explicit IndexKinds(unsigned option) : m_option(option) {
        // With the default priority function installed, m_of stays on the compile-time table and
        // m_asked is left unfilled. With another one, each index is asked once here, so later
        // lookups are plain array reads. m_of then points into this same object, so a copied
        // IndexKinds would still read the table of its source.
        if (FP_SK_GetIndexPRI.load(std::memory_order_relaxed) == &SK_GetIndexPRI) return;
        for (int index = 0; index < SK_INDEX_SLOTS; ++index) m_asked.of[index] = Ask(index);
        m_of = m_asked.of;
    }
    Kind operator()(int index) const {
        // An index outside the table is put to the priority function on the spot instead of being
        // read past the array.
        return index >= 0 && index < SK_INDEX_SLOTS ? m_of[index] : Ask(index);
    }

private:
    Kind Ask(int index) const {
        return SK_KindOfPri(SK_GetIndexPRIEx(index, SK_TABLE_RANK, m_option));
    }

    unsigned m_option;
    const Kind* m_of = kDefaultKinds.of;
    KindTable m_asked;
};

bool isIndex(int index) {
    return index >= 0 && index < SK_INDEX_SLOTS;
}

}  // namespace

bool CGameTable::IsJokerCard(int card) const {
    if (!SK_IsCardId(card)) return false;
    // The soldier card counts as a joker whatever its shape, so ReadSelection also sets its joker
    // bit.
    return SK_GetCardShapeEx(card, m_option) == SK_SHAPE_JOKER || card == m_soldierCard;
}

_tagCARDSCOUNT_EACHTYPE CGameTable::CountKinds(const int* cards, int n) const {
    KindTally tally;
    const int soldier = SoldierOrNone();
    const uint64_t slots = SK_CardSlots(cards, n);
    // Under the default priorities a card's kind is looked up directly by card id; otherwise it
    // goes from card to index to kind. Both paths test for the soldier first, so that card is
    // tallied as the soldier and not under its own index.
    if (SK_DefaultPrioritiesInstalled()) {
        SK_ForEachSlot(slots, [&](int slot) {
            const int card = cards[slot];
            tally.add(card == soldier ? kKindSoldier : SK_DEFAULT_CARD_CODES.of[card].kind);
        });
        return tally.counts();
    }
    const SkCardReader indexOf = SK_CardIndexReader(m_option);
    const IndexKinds kindOf(m_option);
    SK_ForEachSlot(slots, [&](int slot) {
        const int card = cards[slot];
        tally.add(card == soldier ? kKindSoldier : kindOf(indexOf(card)));
    });
    return tally.counts();
}

void CGameTable::ReadSelection(const int* cards, int n, Selection& out) const {
    out.n = 0;
    out.jokers = 0;
    std::fill(std::begin(out.counts), std::end(out.counts), 0);
    KindTally tally;
    const int soldier = SoldierOrNone();
    const SkCardReader indexOf = SK_CardIndexReader(m_option);
    const IndexKinds kindOf(m_option);
    SK_ForEachSlot(SK_CardSlots(cards, n), [&](int slot) {
        const int card = cards[slot];
        // Positions are packed: cards in slots 0, 3 and 5 become positions 0, 1 and 2. The bits of
        // out.jokers and the entries of out.indexes follow these positions, not the slots.
        const int at = out.n++;
        out.ids[at] = card;
        if (IsJokerCard(card)) out.jokers |= uint64_t{1} << at;
        // Set before the early returns below, so the soldier and any card whose index lies outside
        // the table keep -1 and add nothing to out.counts.
        out.indexes[at] = -1;
        if (card == soldier) {
            tally.add(kKindSoldier);
            return;
        }
        const int index = indexOf(card);
        tally.add(kindOf(index));
        if (!isIndex(index)) return;
        ++out.counts[index];
        out.indexes[at] = index;
    });
    out.kinds = tally.counts();
}

bool CGameTable::LayNormal(const Selection& selection, const int* counts, _tagUNITE_TYPE& unit,
                           int valid, int soldierCard, int leading) {
    const _tagCARDSCOUNT_EACHTYPE& kinds = selection.kinds;
    if (valid <= 0) return false;
    const bool soldierApart = kinds.soldier > 0;
    int ordinaryIndexes = 0;
    int highest = 0;
    for (int index = SK_INDEX_THREE; index <= SK_INDEX_ACE; ++index) {
        if (counts[index] <= 0) continue;
        ++ordinaryIndexes;
        highest = index;
    }
    const bool twos = counts[SK_INDEX_TWO] > 0;
    // With kinds.others above 0, at most one index from three to ace may appear, and when leading
    // the twos count as one more. One such index plus twos gives 1 + 1 = 2 and is refused when
    // leading, but 1 + 0 = 1 and passes when following.
    if (kinds.others > 0 && ordinaryIndexes + (twos && leading ? 1 : 0) > 1) return false;

    int main = highest;
    // 0 is taken to mean that no index from three to ace was counted. The unit's priority then
    // comes from the twos, the small joker, the big joker or the soldier, in that order. The
    // refusals all come before StartUnite, so they leave the unit untouched.
    if (main == 0) {
        if (twos) {
            main = SK_INDEX_TWO;
        } else if (counts[SK_INDEX_SMALL_JOKER] > 0) {
            main = SK_INDEX_SMALL_JOKER;
        } else if (counts[SK_INDEX_BIG_JOKER] > 0) {
            main = SK_INDEX_BIG_JOKER;
        } else if (soldierApart) {
            main = SK_GetCardIndexEx(soldierCard, m_option);
        } else {
            return false;
        }
    }

    StartUnite(unit, UNITE_TYPE_COUPLE, UNITE_TYPE_COUPLE,
               SK_GetIndexPRIEx(main, SK_TABLE_RANK, m_option));
    unit.count = valid;
    // The soldier has its joker bit set, so it is left out here and put after the laid cards;
    // otherwise it could be used as a joker and then laid a second time.
    const int laid =
        LayByIndex(selection, soldierApart ? soldierCard : SK_CARD_NONE, counts, unit.cards);
    if (soldierApart && laid < SK_HAND_SLOTS) unit.cards[laid] = soldierCard;
    return true;
}

// Lays into the empty unit what PutCardToArray lays index by index, lowest first, from the
// selection without the left-out card: as many of the index's cards as counted, in slot order,
// then jokers in slot order for the shortfall, the index's share sorted when complete.
int CGameTable::LayByIndex(const Selection& selection, int leftOut, const int* counts,
                           int* unitCards) const {
    uint64_t jokers = 0;
    uint64_t ordinary = 0;
    for (int at = 0; at < selection.n; ++at) {
        if (selection.ids[at] == leftOut) continue;
        const uint64_t bit = uint64_t{1} << at;
        // A joker goes only into the joker mask, even when it has an index. A count at a joker's
        // index is therefore met by the shortfall loop below.
        if (selection.jokers & bit) {
            jokers |= bit;
        } else if (selection.indexes[at] >= 0) {
            ordinary |= bit;
        }
    }
    int laid = 0;
    for (int index = 0; index < SK_INDEX_SLOTS; ++index) {
        const int count = counts[index];
        if (count <= 0) continue;
        const int wanted = std::min(count, SK_HAND_SLOTS - laid);
        int* taken = unitCards + laid;
        int takenCount = 0;
        // rest is a copy, so the ordinary mask is walked afresh for each index, while the joker
        // mask is used up: a joker laid for one index is gone for the higher ones.
        for (uint64_t rest = ordinary; rest && takenCount < wanted; rest &= rest - 1) {
            const int at = __builtin_ctzll(rest);
            if (selection.indexes[at] == index) taken[takenCount++] = selection.ids[at];
        }
        for (; jokers && takenCount < wanted; jokers &= jokers - 1) {
            taken[takenCount++] = selection.ids[__builtin_ctzll(jokers)];
        }
        // With a count of 3, two matching cards and one joker make 3 and are sorted; without the
        // joker only 2 are laid and they stay in slot order.
        if (takenCount == count) SortCardsAscending(taken, takenCount);
        laid += takenCount;
    }
    return laid;
}
