/*
 * Builds the lowest unit of a given type that beats the one passed in, writing the result over it.
 * A finder takes its floor from the unit's value, picks an index or pair of indexes through the
 * counting methods, and only then starts the unit and lays cards from a private copy of the
 * selection. When it returns false the unit is untouched, which lets callers feed a result back in
 * until no higher one exists.
 */
#include <algorithm>

#include "game/rules/SkTable.h"
#include "game/rules/UniteOps.h"

// Raises the count by the cards actually laid, which can be fewer than asked. The pool loses them,
// so successive calls for one unit must share the same pool.
void CSkTable::AddToUnit(_tagUNITE_TYPE& unit, SelectionCopy& pool, int index, int count,
                         int shape) {
    unit.count += PutCardToArray(unit.cards, SK_HAND_SLOTS, pool.ids, pool.n, index, count, shape);
}

bool CSkTable::GetCardType_Single(const int* cards, int n, _tagUNITE_TYPE& unit) {
    if (!IsSelectionSize(n)) return false;
    const int rank = GetCurrentRank();
    int best = -1;
    int bestPri = 0;
    // An empty slot ends the selection here; ids that are not cards are merely skipped.
    for (int i = 0; i < n && cards[i] != SK_CARD_NONE; ++i) {
        if (!SK_IsCardId(cards[i])) continue;
        int pri = SK_GetCardPRIEx(cards[i], rank, m_option);
        if (pri > unit.value && (best < 0 || pri < bestPri)) {
            best = i;
            bestPri = pri;
        }
    }
    if (best < 0) return false;
    StartUnite(unit, UNITE_TYPE_SINGLE, UNITE_TYPE_SINGLE, bestPri);
    unit.cards[0] = cards[best];
    unit.count = 1;
    return true;
}

// The floor is the unit's value whatever its type, so the unit should be empty or of the type
// sought. The callers need 2 or 3 cards, for which GetSameCountEx adds no bonus, so the plain
// priority stored here matches the floor it is compared with.
bool CSkTable::FindSameIndex(const int* cards, int n, const int* counts, int countSlots, int jokers,
                             _tagUNITE_TYPE& unit, int need, int type) {
    if (!IsSelectionSize(n)) return false;
    int index = GetSameCountEx(counts, countSlots, need, jokers, unit.value);
    if (index < 0) return false;
    SelectionCopy pool(cards, n);
    StartUnite(unit, type, type, IndexPri(index));
    AddToUnit(unit, pool, index, need);
    return true;
}

bool CSkTable::GetCardType_Couple(const int* cards, int n, const int* counts, int countSlots,
                                  int jokers, _tagUNITE_TYPE& unit) {
    return FindSameIndex(cards, n, counts, countSlots, jokers, unit, 2, UNITE_TYPE_COUPLE);
}

bool CSkTable::GetCardType_Three(const int* cards, int n, const int* counts, int countSlots,
                                 int jokers, _tagUNITE_TYPE& unit) {
    return FindSameIndex(cards, n, counts, countSlots, jokers, unit, 3, UNITE_TYPE_THREE);
}

bool CSkTable::GetCardType_Three_Couple(const int* cards, int n, const int* counts, int countSlots,
                                        int jokers, _tagUNITE_TYPE& unit) {
    if (n <= 0 || countSlots <= 0 || !IsSelectionSize(n)) return false;
    int three = -1;
    int pair = -1;
    if (!GetDoubleCount(counts, countSlots, 3, 2, jokers, unit.value, three, pair)) return false;
    SelectionCopy pool(cards, n);
    // The same formula as GetDoubleCount's score, so the stored value works as the floor of the
    // next call.
    StartUnite(unit, UNITE_TYPE_THREE_COUPLE, UNITE_TYPE_THREE_COUPLE,
               IndexPri(three) * 10000 + IndexPri(pair));
    AddToUnit(unit, pool, three, 3);
    AddToUnit(unit, pool, pair, 2);
    return true;
}

bool CSkTable::FindBomb(const int* cards, int n, const int* counts, int countSlots, int jokers,
                        _tagUNITE_TYPE& unit, int size, int type, int minSize, int maxSize) {
    if (!IsSelectionSize(n)) return false;
    maxSize = std::min(maxSize, SK_HAND_SLOTS);
    if (size != 0 && (size < minSize || size > maxSize)) return false;
    // Against a unit of another type any bomb will do, so only one of the same type sets a floor.
    const int floor = unit.type == type ? unit.value : 0;
    int index = -1;
    int found = size;
    if (size != 0) {
        index = GetSameCountEx(counts, countSlots, size, jokers, floor);
    } else {
        // Size 0 means any size: the shortest bomb that beats the floor is taken, even if a longer
        // one is held.
        for (found = minSize; found <= maxSize && index < 0; ++found) {
            index = GetSameCountEx(counts, countSlots, found, jokers, floor);
        }
        // The loop steps once more after a hit: a bomb found at 5 leaves found at 6.
        --found;
    }
    if (index < 0) return false;
    SelectionCopy pool(cards, n);
    const int mask = type == UNITE_TYPE_BOMB ? UNITE_TYPES_UP_TO_BOMB : 0;
    // Each card beyond four adds 10000, so with priorities below that a longer bomb outranks a
    // shorter one: priority 9 gives 9 for four cards and 20009 for six.
    StartUnite(unit, type, mask, IndexPri(index) + 10000 * (found - 4));
    AddToUnit(unit, pool, index, found);
    return true;
}

bool CSkTable::GetCardType_Bomb(const int* cards, int n, const int* counts, int countSlots,
                                int jokers, _tagUNITE_TYPE& unit, int size) {
    return FindBomb(cards, n, counts, countSlots, jokers, unit, size, UNITE_TYPE_BOMB, 4,
                    4 * m_packs);
}

bool CSkTable::GetCardType_SuperBomb(const int* cards, int n, const int* counts, int countSlots,
                                     int jokers, _tagUNITE_TYPE& unit, int size) {
    return FindBomb(cards, n, counts, countSlots, jokers, unit, size, UNITE_TYPE_SUPERBOMB, 6, 10);
}

// Ignores the joker total and reads the jokers' own indexes, so it succeeds only when they were
// counted by index. Exactly two of each are required.
bool CSkTable::GetCardType_4King(const int* cards, int n, const int* counts, int countSlots, int,
                                 _tagUNITE_TYPE& unit) {
    if (!IsSelectionSize(n)) return false;
    CountCopy held(counts, countSlots);
    if (held.at[SK_INDEX_SMALL_JOKER] != 2 || held.at[SK_INDEX_BIG_JOKER] != 2) return false;
    // Every unit of this type has the value 1, so one cannot beat another; this also ends a
    // repeated search.
    if (unit.type == UNITE_TYPE_4KING && unit.value != 0) return false;
    SelectionCopy pool(cards, n);
    StartUnite(unit, UNITE_TYPE_4KING, UNITE_TYPES_UP_TO_4KING, 1);
    // Each call may take either kind of joker, but together the two calls use all four.
    AddToUnit(unit, pool, SK_INDEX_SMALL_JOKER, 2);
    AddToUnit(unit, pool, SK_INDEX_BIG_JOKER, 2);
    return true;
}
