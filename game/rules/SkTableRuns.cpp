#include <algorithm>

#include "game/rules/SkTable.h"
#include "game/rules/UniteOps.h"

// Runs are valued by plain index (the two is index 1 and never starts or joins one): a straight
// starts at the three (2) at the lowest and ends at the ace (13) at the highest.

namespace {

constexpr int kStraightLength = 5;
constexpr int kLowestRunStart = SK_INDEX_THREE;
constexpr int kLongestRun = SK_INDEX_ACE - kLowestRunStart + 1;  // three to ace
// The ace-low straight flush: ace, two, three, four, five.
constexpr int kAceLowRun[kStraightLength] = {SK_INDEX_ACE, 1, 2, 3, 4};
constexpr int kAceLowValue = 100;

// The floor a run finder must exceed: the value of a unit of its own type, whose card count
// must then fit; 0 against any other unit. False when the unit is of the type but of another size.
bool runFloor(const _tagUNITE_TYPE& unit, int type, int cards, int& floor) {
    floor = 0;
    if (unit.type != type) return true;
    if (unit.count != cards) return false;
    floor = unit.value;
    return true;
}

// Cards the k indexes from start lack to give per cards each, taken from left as they are found.
int takeRun(int* left, int start, int length, int perIndex) {
    int shortfall = 0;
    for (int m = 0; m < length; ++m) {
        int& count = left[start + m];
        if (count < perIndex) {
            shortfall += perIndex - count;
            count = 0;
        } else {
            count -= perIndex;
        }
    }
    return shortfall;
}

// Cards the k indexes from start lack to give per cards each, without taking them.
int runShortfall(const int* held, int start, int length, int perIndex) {
    int shortfall = 0;
    for (int m = 0; m < length; ++m) shortfall += std::max(0, perIndex - held[start + m]);
    return shortfall;
}

}  // namespace

bool CSkTable::GetCardType_ABT_Single(const int* cards, int n, const int* counts, int countSlots,
                                      int jokers, _tagUNITE_TYPE& unit, int length) {
    if (length != kStraightLength || !IsSelectionSize(n)) return false;
    int floor = 0;
    if (!runFloor(unit, UNITE_TYPE_ABT_SINGLE, kStraightLength, floor)) return false;
    CountCopy held(counts, countSlots);
    for (int start = kLowestRunStart; start + length - 1 <= SK_INDEX_ACE; ++start) {
        int present = 0;
        for (int m = 0; m < length; ++m) present += held.at[start + m] > 0 ? 1 : 0;
        if (present + jokers < length || start + 100 <= floor) continue;
        SelectionCopy pool(cards, n);
        StartUnite(unit, UNITE_TYPE_ABT_SINGLE, UNITE_TYPE_ABT_SINGLE, start + 100);
        for (int m = 0; m < length; ++m) AddToUnit(unit, pool, start + m, 1);
        return true;
    }
    return false;
}

bool CSkTable::FindRun(const int* cards, int n, const int* counts, int countSlots, int jokers,
                       _tagUNITE_TYPE& unit, int length, int perIndex, int type) {
    if (length < 2 || length > kLongestRun || !IsSelectionSize(n)) return false;
    int floor = 0;
    if (!runFloor(unit, type, perIndex * length, floor)) return false;
    CountCopy held(counts, countSlots);
    for (int start = kLowestRunStart; start + length - 1 <= SK_INDEX_ACE; ++start) {
        const int shortfall = runShortfall(held.at, start, length, perIndex);
        const int value = 1000 * length + start;
        if (shortfall > jokers || value <= floor) continue;
        SelectionCopy pool(cards, n);
        StartUnite(unit, type, type, value);
        for (int m = 0; m < length; ++m) AddToUnit(unit, pool, start + m, perIndex);
        return true;
    }
    return false;
}

bool CSkTable::GetCardType_ABT_Couple(const int* cards, int n, const int* counts, int countSlots,
                                      int jokers, _tagUNITE_TYPE& unit, int length) {
    return FindRun(cards, n, counts, countSlots, jokers, unit, length, 2, UNITE_TYPE_ABT_COUPLE);
}

bool CSkTable::GetCardType_ABT_Three(const int* cards, int n, const int* counts, int countSlots,
                                     int jokers, _tagUNITE_TYPE& unit, int length) {
    return FindRun(cards, n, counts, countSlots, jokers, unit, length, 3, UNITE_TYPE_ABT_THREE);
}

bool CSkTable::GetCardType_ABT_Three_Couple(const int* cards, int n, const int* counts,
                                            int countSlots, int jokers, _tagUNITE_TYPE& unit,
                                            int length) {
    if (length < 2 || length > kLongestRun || !IsSelectionSize(n)) return false;
    int floor = 0;
    if (!runFloor(unit, UNITE_TYPE_ABT_THREE_COUPLE, 5 * length, floor)) return false;
    // The value grows with the start of the triples, then of the pairs (below 100), so the
    // first reading above the floor in that order is the lowest.
    const CountCopy held(counts, countSlots);
    int bestValue = 0;
    int bestThrees = -1;
    int bestPairs = -1;
    for (int threes = kLowestRunStart; threes + length - 1 <= SK_INDEX_ACE && bestThrees < 0;
         ++threes) {
        if (10000 * length + 100 * threes + 99 <= floor) continue;
        CountCopy afterThrees = held;
        const int needThrees = takeRun(afterThrees.at, threes, length, 3);
        if (needThrees > jokers) continue;
        for (int pairs = kLowestRunStart; pairs + length - 1 <= SK_INDEX_ACE; ++pairs) {
            const int need = needThrees + runShortfall(afterThrees.at, pairs, length, 2);
            const int value = 10000 * length + 100 * threes + pairs;
            if (need > jokers || value <= floor) continue;
            bestValue = value;
            bestThrees = threes;
            bestPairs = pairs;
            break;
        }
    }
    if (bestThrees < 0) return false;
    SelectionCopy pool(cards, n);
    StartUnite(unit, UNITE_TYPE_ABT_THREE_COUPLE, UNITE_TYPE_ABT_THREE_COUPLE, bestValue);
    for (int m = 0; m < length; ++m) {
        AddToUnit(unit, pool, bestThrees + m, 3);
        AddToUnit(unit, pool, bestPairs + m, 2);
    }
    return true;
}

namespace {

// Which indexes of each suit a selection holds, and how many jokers stand in for the others.
struct SuitRuns {
    bool held[4][SK_INDEX_SLOTS] = {};
    int jokers = 0;

    int present(int suit, const int* indexes, int count) const {
        int found = 0;
        for (int m = 0; m < count; ++m) found += held[suit][indexes[m]] ? 1 : 0;
        return found;
    }
};

}  // namespace

bool CSkTable::GetCardType_TongHuaShun(const int* cards, int n, const int*, int, int,
                                       _tagUNITE_TYPE& unit, int length) {
    if (length < 1 || length > SK_INDEX_ACE || !IsSelectionSize(n)) return false;
    const int floor = unit.type == UNITE_TYPE_TONGHUASHUN ? unit.value : 0;
    SuitRuns runs;
    for (int i = 0; i < n && cards[i] != SK_CARD_NONE; ++i) {
        if (!SK_IsCardId(cards[i])) continue;
        if (IsJoker(cards[i])) {
            ++runs.jokers;
            continue;
        }
        int suit = SK_GetCardShapeEx(cards[i], m_option);
        int index = SK_GetCardIndexEx(cards[i], m_option);
        if (suit >= 0 && suit < 4 && index >= 1 && index < SK_INDEX_SLOTS) {
            runs.held[suit][index] = true;
        }
    }
    int bestValue = 0;
    int bestSuit = -1;
    int bestRun[SK_INDEX_ACE];
    for (int suit = 0; suit < 4; ++suit) {
        for (int start = 1; start + length - 1 <= SK_INDEX_ACE; ++start) {
            int run[SK_INDEX_ACE];
            for (int m = 0; m < length; ++m) run[m] = start + m;
            const int value = start + 100;
            if (runs.present(suit, run, length) + runs.jokers < length || value <= floor) continue;
            if (bestSuit < 0 || value < bestValue) {
                bestValue = value;
                bestSuit = suit;
                std::copy(run, run + length, bestRun);
            }
        }
        const bool aceLow = floor == 0 && length == kStraightLength &&
                            runs.present(suit, kAceLowRun, length) + runs.jokers >= length;
        if (aceLow && (bestSuit < 0 || kAceLowValue < bestValue)) {
            bestValue = kAceLowValue;
            bestSuit = suit;
            std::copy(kAceLowRun, kAceLowRun + length, bestRun);
        }
    }
    if (bestSuit < 0) return false;
    SelectionCopy pool(cards, n);
    StartUnite(unit, UNITE_TYPE_TONGHUASHUN, 0, bestValue);
    for (int m = 0; m < length; ++m) AddToUnit(unit, pool, bestRun[m], 1, bestSuit);
    return true;
}
