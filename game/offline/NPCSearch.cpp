#include <algorithm>
#include <iterator>

#include "game/offline/CardClass.h"
#include "game/offline/NPC.h"
#include "game/rules/CardFunctions.h"
#include "game/rules/CardSlots.h"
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
int NPC::AppendRank(const HandCopy& hand, int index, int want, int* out, int& pos) const {
    int taken = 0;
    for (uint64_t slots = m_classes.SlotsOfIndex(hand.held, index);
         slots && taken < want && pos < SK_HAND_SLOTS; slots &= slots - 1) {
        out[pos++] = hand.cards[__builtin_ctzll(slots)];
        ++taken;
    }
    return taken;
}

void NPC::ResetSearch() {
    m_search = SearchState();
    m_offered.clear();
}

int NPC::OPE_RemainSameCount(const HandCopy& hand, int* out, int value, int n, int& pos) {
    if (n <= 0) return 0;
    for (int index = kFirstRank; index <= kLastRank; ++index) {
        if (hand.counts[index] != n || RankPriority(index) <= value) continue;
        AppendRank(hand, index, SK_HAND_SLOTS, out, pos);
        m_search.currentValue = RankPriority(index);
        return 1;
    }
    return 0;
}

int NPC::OPE_RemainBigSameCount(const HandCopy& hand, int* out, int value, int n, int& pos) {
    if (n <= 0) return 0;
    for (int index = kFirstRank; index <= kLastRank; ++index) {
        if (hand.counts[index] <= n || RankPriority(index) <= value) continue;
        int end = pos;  // the group is written at pos; pos itself stays
        AppendRank(hand, index, n, out, end);
        m_search.currentValue = RankPriority(index);
        return 1;
    }
    return 0;
}

// Appends n joker-class cards in stages, the strongest class first as the level allows;
// final answers set the current value to the class reached.
int NPC::OPE_RemainCardJoker(const HandCopy& hand, int* out, int value, int n, int& pos, int level,
                             bool final) {
    const bool bieLiu = m_turn.bieLiu;
    const uint64_t held = hand.held;
    int taken = 0;
    if (level >= 4 && value <= (bieLiu ? 20 : 22)) {
        taken += m_classes.Append(hand.cards, held, CardClass::Soldier, n, out, pos);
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
        taken += m_classes.Append(hand.cards, held, stage.cls, n - taken, out, pos);
        if (final) m_search.currentValue = stage.reached;
        if (taken == 0) return 0;
        if (taken == n) return 1;
    }
    if (level >= 1 && value <= 19 && final) {
        taken += m_classes.Append(hand.cards, held, CardClass::Two, n - taken, out, pos);
        m_search.currentValue = kPriorityTwo;
        if (taken == 0) return 0;
    }
    return taken == n ? 1 : 0;
}

// A group of count - jokers cards above the current value, made up with joker-class cards;
// out and pos are restored when it fails.
int NPC::MixedTry(const HandCopy& hand, int* out, const _tagUNITE_TYPE& unit, int& pos, int jokers,
                  int level, int value) {
    int saved[SK_HAND_SLOTS];
    std::copy(out, out + SK_HAND_SLOTS, saved);
    const int savedPos = pos;
    m_search.jokerCount = jokers;
    m_search.jokerLevel = level;
    if (OPE_RemainSameCount(hand, out, value, unit.count - jokers, pos) &&
        OPE_RemainCardJoker(hand, out, m_search.currentValue, jokers, pos, level, false)) {
        return 1;
    }
    std::copy(saved, saved + SK_HAND_SLOTS, out);
    pos = savedPos;
    return 0;
}

// Joker-class cards alone, from the given level up; the current value is the unit's again
// after every level that fails.
int NPC::JokerStage(const HandCopy& hand, int* out, const _tagUNITE_TYPE& unit, int& pos,
                    int fromLevel) {
    m_search.jokerCount = unit.count;
    if (unit.count == 0) return 0;
    for (int level = std::max(fromLevel, 1); level <= kTopJokerLevel; ++level) {
        m_search.jokerLevel = level;
        int saved[SK_HAND_SLOTS];
        std::copy(out, out + SK_HAND_SLOTS, saved);
        const int savedPos = pos;
        if (OPE_RemainCardJoker(hand, out, m_search.currentValue, unit.count, pos, level, true)) {
            m_search.inProgress = 1;
            return 1;
        }
        std::copy(saved, saved + SK_HAND_SLOTS, out);
        pos = savedPos;
        m_search.currentValue = unit.value;
    }
    return 0;
}

int NPC::OPE_SelectRemain(const HandCopy& hand, int* out, const _tagUNITE_TYPE& unit, int& pos) {
    m_search.currentValue = unit.value;
    if (OPE_RemainSameCount(hand, out, unit.value, unit.count, pos)) {
        m_search.inProgress = 1;
        return 1;
    }
    m_search.sameCountDone = 1;
    if (OPE_RemainBigSameCount(hand, out, unit.value, unit.count, pos)) {
        m_search.inProgress = 1;
        return 1;
    }
    m_search.largerDone = 1;
    for (int jokers = 1; jokers < unit.count; ++jokers) {
        for (int level = kFirstMixedLevel; level <= kTopJokerLevel; ++level) {
            m_search.currentValue = unit.value;
            if (MixedTry(hand, out, unit, pos, jokers, level, unit.value)) {
                m_search.inProgress = 1;
                return 1;
            }
        }
    }
    m_search.currentValue = unit.value;
    return JokerStage(hand, out, unit, pos, 1);
}

int NPC::OPE_SelectRemain1(const HandCopy& hand, int* out, const _tagUNITE_TYPE& unit, int& pos) {
    SearchState& s = m_search;
    s.inProgress = 1;
    if (!s.sameCountDone) {
        if (OPE_RemainSameCount(hand, out, s.currentValue, unit.count, pos)) return 1;
        s.currentValue = unit.value;
        s.sameCountDone = 1;
    }
    if (!s.largerDone) {
        if (OPE_RemainBigSameCount(hand, out, s.currentValue, unit.count, pos)) return 1;
        s.currentValue = unit.value;
        s.largerDone = 1;
    }
    if (s.jokerCount >= unit.count) return JokerStage(hand, out, unit, pos, s.jokerLevel);
    const int firstJokers = std::max(s.jokerCount, 1);
    const int firstLevel = std::max(s.jokerLevel, kFirstMixedLevel);
    for (int jokers = firstJokers; jokers < unit.count; ++jokers) {
        const int from = jokers == firstJokers ? firstLevel : kFirstMixedLevel;
        for (int level = from; level <= kTopJokerLevel; ++level) {
            if (MixedTry(hand, out, unit, pos, jokers, level, s.currentValue)) return 1;
            s.currentValue = unit.value;
        }
        s.currentValue = unit.value;
    }
    s.currentValue = unit.value;
    return JokerStage(hand, out, unit, pos, 1);
}

// An offered candidate counts as the same when it has as many cards of each class and the same
// rank in its last slot of a normal card.
bool NPC::IsHaveRemained(const int* cards) const {
    const CardClassReader classOf(SoldierCard());
    const SkCardReader indexOf = SK_CardIndexReader(0);
    struct Shape {
        int ofClass[static_cast<int>(CardClass::None) + 1] = {};
        int lastIndex = -1;
        bool operator==(const Shape& other) const {
            return lastIndex == other.lastIndex &&
                   std::equal(std::begin(ofClass), std::end(ofClass), std::begin(other.ofClass));
        }
    };
    auto shape = [&](const int* set) {
        Shape shape;
        SK_ForEachSlot(SK_CardSlots(set, SK_HAND_SLOTS), [&](int slot) {
            const CardClass cls = classOf(set[slot]);
            ++shape.ofClass[static_cast<int>(cls)];
            if (cls == CardClass::Normal) shape.lastIndex = indexOf(set[slot]);
        });
        return shape;
    };
    const Shape wanted = shape(cards);
    for (const _tagREMAINLIST& offered : m_offered) {
        if (shape(offered.cards) == wanted) return true;
    }
    return false;
}
