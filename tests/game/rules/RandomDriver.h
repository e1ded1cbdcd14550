#pragma once

// A driver that plays whole hands at random on a CGameTable: the opening as HandDriver plays it,
// with a drawn style, then at each turn a uniform pick among the legal units and, when
// following, the pass. The candidates are the cards of each group (one index, or the soldier
// card): the whole group when leading; when following, as many of its cards as the standing
// unit holds, filled up with wild cards (twos, small jokers, big jokers, the soldier card).
// Every candidate is checked by the table (AreLegalUnites, the turn's candidates in one call):
// legal when it reads it and, when following, when it beats the standing unit; the one thrown is
// laid by GetUniteDetails. Used by the benchmarks and by the tests that follow the table's kept
// state over many hands; not part of the game.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "game/rules/GameTable.h"
#include "game/rules/Qop.h"
#include "tests/game/rules/HandDriver.h"

namespace rules_test {

class RandomDriver {
public:
    RandomDriver(CGameTable& table, uint64_t seed) : m_table(table), m_state(seed | 1) {}

    struct Result {
        bool finished = false;
        int steps = 0;    // throws and passes
        int checks = 0;   // candidates the table read
        int refused = 0;  // steps the table refused (a correct driver makes none)
    };

    // Plays one hand from the deal (or from the dealt table) to its end, calling afterStep()
    // after the opening and after every throw or pass. The table is left as the hand ended it.
    template <class AfterStep>
    Result Play(AfterStep afterStep, int maxSteps = 4000) {
        Result result;
        std::fill(std::begin(m_kept), std::end(m_kept), false);
        HandStyle style;
        style.yields = static_cast<int>(Next() % 5);
        style.declaration = 1 + static_cast<int>(Next() % 2);
        style.geMingYes = Next() % 2 != 0;
        HandLog log;
        const bool open = HandDriver(m_table).Open(style, log);
        result.refused += log.refused;
        afterStep();
        if (!open) return result;
        for (; result.steps < maxSteps; ++result.steps) {
            const bool over = Turn(result);
            afterStep();
            if (over) {
                ++result.steps;
                result.finished = true;
                m_table.CalcPlace();
                m_table.FillupGameWin(&m_win, sizeof(m_win), m_table.GetCurrentChair());
                break;
            }
        }
        return result;
    }

    Result Play() {
        return Play([] {});
    }

private:
    static constexpr int kSoldierGroup = SK_INDEX_SLOTS;
    static constexpr int kGroups = SK_INDEX_SLOTS + 1;

    struct Hand {
        int cards[kGroups][SK_HAND_SLOTS];
        int sizes[kGroups] = {};
        uint32_t held = 0;  // bit g: group g holds cards
        // The wild cards in the order they fill up (twos, small jokers, big jokers, the
        // soldier card), each with its group.
        int wilds[SK_HAND_SLOTS];
        int wildGroups[SK_HAND_SLOTS];
        int wildCount = 0;
    };

    uint64_t Next() {  // xorshift64*
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return m_state * 0x2545F4914F6CDD1DULL;
    }

    static constexpr int kWild[] = {SK_INDEX_TWO, SK_INDEX_SMALL_JOKER, SK_INDEX_BIG_JOKER,
                                    kSoldierGroup};
    static constexpr uint32_t kWildGroups =
        uint32_t{1} << SK_INDEX_TWO | uint32_t{1} << SK_INDEX_SMALL_JOKER |
        uint32_t{1} << SK_INDEX_BIG_JOKER | uint32_t{1} << kSoldierGroup;

    static bool IsWild(int group) { return (kWildGroups >> group & 1) != 0; }

    int GroupOf(int card) const {
        return card == m_table.GetSoldierCard() ? kSoldierGroup : SK_CardIndexReader(0)(card);
    }

    void GroupHand(int chair, Hand& hand) {
        std::fill(std::begin(hand.sizes), std::end(hand.sizes), 0);
        hand.held = 0;
        int cards[SK_HAND_SLOTS];
        const int n = m_table.GetInHandCard(chair, cards);
        for (int i = 0; i < n; ++i) {
            const int group = GroupOf(cards[i]);
            hand.cards[group][hand.sizes[group]++] = cards[i];
            hand.held |= uint32_t{1} << group;
        }
        CollectWilds(hand);
    }

    static void CollectWilds(Hand& hand) {
        hand.wildCount = 0;
        for (int wild : kWild) {
            for (int i = 0; i < hand.sizes[wild]; ++i) {
                hand.wilds[hand.wildCount] = hand.cards[wild][i];
                hand.wildGroups[hand.wildCount++] = wild;
            }
        }
    }

    // The turn's candidates into m_candidates and m_sizes, one a group in group order: its cards
    // when leading, else filled up to the standing unit's count (none when the hand cannot fill
    // it up); returns their number.
    int Candidates(const Hand& hand, bool leading, int standingCount) {
        int count = 0;
        if (leading) {
            for (uint32_t groups = hand.held; groups; groups &= groups - 1, ++count) {
                const int group = __builtin_ctz(groups);
                m_candidates[count] = hand.cards[group];
                m_sizes[count] = hand.sizes[group];
            }
            return count;
        }
        for (uint32_t groups = hand.held; groups; groups &= groups - 1) {
            const int* candidate = Fill(hand, __builtin_ctz(groups), standingCount, m_picks[count]);
            m_candidates[count] = candidate;
            m_sizes[count] = standingCount;
            count += candidate ? 1 : 0;
        }
        return count;
    }

    // need cards of the group, the wild cards filling up: the group's own first cards when they
    // are enough, else pick so filled; null when the hand has too few.
    static const int* Fill(const Hand& hand, int group, int need, int* pick) {
        if (need <= hand.sizes[group]) return hand.cards[group];
        if (hand.wildCount + (IsWild(group) ? 0 : hand.sizes[group]) < need) return nullptr;
        int n = std::min(need, hand.sizes[group]);
        std::copy(hand.cards[group], hand.cards[group] + n, pick);
        for (int i = 0; i < hand.wildCount && n < need; ++i) {
            if (hand.wildGroups[i] != group) pick[n++] = hand.wilds[i];
        }
        return n == need ? pick : nullptr;
    }

    // One throw or pass; true when it ended the hand.
    bool Turn(Result& result) {
        const int chair = m_table.GetCurrentChair();
        const _tagGAME_PUBLIC_INFO& pub = *m_table.GetPublicInfo();
        const bool leading = pub.standingChair < 0;
        Hand& hand = KeptHand(chair);
        const int standingCount = pub.unite.count;
        const int candidates = Candidates(hand, leading, standingCount);
        result.checks += candidates;
        m_table.AreLegalUnites(chair, m_candidates, m_sizes, candidates, leading ? 1 : 0,
                               m_answers);
        int legal = 0;
        for (int i = 0; i < candidates; ++i) {
            m_legal[legal] = i;  // kept when legal, without a branch on the answer
            legal += m_answers[i] ? 1 : 0;
        }
        const int choices = legal + (leading ? 0 : 1);
        const int choice = choices > 0 ? static_cast<int>(Next() % choices) : legal;
        if (choice < legal) {
            // The record's words before the unit cleared, the unit laid over it whole.
            std::memset(&m_throw, 0, offsetof(_tagCARDS_THROW, unite));
            m_throw.chair = chair;
            const int* thrown = m_candidates[m_legal[choice]];
            const int n = m_sizes[m_legal[choice]];
            m_read.count = 0;
            m_table.GetUniteDetails(chair, thrown, n, m_read, leading ? 1 : 0, UNITE_TYPE_COUPLE);
            m_throw.unite = m_read.unites[0];
            if (m_table.ThrowCards(&m_throw) < 0) {
                ++result.refused;
            } else {
                TakeThrown(hand, m_throw.unite);
            }
            return m_table.CalcWinOnThrow(&m_throw) == 1;
        }
        _tagCARDS_PASS pass{};
        pass.chair = chair;
        m_table.OnPass(&pass);
        if (m_table.CalcWinOnPass(&pass) < 0) ++result.refused;
        return false;
    }

    // The chair's hand as grouped at its last turn, its throws taken out in place (the table keeps
    // the held cards in one order), grouped again from the table when it was not kept, the soldier
    // card changed or its counts by index disagree with the table's (a hand the table took away).
    Hand& KeptHand(int chair) {
        if (!CGameTable::IsChair(chair)) {  // no chair to act: nothing to group
            GroupHand(chair, m_noHand);
            return m_noHand;
        }
        Hand& hand = m_hands[chair];
        const int soldier = m_table.GetSoldierCard();
        if (!m_kept[chair] || m_keptSoldier[chair] != soldier || !Agrees(hand, chair)) {
            GroupHand(chair, hand);
            m_kept[chair] = true;
            m_keptSoldier[chair] = soldier;
        }
        return hand;
    }

    bool Agrees(const Hand& hand, int chair) const {
        const int* counts = m_table.GetHandCounts(chair);
        int sizes[SK_INDEX_SLOTS];
        std::copy(hand.sizes, hand.sizes + SK_INDEX_SLOTS, sizes);
        if (hand.sizes[kSoldierGroup] > 0) {
            sizes[SK_CardIndexReader(0)(m_table.GetSoldierCard())] += hand.sizes[kSoldierGroup];
        }
        return sizes[0] == 0 && std::equal(sizes + 1, sizes + SK_INDEX_SLOTS, counts + 1);
    }

    // The wild cards are listed again only when one of them was thrown.
    void TakeThrown(Hand& hand, const _tagUNITE_TYPE& unit) {
        uint32_t groups = 0;
        for (int k = 0; k < unit.count; ++k) {
            const int group = GroupOf(unit.cards[k]);
            groups |= uint32_t{1} << group;
            int* cards = hand.cards[group];
            int* end = std::remove(cards, cards + hand.sizes[group], unit.cards[k]);
            hand.sizes[group] = static_cast<int>(end - cards);
            if (hand.sizes[group] == 0) hand.held &= ~(uint32_t{1} << group);
        }
        if (groups & kWildGroups) CollectWilds(hand);
    }

    CGameTable& m_table;
    uint64_t m_state;
    Hand m_hands[SK_CHAIRS];
    bool m_kept[SK_CHAIRS] = {};
    int m_keptSoldier[SK_CHAIRS] = {};
    Hand m_noHand;
    // The turn's candidates (a filled-up one in its own pick), the table's answers and which of
    // them are legal.
    int m_picks[kGroups][SK_HAND_SLOTS];
    const int* m_candidates[kGroups] = {};
    int m_sizes[kGroups] = {};
    bool m_answers[kGroups] = {};
    int m_legal[kGroups] = {};
    _tagCARD_UNITE m_read{};  // the reading of the one thrown
    _tagCARDS_THROW m_throw{};
    _tagGAME_WIN_RESULT m_win{};
};

}  // namespace rules_test
