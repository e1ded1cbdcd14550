#include <algorithm>

#include "game/offline/CardClass.h"
#include "game/offline/NPC.h"
#include "game/rules/CardFunctions.h"
#include "game/rules/Qop.h"

// The normal-card part of the search for a unit to follow: groups of one rank above the
// unit's value, a larger group split, a smaller group made up with joker-class cards, and
// joker-class cards alone. Every call returns the next candidate; the search state says where
// the last one came from.

namespace {

constexpr int kTableRank = 1;
constexpr int kFirstRank = SK_INDEX_THREE;
constexpr int kLastRank = SK_INDEX_ACE;
constexpr int kTopJokerLevel = 4;
constexpr int kFirstMixedLevel = 2;

int RankPriority(int index) {
    return SK_GetIndexPRIEx(index, kTableRank, 0);
}

}  // namespace

// Appends up to want hand cards of the rank, the soldier card apart.
int NPC::AppendRank(const int* hand, int index, int want, int* out, int& pos) {
    int taken = 0;
    for (uint64_t slots = m_classes.SlotsOfIndex(ClassifyHand(hand), index);
         slots && taken < want && pos < SK_HAND_SLOTS; slots &= slots - 1) {
        out[pos++] = hand[__builtin_ctzll(slots)];
        ++taken;
    }
    return taken;
}

void NPC::ResetSearch() {
    m_search = SearchState();
    m_offered.clear();
}

int NPC::OPE_RemainSameCount(const int* counts, int* out, int value, int n, const int* hand,
                             int& pos) {
    if (n <= 0) return 0;
    for (int index = kFirstRank; index <= kLastRank; ++index) {
        if (counts[index] != n || RankPriority(index) <= value) continue;
        AppendRank(hand, index, SK_HAND_SLOTS, out, pos);
        m_search.currentValue = RankPriority(index);
        return 1;
    }
    return 0;
}

int NPC::OPE_RemainBigSameCount(const int* counts, int* out, int value, int n, const int* hand,
                                int& pos) {
    if (n <= 0) return 0;
    for (int index = kFirstRank; index <= kLastRank; ++index) {
        if (counts[index] <= n || RankPriority(index) <= value) continue;
        int end = pos;  // the group is written at pos; pos itself stays
        AppendRank(hand, index, n, out, end);
        m_search.currentValue = RankPriority(index);
        return 1;
    }
    return 0;
}

// Appends n joker-class cards in stages, the strongest class first as the level allows;
// final answers set the current value to the class reached.
int NPC::OPE_RemainCardJoker(const int*, int* out, int value, int n, const int* hand, int& pos,
                             int level, bool final) {
    const bool bieLiu = IsBieLiu();
    const uint64_t held = ClassifyHand(hand);
    int taken = 0;
    if (level >= 4 && value <= (bieLiu ? 20 : 22)) {
        taken += m_classes.Append(hand, held, CardClass::Soldier, n, out, pos);
        if (final) m_search.currentValue = bieLiu ? 22 : 23;
        if (taken == 0) return 0;
    }
    if (taken == n) return 1;
    struct Stage {
        int level;
        int maxValue;
        CardClass cls;
        int reached;
    };
    const Stage stages[] = {{3, 21, CardClass::Big, 22}, {2, 20, CardClass::Small, 21}};
    for (const Stage& stage : stages) {
        if (level < stage.level || value > stage.maxValue) continue;
        taken += m_classes.Append(hand, held, stage.cls, n - taken, out, pos);
        if (final) m_search.currentValue = stage.reached;
        if (taken == 0) return 0;
        if (taken == n) return 1;
    }
    if (level >= 1 && value <= 19 && final) {
        taken += m_classes.Append(hand, held, CardClass::Two, n - taken, out, pos);
        m_search.currentValue = kPriorityTwo;
        if (taken == 0) return 0;
    }
    return taken == n ? 1 : 0;
}

// A group of count - jokers cards above the current value, made up with joker-class cards;
// out and pos are restored when it fails.
int NPC::MixedTry(const int* counts, int* out, const _tagUNITE_TYPE& unit, const int* hand,
                  int& pos, int jokers, int level, int value) {
    int saved[SK_HAND_SLOTS];
    std::copy(out, out + SK_HAND_SLOTS, saved);
    const int savedPos = pos;
    m_search.jokerCount = jokers;
    m_search.jokerLevel = level;
    if (OPE_RemainSameCount(counts, out, value, unit.count - jokers, hand, pos) &&
        OPE_RemainCardJoker(counts, out, m_search.currentValue, jokers, hand, pos, level, false)) {
        return 1;
    }
    std::copy(saved, saved + SK_HAND_SLOTS, out);
    pos = savedPos;
    return 0;
}

// Joker-class cards alone, from the given level up; the current value is the unit's again
// after every level that fails.
int NPC::JokerStage(const int* counts, int* out, const _tagUNITE_TYPE& unit, const int* hand,
                    int& pos, int fromLevel) {
    m_search.jokerCount = unit.count;
    if (unit.count == 0) return 0;
    for (int level = std::max(fromLevel, 1); level <= kTopJokerLevel; ++level) {
        m_search.jokerLevel = level;
        int saved[SK_HAND_SLOTS];
        std::copy(out, out + SK_HAND_SLOTS, saved);
        const int savedPos = pos;
        if (OPE_RemainCardJoker(counts, out, m_search.currentValue, unit.count, hand, pos, level,
                                true)) {
            m_search.inProgress = 1;
            return 1;
        }
        std::copy(saved, saved + SK_HAND_SLOTS, out);
        pos = savedPos;
        m_search.currentValue = unit.value;
    }
    return 0;
}

int NPC::OPE_SelectRemain(const int* counts, int* out, const _tagUNITE_TYPE& unit, const int* hand,
                          int& pos) {
    m_search.currentValue = unit.value;
    if (OPE_RemainSameCount(counts, out, unit.value, unit.count, hand, pos)) {
        m_search.inProgress = 1;
        return 1;
    }
    m_search.sameCountDone = 1;
    if (OPE_RemainBigSameCount(counts, out, unit.value, unit.count, hand, pos)) {
        m_search.inProgress = 1;
        return 1;
    }
    m_search.largerDone = 1;
    for (int jokers = 1; jokers < unit.count; ++jokers) {
        for (int level = kFirstMixedLevel; level <= kTopJokerLevel; ++level) {
            m_search.currentValue = unit.value;
            if (MixedTry(counts, out, unit, hand, pos, jokers, level, unit.value)) {
                m_search.inProgress = 1;
                return 1;
            }
        }
    }
    m_search.currentValue = unit.value;
    return JokerStage(counts, out, unit, hand, pos, 1);
}

int NPC::OPE_SelectRemain1(const int* counts, int* out, const _tagUNITE_TYPE& unit, const int* hand,
                           int& pos) {
    SearchState& s = m_search;
    s.inProgress = 1;
    if (!s.sameCountDone) {
        if (OPE_RemainSameCount(counts, out, s.currentValue, unit.count, hand, pos)) return 1;
        s.currentValue = unit.value;
        s.sameCountDone = 1;
    }
    if (!s.largerDone) {
        if (OPE_RemainBigSameCount(counts, out, s.currentValue, unit.count, hand, pos)) return 1;
        s.currentValue = unit.value;
        s.largerDone = 1;
    }
    if (s.jokerCount >= unit.count) return JokerStage(counts, out, unit, hand, pos, s.jokerLevel);
    const int firstJokers = std::max(s.jokerCount, 1);
    const int firstLevel = std::max(s.jokerLevel, kFirstMixedLevel);
    for (int jokers = firstJokers; jokers < unit.count; ++jokers) {
        const int from = jokers == firstJokers ? firstLevel : kFirstMixedLevel;
        for (int level = from; level <= kTopJokerLevel; ++level) {
            if (MixedTry(counts, out, unit, hand, pos, jokers, level, s.currentValue)) return 1;
            s.currentValue = unit.value;
        }
        s.currentValue = unit.value;
    }
    s.currentValue = unit.value;
    return JokerStage(counts, out, unit, hand, pos, 1);
}

bool NPC::IsHaveRemained(const int* cards) const {
    auto shape = [this](const int* set, ClassCounts& counts, int& lastIndex) {
        counts = GetClassCounts(set, SK_HAND_SLOTS);
        lastIndex = -1;
        const int soldier = SoldierCard();
        for (int slot = 0; slot < SK_HAND_SLOTS; ++slot) {
            if (ClassOfCard(set[slot], soldier) == CardClass::Normal) {
                lastIndex = SK_GetCardIndexEx(set[slot], 0);
            }
        }
    };
    ClassCounts wanted;
    int wantedLast = -1;
    shape(cards, wanted, wantedLast);
    for (const _tagREMAINLIST& offered : m_offered) {
        ClassCounts counts;
        int last = -1;
        shape(offered.cards, counts, last);
        if (counts.soldier == wanted.soldier && counts.big == wanted.big &&
            counts.small == wanted.small && counts.twos == wanted.twos &&
            counts.others == wanted.others && last == wantedLast) {
            return true;
        }
    }
    return false;
}
