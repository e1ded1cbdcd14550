/*
 * Counts a selection by card index and answers which index, or pair of indexes, can supply a group
 * of a given size when jokers fill the gaps. PreDealCards produces the counts and the joker total
 * that the searches take as input. The searches rank indexes by IndexPri, which depends on the
 * current rank and m_option, and report -1 or false when nothing fits. PutCardToArray then moves
 * the actual card ids for a chosen index out of the source array.
 */
#include <algorithm>
#include <cstdint>

#include "game/rules/SkTable.h"

namespace {

// Whether count cards of an index, jokers standing in for the rest, reach need. Counted wide, so
// that needs and joker counts of any size compare without overflow.
bool reaches(int count, int64_t jokers, int need) {
    // At least one real card is required, so jokers alone never form a group: 1 card and 2 jokers
    // reach 3, but 0 cards and 3 jokers do not.
    return count >= 1 && count + jokers >= need;
}

// The cards an index of count cards lacks to give need.
int64_t shortfall(int count, int need) {
    return std::max<int64_t>(0, int64_t{need} - count);
}

}  // namespace

int CSkTable::IndexPri(int index) {
    return SK_GetIndexPRIEx(index, GetCurrentRank(), m_option);
}

// Adds to counts without clearing them, so the caller passes zeros. With bit 0 of m_option set,
// two cards of index 5 and a joker return 3, with counts[5] at 2 and jokers at 1. The return value
// also includes cards whose index does not fit the slots.
int CSkTable::PreDealCards(const int* cards, int n, int* counts, int countSlots, int& jokers) {
    jokers = 0;
    if (n < 0 || n > SK_HAND_SLOTS) return 0;
    const int slots = CountSlots(countSlots);
    const bool jokersApart = (m_option & 0x1) != 0;
    int valid = 0;
    int ordinary[SK_HAND_SLOTS];
    int ordinaryCount = 0;
    for (int i = 0; i < n; ++i) {
        if (!IsValidCard(cards[i])) continue;
        ++valid;
        if (jokersApart && IsJoker(cards[i])) {
            ++jokers;
        } else {
            ordinary[ordinaryCount++] = cards[i];
        }
    }
    // A selection of jokers only is counted by index, like any other.
    const bool allJokers = valid > 0 && jokers == valid;
    const int* counted = allJokers ? cards : ordinary;
    const int countedN = allJokers ? n : ordinaryCount;
    // These jokers are about to be counted by index, so leaving the total would count them twice.
    if (allJokers) jokers = 0;
    for (int i = 0; i < countedN; ++i) {
        // Needed for the jokers-only case, which walks the raw selection with its invalid entries;
        // ordinary is already filtered.
        if (!IsValidCard(counted[i])) continue;
        int index = SK_GetCardIndexEx(counted[i], m_option);
        if (index >= 1 && index < slots) ++counts[index];
    }
    return valid;
}

int CSkTable::GetJokerCount(const int* counts, int n, int skipIndex) {
    int jokers = 0;
    for (int i = 1; i < CountSlots(n); ++i) {
        if (i != skipIndex && IsJokerEx(i)) jokers += counts[i];
    }
    return jokers;
}

int CSkTable::GetSameCountEx(const int* counts, int n, int need, int jokers, int floor) {
    // Puts priorities on the same scale as FindBomb's values, so its floor can be compared
    // directly: a need of 6 adds 20000, a need of 4 or less adds nothing.
    const int64_t bonus = need > 4 ? (int64_t{need} - 4) * 10000 : 0;
    int best = -1;
    int64_t bestPri = 0;
    for (int i = 1; i < CountSlots(n); ++i) {
        if (!reaches(counts[i], jokers, need)) continue;
        const int64_t pri = IndexPri(i) + bonus;
        // The floor must be exceeded, not just met. On equal priorities the lower index stays.
        if (pri > floor && (best < 0 || pri < bestPri)) {
            best = i;
            bestPri = pri;
        }
    }
    return best;
}

// The opposite choice to GetSameCountEx: the highest priority wins, and there is no floor.
int CSkTable::GetSameCount(const int* counts, int n, int need, int jokers) {
    int best = -1;
    int bestPri = 0;
    for (int i = 1; i < CountSlots(n); ++i) {
        if (!reaches(counts[i], jokers, need)) continue;
        int pri = IndexPri(i);
        if (best < 0 || pri > bestPri) {
            best = i;
            bestPri = pri;
        }
    }
    return best;
}

int CSkTable::GetMinFitValue(const int* counts, int n, int floor) {
    int best = -1;
    int bestPri = 0;
    for (int i = 1; i < CountSlots(n); ++i) {
        if (counts[i] < 1) continue;
        int pri = IndexPri(i);
        if (pri > floor && (best < 0 || pri < bestPri)) {
            best = i;
            bestPri = pri;
        }
    }
    return best;
}

// Uses up the cards it picks, so repeated calls take successive groups. On -1 both counts and
// jokers are unchanged.
int CSkTable::ReMoveBigestPair(int* counts, int n, int need, int& jokers) {
    if (need < 0) return -1;  // no cards to take
    int index = GetSameCount(counts, n, need, jokers);
    if (index < 0) return -1;
    if (counts[index] < need) {
        // Cannot go below zero, since GetSameCount accepted the index with these jokers. A need of
        // 2 with 1 card and 1 joker leaves 0 of both.
        jokers -= need - counts[index];
        counts[index] = 0;
    } else {
        counts[index] -= need;
    }
    return index;
}

// Finds the lowest score above the floor, where a score is the priority of A times 10000 plus that
// of B. A therefore decides first, and B only separates equal A's: 5 with 9 scores 50009, below 9
// with 5 at 90005.
bool CSkTable::GetDoubleCount(const int* counts, int n, int needA, int needB, int jokers, int floor,
                              int& indexA, int& indexB) {
    indexA = -1;
    indexB = -1;
    const int slots = CountSlots(n);
    int pri[SK_INDEX_SLOTS] = {};
    int highestPri = 0;
    int lowestPri = 0;
    for (int i = 1; i < slots; ++i) {
        pri[i] = IndexPri(i);
        highestPri = i == 1 ? pri[i] : std::max(highestPri, pri[i]);
        lowestPri = i == 1 ? pri[i] : std::min(lowestPri, pri[i]);
    }
    int bestScore = 0;
    for (int a = 1; a < slots; ++a) {
        if (!reaches(counts[a], jokers, needA)) continue;
        // Skip a when no b can lift it above the floor, or below the best found.
        const int base = pri[a] * 10000;
        if (base + highestPri <= floor || (indexA >= 0 && base + lowestPri >= bestScore)) continue;
        // The jokers left to cover b once a has given needA cards.
        const int64_t jokersLeft = jokers - shortfall(counts[a], needA);
        for (int b = 1; b < slots; ++b) {
            // The two groups must come from different indexes, so five cards of one index do not
            // count as both.
            if (b == a || !reaches(counts[b], jokersLeft, needB)) continue;
            int score = base + pri[b];
            if (score > floor && (indexA < 0 || score < bestScore)) {
                indexA = a;
                indexB = b;
                bestScore = score;
            }
        }
    }
    return indexA >= 0;
}

// Real cards of the index are taken first and jokers only for what is still lacking, so jokers are
// not spent early. Taken ids are blanked in source, which keeps later calls on the same pool from
// using them again. A shape of -1 accepts any shape; jokers are taken whatever the shape.
int CSkTable::PutCardToArray(int* dest, int destN, int* source, int sourceN, int index, int count,
                             int shape) {
    destN = std::clamp(destN, 0, SK_HAND_SLOTS);
    sourceN = std::clamp(sourceN, 0, SK_HAND_SLOTS);
    int freeSlots[SK_HAND_SLOTS];
    int freeCount = 0;
    for (int i = 0; i < destN; ++i) {
        if (dest[i] == SK_CARD_NONE) freeSlots[freeCount++] = i;
    }
    // Taking no more than fits keeps cards from leaving source without a place in dest.
    const int wanted = std::min(count, freeCount);
    // Laying takes any card of the game: the table engine deals ids beyond its card bound.
    int taken[SK_HAND_SLOTS];
    int takenCount = 0;
    for (int i = 0; i < sourceN && takenCount < wanted; ++i) {
        int card = source[i];
        if (!SK_IsCardId(card) || SK_GetCardIndexEx(card, m_option) != index) continue;
        if (shape != -1 && SK_GetCardShapeEx(card, m_option) != shape) continue;
        // Jokers wait for the second pass even when their own index is asked for; that pass takes
        // them in source order.
        if (IsJoker(card)) continue;
        taken[takenCount++] = card;
        source[i] = SK_CARD_NONE;
    }
    for (int i = 0; i < sourceN && takenCount < wanted; ++i) {
        if (!SK_IsCardId(source[i]) || !IsJoker(source[i])) continue;
        taken[takenCount++] = source[i];
        source[i] = SK_CARD_NONE;
    }
    // A partial take keeps the order in which it was found; the caller learns of it from the
    // returned number.
    if (takenCount == count) ReversalLessEx(taken, takenCount);
    for (int i = 0; i < takenCount; ++i) dest[freeSlots[i]] = taken[i];
    return takenCount;
}
