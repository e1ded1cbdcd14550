// The automatic choice: the answers the hint proposes press by press, the automatic play's
// answer, whether the hand beats the table at all, and the lead proposal.
//
// A unit of this game is a group of one index with special cards in it (twos, small and big
// jokers, the soldier card). An answer matches the ordinary cards with a higher group and
// presses each special card with stronger special cards as the rule variant allows. The search
// keeps its place between presses in the search state and starts over when it runs out.
#include <algorithm>
#include <cstring>

#include "game/framework/CCard.h"
#include "game/framework/MyGameWinApp.h"
#include "game/rules/CardFunctions.h"
#include "game/table/GameManager.h"

namespace {

constexpr int kFirstPlainIndex = SK_INDEX_THREE;
constexpr int kLastPlainIndex = SK_INDEX_ACE;
// Pure groups try classes 1 to 4 and mixed groups 2 to 4. The numbers match the kind that
// OPE_RemainCardJoker reads: 1 twos, 2 small jokers, 3 big jokers, 4 the soldier card.
constexpr int kPlainClasses = 4;  // presser classes of the mixed and pure stages
constexpr int kSixIndex = SK_INDEX_FIVE + 1;

// Passes a constant 1 where opeSeclectMinUnite passes currentRank(), so priorities from here and
// from there should not be compared with each other. The search compares these with unit.value and
// the SK_PRI constants.
int priOf(int id) {
    return SK_GetCardPRIEx(id, 1, 0);
}

int indexPri(int index) {
    return SK_GetIndexPRIEx(index, 1, 0);
}

// Keeps a table unit's count between 0 and SK_HAND_SLOTS, the size of the work arrays, so a
// negative count reads as an empty unit.
int countOf(const _tagUNITE_TYPE& unit) {
    return std::clamp(unit.count, 0, SK_HAND_SLOTS);
}

}  // namespace

// --- counting and moving cards ----------------------------------------------------------------

_tagCARDSCOUNT_EACHTYPE GameManager::OPE_GetCardsCountInType(const int* ids, int n) {
    _tagCARDSCOUNT_EACHTYPE counts{};
    int soldier = soldierCard();
    for (int i = 0; i < std::clamp(n, 0, SK_HAND_SLOTS); ++i) {
        int id = ids[i];
        if (!SK_IsCardId(id)) continue;
        // Tested before the priority, since the soldier card would otherwise land among the
        // ordinary cards or another class and be answered twice or by the wrong presser.
        if (soldierIsSpecial() && id == soldier) {
            ++counts.soldier;
            continue;
        }
        int pri = priOf(id);
        if (pri == SK_PRI_BIG_JOKER) {
            ++counts.bigJokers;
        } else if (pri == SK_PRI_SMALL_JOKER) {
            ++counts.smallJokers;
        } else if (pri == SK_PRI_RANK) {
            ++counts.twos;
        } else {
            ++counts.others;
        }
    }
    return counts;
}

// Fills counts per card index and returns how many valid cards the hand holds. A special soldier
// card is in the returned total but not in counts, so the group searches do not see it as part of
// its index. Indexes outside 1 to slots - 1 are dropped.
int GameManager::PreDealCards(const int* hand, int n, int* counts, int slots) {
    std::fill(counts, counts + std::clamp(slots, 0, SK_INDEX_SLOTS), 0);
    int seen = 0;
    int soldier = soldierCard();
    for (int i = 0; i < std::clamp(n, 0, SK_HAND_SLOTS); ++i) {
        if (!SK_IsCardId(hand[i])) continue;
        ++seen;
        if (soldierIsSpecial() && hand[i] == soldier) continue;
        int index = SK_GetCardIndexEx(hand[i], 0);
        if (index > 0 && index < std::min(slots, SK_INDEX_SLOTS)) ++counts[index];
    }
    return seen;
}

// Moves up to n copies of one exact card from hand to out and returns how many it moved; callers
// compare that with what they asked for. The emptied slot becomes SK_CARD_NONE and the hand is not
// compacted. The per-index counts stay as they are, unlike in the index versions below.
int GameManager::OPE_RemainCard_DelCard(int id, int* hand, int* out, int& at, int n) {
    int moved = 0;
    for (int i = 0; i < SK_HAND_SLOTS && moved < n && at < SK_HAND_SLOTS; ++i) {
        if (hand[i] != id || id == SK_CARD_NONE) continue;
        out[at++] = id;
        hand[i] = SK_CARD_NONE;
        ++moved;
    }
    return moved;
}

int GameManager::OPE_RemainCard_DelCardIndex(int index, int* counts, int* hand, int* out, int& at,
                                             int n) {
    return OPE_RemainCard_DelCardIndexExceptSolidCard(index, counts, hand, out, at, n,
                                                      SK_CARD_NONE);
}

// Moves up to n cards of one index and lowers counts in step, so later steps of the same try see
// what is left. Asking for 0 or fewer moves nothing, which lets callers pass a remainder without a
// check. A short supply still moves what there is and returns the smaller number.
int GameManager::OPE_RemainCard_DelCardIndexExceptSolidCard(int index, int* counts, int* hand,
                                                            int* out, int& at, int n, int soldier) {
    // The given soldier card is passed over only while the rules treat it as special; otherwise it
    // goes as an ordinary card of its index. PreDealCards applies the same condition, so counts
    // and the movable cards agree.
    bool keepSoldier = soldier != SK_CARD_NONE && soldierIsSpecial();
    int moved = 0;
    for (int i = 0; i < SK_HAND_SLOTS && moved < n && at < SK_HAND_SLOTS; ++i) {
        int id = hand[i];
        if (!SK_IsCardId(id) || SK_GetCardIndexEx(id, 0) != index) continue;
        if (keepSoldier && id == soldier) continue;
        out[at++] = id;
        hand[i] = SK_CARD_NONE;
        if (index > 0 && index < SK_INDEX_SLOTS) --counts[index];
        ++moved;
    }
    return moved;
}

// --- the search ---------------------------------------------------------------------------------

void GameManager::reSetRemain() {
    remain_ = SearchState{};
}

// Rewinds the group search to the unit's own value but leaves the three press options alone,
// unlike reSetRemain. With active at 0 the next combination starts a new group search instead of
// resuming this one.
void GameManager::resetAfterFailure(const _tagUNITE_TYPE& unit) {
    remain_.value = unit.value;
    remain_.active = 0;
    remain_.presserClass = 1;
    remain_.presserCount = 1;
    remain_.sameDone = 0;
    remain_.biggerDone = 0;
}

// Finds the next answer from hand to unit, writes it to out and returns 1, or returns 0 with out
// untouched. It first continues from remain_ and, if that yields nothing, clears the state and
// searches once more from the start. A 0 from the search therefore does not depend on where the
// previous press stopped.
int GameManager::OPE_MyBuildCard(const int* hand, int n, int* out, int outN,
                                 const _tagUNITE_TYPE& unit) {
    Work work;
    std::fill(work.hand, work.hand + SK_HAND_SLOTS, SK_CARD_NONE);
    std::copy(hand, hand + std::clamp(n, 0, SK_HAND_SLOTS), work.hand);
    PreDealCards(work.hand, SK_HAND_SLOTS, work.counts, SK_INDEX_SLOTS);
    // These counts describe the unit on the table, not the hand; they decide which of the two
    // searches below runs.
    _tagCARDSCOUNT_EACHTYPE kinds = OPE_GetCardsCountInType(unit.cards, countOf(unit));
    int found[SK_HAND_SLOTS];
    std::fill(found, found + SK_HAND_SLOTS, SK_CARD_NONE);
    bool answered = false;
    if (!rules_ || !rules_->CanBuildCard(kinds.bigJokers)) return 0;
    bool plain = kinds.smallJokers == 0 && kinds.bigJokers == 0 && kinds.soldier == 0;
    // A unit without jokers or soldier is answered as one group by its value. The rules may send
    // units with special cards the same way; the rest are answered card class by card class.
    if (plain || rules_->CanSelectRemain(kinds.others, kinds.twos, kinds.smallJokers,
                                         kinds.bigJokers, kinds.soldier)) {
        // A failed search can leave cards moved, so each attempt works on its own copy and the
        // restart begins with a full hand and an empty found.
        Work copy = work;
        if (remain_.active && OPE_SelectRemain1(copy, found, unit, 0)) {
            answered = true;
        } else {
            reSetRemain();
            copy = work;
            std::fill(found, found + SK_HAND_SLOTS, SK_CARD_NONE);
            answered = OPE_SelectRemain(copy, found, unit, 0) != 0;
        }
    } else {
        // The options stored by pressJoker name the combination reached last. They count from 1,
        // hence the lower bound.
        answered =
            tryCombinations(work, found, unit, std::max(remain_.bigOption, 1),
                            std::max(remain_.smallOption, 1), std::max(remain_.twosOption, 1));
        if (!answered) {
            reSetRemain();
            // The list must be emptied for the second pass, as IsHaveRemained refuses an answer
            // like one already listed.
            proposals_.clear();
            answered = tryCombinations(work, found, unit, 1, 1, 1);
        }
    }
    if (!answered) return 0;
    std::copy(found, found + std::clamp(outN, 0, SK_HAND_SLOTS), out);
    return 1;
}

// The press combinations from (i0, j0, k0) on, the twos' option innermost.
bool GameManager::tryCombinations(const Work& work, int* out, const _tagUNITE_TYPE& unit, int i0,
                                  int j0, int k0) {
    for (int i = i0; i <= 2; ++i) {
        // The stored j and k apply only to the first round of their loops; later rounds begin at
        // 1. From (1, 2, 3) the order is (1, 2, 3), (2, 1, 1), (2, 1, 2) and so on, and a full
        // pass from (1, 1, 1) has 12 combinations.
        for (int j = (i == i0 ? j0 : 1); j <= 2; ++j) {
            for (int k = (i == i0 && j == j0 ? k0 : 1); k <= 3; ++k) {
                if (findRemainCards(work, out, unit, i, j, k)) return true;
            }
        }
    }
    return false;
}

bool GameManager::findRemainCards(const Work& work, int* out, const _tagUNITE_TYPE& unit, int i,
                                  int j, int k) {
    std::fill(out, out + SK_HAND_SLOTS, SK_CARD_NONE);
    // The hand and the unit are both copied, because pressJoker removes cards from one and lowers
    // the count of the other even when it fails.
    Work copy = work;
    _tagUNITE_TYPE reduced = unit;
    int at = 0, remaining = 0;
    bool ok = pressJoker(copy, out, reduced, i, j, k, at, remaining);
    // Once the special cards are pressed, only the ordinary ones are left to answer. The group
    // goes in from at onwards, behind the pressers. A unit made only of special cards needs no
    // group search.
    if (ok && remaining > 0) {
        reduced.count = remaining;
        ok = remain_.active ? OPE_SelectRemain1(copy, out, reduced, at) != 0
                            : OPE_SelectRemain(copy, out, reduced, at) != 0;
    }
    // An answer already listed is treated like a failure: the search state is rewound and
    // tryCombinations moves on to the next options.
    if (ok && !IsHaveRemained(out)) {
        _tagREMAINLIST proposal;
        std::copy(out, out + SK_HAND_SLOTS, proposal.cards);
        proposals_.push_back(proposal);
        return true;
    }
    resetAfterFailure(unit);
    return false;
}

// Answers the special cards of unit, strongest class first, all drawing on the same hand. Each
// presser subtracts its class from unit.count. For two ordinary cards, one small joker and one
// two, the count goes 4, 3, 2 and remaining becomes 2.
bool GameManager::pressJoker(Work& work, int* out, _tagUNITE_TYPE& unit, int i, int j, int k,
                             int& at, int& remaining) {
    // Stored before any check, so the state names the combination being tried even if it fails,
    // and the next press can start from it.
    remain_.bigOption = i;
    remain_.smallOption = j;
    remain_.twosOption = k;
    _tagCARDSCOUNT_EACHTYPE kinds = OPE_GetCardsCountInType(unit.cards, countOf(unit));
    unit.count = countOf(unit);
    // The rules name a card that nothing beats, and the unit contains it, so no combination can
    // succeed.
    if ((rules_->IsLaoHuaBiggest() && kinds.soldier > 0) ||
        (rules_->IsBigKingBiggest() && kinds.bigJokers > 0)) {
        return false;
    }
    if (kinds.soldier > 0 && !pressSoldier(work, out, unit, kinds.soldier, j, at)) return false;
    if (kinds.bigJokers > 0 && !pressBigJokers(work, out, unit, kinds.bigJokers, i, at)) {
        return false;
    }
    if (kinds.smallJokers > 0 && !pressSmallJokers(work, out, unit, kinds.smallJokers, j, at)) {
        return false;
    }
    if (kinds.twos > 0 && !pressTwos(work, out, unit, kinds.twos, k, at)) return false;
    // Catches a class that was passed over without being answered. pressSoldier returns true with
    // the count unchanged when nothing answers the soldier, and the mismatch here turns that into
    // a failure.
    if (unit.count != kinds.others) return false;
    remaining = kinds.others;
    return true;
}

// Four twos answer the soldier where they beat it; else big jokers, on the small-joker option
// 2, where they do.
bool GameManager::pressSoldier(Work& work, int* out, _tagUNITE_TYPE& unit, int s, int j, int& at) {
    int soldier = soldierCard();
    if (!rules_->IsBigKingBiggerThanLaoHua()) {
        if (!rules_->IsFour2BiggerThanLaoHua()) return true;  // nothing answers it
        // counts leaves out a special soldier card, so these are four twos besides it.
        if (work.counts[SK_INDEX_TWO] < 4) return false;
        OPE_RemainCard_DelCardIndexExceptSolidCard(SK_INDEX_TWO, work.counts, work.hand, out, at, 4,
                                                   soldier);
        unit.count -= 1;
        return true;
    }
    // This is the same option pressSmallJokers reads, so where big jokers beat the soldier, a unit
    // holding both the soldier and small jokers can be answered only with j at 2.
    if (j != 2) return false;
    int moved = OPE_RemainCard_DelCardIndexExceptSolidCard(SK_INDEX_BIG_JOKER, work.counts,
                                                           work.hand, out, at, s, soldier);
    unit.count -= s;
    return moved == s;
}

// Each big joker takes three: three twos, or the soldier card, which counts as three.
bool GameManager::pressBigJokers(Work& work, int* out, _tagUNITE_TYPE& unit, int b, int i,
                                 int& at) {
    int soldier = soldierCard();
    int twos = work.counts[SK_INDEX_TWO];
    // moved is counted in twos, not in cards: the soldier card adds 3. Two big jokers need 6,
    // which the soldier card and three twos reach with four cards.
    int need = 3 * b, moved = 0;
    auto takeTwos = [&](int n) {
        moved += OPE_RemainCard_DelCardIndexExceptSolidCard(SK_INDEX_TWO, work.counts, work.hand,
                                                            out, at, n, soldier);
    };
    // Option 1 spends the soldier card first, and fails without it, unless big jokers beat it.
    // Twos then fill the rest if the hand has at least three.
    if (i == 1) {
        if (!rules_->IsBigKingBiggerThanLaoHua()) {
            if (soldier == SK_CARD_NONE ||
                OPE_RemainCard_DelCard(soldier, work.hand, out, at, 1) != 1) {
                return false;
            }
            moved = 3;
        }
        if (rules_->IsThree2BiggerThanBigKing() && twos > 2 && moved < need) {
            takeTwos(std::min(twos, need - moved));
        }
    } else if (i == 2 && rules_->IsThree2BiggerThanBigKing()) {
        // Option 2 takes twos first and only in whole threes. With b at 2 and five twos, three go,
        // left is 2 - 1 = 1, and the soldier card supplies the other 3.
        if (twos >= 3) takeTwos(std::min(3 * (twos / 3), need));
        int left = b - moved / 3;
        if (left > 0 && soldier != SK_CARD_NONE) {
            moved += 3 * OPE_RemainCard_DelCard(soldier, work.hand, out, at, left);
        }
    }
    unit.count -= b;
    // A partial answer is a failure, although its cards have already been moved; the caller
    // discards the copy.
    return moved == need;
}

bool GameManager::pressSmallJokers(Work& work, int* out, _tagUNITE_TYPE& unit, int m, int j,
                                   int& at) {
    int soldier = soldierCard();
    bool soldierBeats = rules_->IsLaoHuaBiggerThanSmallKing() && soldier != SK_CARD_NONE;
    auto bigJokers = [&](int n) {
        return OPE_RemainCard_DelCardIndexExceptSolidCard(SK_INDEX_BIG_JOKER, work.counts,
                                                          work.hand, out, at, n, soldier);
    };
    int moved = 0;
    // The two options differ in which card goes first. Against one small joker, with both a big
    // joker and a soldier card that beats it in hand, option 1 plays the big joker and option 2
    // the soldier card.
    if (j == 2) {
        if (soldierBeats) moved += OPE_RemainCard_DelCard(soldier, work.hand, out, at, m);
        moved += bigJokers(m - moved);
    } else if (j == 1 && soldierBeats) {
        moved += bigJokers(m);
        moved += OPE_RemainCard_DelCard(soldier, work.hand, out, at, m - moved);
    }
    unit.count -= m;
    return moved == m;
}

// The option sets the strongest card to be used: 1 small jokers only, 2 big jokers first, 3 the
// soldier card first when it is special. Small jokers fill any gap. Against two twos with one
// joker of each kind in hand, option 1 moves one card and fails, while option 2 plays both jokers.
bool GameManager::pressTwos(Work& work, int* out, _tagUNITE_TYPE& unit, int t, int k, int& at) {
    int soldier = soldierCard();
    auto jokers = [&](int index, int n) {
        return OPE_RemainCard_DelCardIndexExceptSolidCard(index, work.counts, work.hand, out, at, n,
                                                          soldier);
    };
    int moved = 0;
    if (k == 3) {
        if (soldierIsSpecial()) {
            if (OPE_RemainCard_DelCard(soldier, work.hand, out, at, 1) != 1) return false;
            moved = 1;
        }
        moved += jokers(SK_INDEX_BIG_JOKER, t - moved);
        moved += jokers(SK_INDEX_SMALL_JOKER, t - moved);
    } else if (k == 2) {
        moved = jokers(SK_INDEX_BIG_JOKER, t);
        // Without a big joker, option 2 would only repeat option 1.
        if (moved == 0) return false;
        moved += jokers(SK_INDEX_SMALL_JOKER, t - moved);
    } else if (k == 1) {
        moved = jokers(SK_INDEX_SMALL_JOKER, t);
    }
    unit.count -= t;
    return moved == t;
}

// --- the remain search: ordinary cards answered by groups ---------------------------------------

bool GameManager::remainSameCount(Work& work, int* out, int value, int n, int& at) {
    // Takes the first index that beats value and is held exactly n times, so no larger group is
    // broken up. at moves on past the cards, which lets mixedGroups add special cards behind them.
    // The priority found becomes the value the next search has to beat.
    for (int index = kFirstPlainIndex; index <= kLastPlainIndex; ++index) {
        if (work.counts[index] != n || indexPri(index) <= value) continue;
        OPE_RemainCard_DelCardIndexExceptSolidCard(index, work.counts, work.hand, out, at, n,
                                                   soldierCard());
        remain_.value = indexPri(index);
        return true;
    }
    return false;
}

// The fallback that splits a larger group: n cards go and the rest stay in hand. at is passed by
// value because nothing is added after them.
bool GameManager::remainBigSameCount(Work& work, int* out, int value, int n, int at) {
    for (int index = kFirstPlainIndex; index <= kLastPlainIndex; ++index) {
        if (work.counts[index] <= n || indexPri(index) <= value) continue;
        OPE_RemainCard_DelCardIndexExceptSolidCard(index, work.counts, work.hand, out, at, n,
                                                   soldierCard());
        remain_.value = indexPri(index);
        return true;
    }
    return false;
}

bool GameManager::OPE_RemainCardJoker(Work& work, int* out, int value, int n, int kind, bool twos,
                                      int at) {
    int soldier = soldierCard();
    int taken = 0;
    auto take = [&](int index, int pri) {
        int moved = OPE_RemainCard_DelCardIndexExceptSolidCard(index, work.counts, work.hand, out,
                                                               at, n - taken, soldier);
        // The last class that gave a card sets the value. One big and one small joker end at
        // SK_PRI_SMALL_JOKER.
        if (moved > 0) remain_.value = pri;
        taken += moved;
    };
    if (kind >= 4 && value < rules_->GetCompareMainValue()) {
        if (!soldierIsSpecial() || OPE_RemainCard_DelCard(soldier, work.hand, out, at, 1) != 1) {
            return false;
        }
        taken = 1;
        if (twos) remain_.value = indexPri(rules_->GetCompareIndex()) + 1;
    }
    if (taken == n) return true;
    if (kind >= 3 && value < SK_PRI_BIG_JOKER) {
        take(SK_INDEX_BIG_JOKER, SK_PRI_BIG_JOKER);
        // If nothing has been taken by now, a weaker class must not stand in for this one; that
        // answer belongs to a lower kind.
        if (taken == 0) return false;
        if (taken == n) return true;
    }
    if (kind >= 2 && value < SK_PRI_SMALL_JOKER) {
        take(SK_INDEX_SMALL_JOKER, SK_PRI_SMALL_JOKER);
        if (taken == 0) return false;
        if (taken == n) return true;
    }
    if (kind >= 1 && value < SK_PRI_RANK && twos) {
        take(SK_INDEX_TWO, SK_PRI_RANK);
        if (taken == 0) return false;
    }
    return taken == n;
}

// Groups of n - a ordinary cards with a special cards of class c; a failed try takes nothing.
bool GameManager::mixedGroups(Work& work, int* out, const _tagUNITE_TYPE& unit, int at,
                              int fromCount, int fromClass, int firstValue) {
    int n = countOf(unit);
    int value = firstValue;
    // a is the number of special cards in the group. For three cards the order is two ordinary and
    // one special, then one ordinary and two special, each with classes 2, 3 and 4. A single card
    // has no mixed form, so the loop does not run.
    for (int a = fromCount; a < n; ++a) {
        // The class to resume at holds only for the first count; every later count begins again at
        // class 2. Class 1 is left out because twos are not allowed in these groups.
        for (int c = (a == fromCount ? std::max(fromClass, 2) : 2); c <= kPlainClasses; ++c) {
            Work saved = work;
            int savedOut[SK_HAND_SLOTS];
            std::copy(out, out + SK_HAND_SLOTS, savedOut);
            int pos = at;
            remain_.presserCount = a;
            remain_.presserClass = c;
            // The ordinary part has to beat value, the special part unit.value, so a resumed
            // search narrows only the ordinary part.
            if (remainSameCount(work, out, value, n - a, pos) &&
                OPE_RemainCardJoker(work, out, unit.value, a, c, false, pos)) {
                remain_.active = 1;
                return true;
            }
            work = saved;
            std::copy(savedOut, savedOut + SK_HAND_SLOTS, out);
            // The resume value counts for the first try only; each further class or count is
            // measured against the unit itself.
            value = unit.value;
        }
    }
    return false;
}

bool GameManager::pureGroups(Work& work, int* out, const _tagUNITE_TYPE& unit, int at,
                             int fromClass, int firstValue) {
    int n = countOf(unit);
    // A presserCount equal to the group size is how OPE_SelectRemain1 recognises that the search
    // stopped in this stage.
    remain_.presserCount = n;
    int value = firstValue;
    // Goes from the weakest class up. Resuming after twos, class 1 gets SK_PRI_RANK as its value,
    // takes nothing and fails, and class 2 is then tried against the unit's value.
    for (int c = std::max(fromClass, 1); c <= kPlainClasses; ++c) {
        Work saved = work;
        remain_.presserClass = c;
        if (OPE_RemainCardJoker(work, out, value, n, c, true, at)) {
            remain_.active = 1;
            return true;
        }
        work = saved;
        // Clears only from at on, so the pressers that pressJoker placed in front survive a failed
        // class.
        std::fill(out + at, out + SK_HAND_SLOTS, SK_CARD_NONE);
        value = unit.value;
    }
    return false;
}

// Starts a search in four stages: a group of the exact size, part of a larger group, ordinary
// cards mixed with special ones, then special cards alone. The done flags record finished stages,
// and active tells the next press to resume through OPE_SelectRemain1.
int GameManager::OPE_SelectRemain(Work& work, int* out, const _tagUNITE_TYPE& unit, int at) {
    int v = unit.value, n = countOf(unit);
    int pos = at;
    if (remainSameCount(work, out, v, n, pos)) {
        remain_.active = 1;
        return 1;
    }
    remain_.sameDone = 1;
    if (remainBigSameCount(work, out, v, n, at)) {
        remain_.active = 1;
        return 1;
    }
    remain_.biggerDone = 1;
    if (mixedGroups(work, out, unit, at, 1, 2, v)) return 1;
    return pureGroups(work, out, unit, at, 1, v) ? 1 : 0;
}

// Resumes after the last answer by going through the same stages and skipping the finished ones.
// For a pair it offers the next higher pair, and when none is left it goes on to splitting a
// triple.
int GameManager::OPE_SelectRemain1(Work& work, int* out, const _tagUNITE_TYPE& unit, int at) {
    int v = unit.value, n = countOf(unit);
    remain_.active = 1;
    int pos = at;
    if (!remain_.sameDone) {
        if (remainSameCount(work, out, remain_.value, n, pos)) return 1;
        // The next stage has to start from the unit's value again. Keeping the last answer's value
        // would hide the larger groups that lie between the two.
        remain_.value = v;
        remain_.sameDone = 1;
    }
    if (!remain_.biggerDone) {
        if (remainBigSameCount(work, out, remain_.value, n, at)) return 1;
        remain_.value = v;
        remain_.biggerDone = 1;
    }
    bool inPure = remain_.presserCount >= n;
    int first = remain_.value;
    if (!inPure && mixedGroups(work, out, unit, at, std::max(remain_.presserCount, 1),
                               remain_.presserClass, first)) {
        return 1;
    }
    // A search that stopped among the pure groups continues at its class and value; one arriving
    // from the mixed groups starts at class 1 with the unit's value.
    int fromClass = inPure ? remain_.presserClass : 1;
    return pureGroups(work, out, unit, at, fromClass, inPure ? first : v) ? 1 : 0;
}

// Whether a listed proposal holds as many cards of each class and ends on the same index.
bool GameManager::IsHaveRemained(const int* out) {
    int soldier = soldierCard();
    auto classes = [soldier](const int* ids, int counts[5], int& lastIndex) {
        std::fill(counts, counts + 5, 0);
        lastIndex = 0;
        for (int i = 0; i < SK_HAND_SLOTS; ++i) {
            int id = ids[i];
            if (!SK_IsCardId(id)) continue;
            int pri = priOf(id);
            int kind = id == soldier               ? 0
                       : pri == SK_PRI_BIG_JOKER   ? 1
                       : pri == SK_PRI_SMALL_JOKER ? 2
                       : pri == SK_PRI_RANK        ? 3
                                                   : 4;
            ++counts[kind];
            // Only ordinary cards set the index, so where the special cards stand makes no
            // difference. Exact cards are not compared either: two pairs taken from the same
            // triple count as one answer.
            if (kind == 4) lastIndex = SK_GetCardIndexEx(id, 0);
        }
    };
    int mine[5], last = 0;
    classes(out, mine, last);
    for (const _tagREMAINLIST& listed : proposals_) {
        int theirs[5], theirLast = 0;
        classes(listed.cards, theirs, theirLast);
        if (std::equal(mine, mine + 5, theirs) && last == theirLast) return true;
    }
    return false;
}

// --- what the scenes call
// -------------------------------------------------------------------------

CardList GameManager::OnMyReMindEx(const _tagUNITE_TYPE&) {
    // The answer is built against the public unit, not the argument. With standingChair at -1 it
    // returns empty before the current selection is touched.
    _tagGAME_PUBLIC_INFO* pub = app()->GetPublicInfo();
    if (pub->standingChair == -1) return {};
    OPE_UnSelectCards();
    int hand[SK_HAND_SLOTS], out[SK_HAND_SLOTS];
    // Slots that RUL_GetInHandCards does not fill must read as no card.
    std::fill(hand, hand + SK_HAND_SLOTS, SK_CARD_NONE);
    std::fill(out, out + SK_HAND_SLOTS, SK_CARD_NONE);
    RUL_GetInHandCards(hand);
    if (!OPE_MyBuildCard(hand, SK_HAND_SLOTS, out, SK_HAND_SLOTS, pub->unite)) return {};
    return getArrayByIDs(out, SK_HAND_SLOTS);
}

// Returns 1 when the hand has cards but OPE_MyBuildCard finds no answer to the public unit. An
// empty hand gives 0.
int GameManager::havenoBigger(const _tagUNITE_TYPE&) {
    int hand[SK_HAND_SLOTS], out[SK_HAND_SLOTS];
    std::fill(hand, hand + SK_HAND_SLOTS, SK_CARD_NONE);
    int n = RUL_GetInHandCards(hand);
    int none = n > 0 && !OPE_MyBuildCard(hand, SK_HAND_SLOTS, out, SK_HAND_SLOTS,
                                         app()->GetPublicInfo()->unite)
                   ? 1
                   : 0;
    // The trial search moved the shared search state and may have listed a proposal, so both are
    // cleared; otherwise the next hint would begin after the answer found here.
    resetReMind();
    proposals_.clear();
    reSetRemain();
    return none;
}

CardList GameManager::opeSeclectMinUnite() {
    if (hand_.empty()) return {};
    bool low = rules_ && rules_->SeclectMinUniteHasMinIndex();
    int lowest = rules_ ? rules_->SeclectMinUniteMinIndex() : 0;
    int counts[SK_INDEX_SLOTS] = {};
    CCard* aside = nullptr;
    for (size_t i = 0; i < hand_.size(); ++i) {
        CCard* card = hand_[i];
        int index = SK_GetCardIndexEx(card->getId(), 0);
        // The last card of the hand is counted in every case, the others only when the rules set
        // low. aside ends up as the last card in hand order that was not counted.
        bool counted = i + 1 == hand_.size() || (low && priOf(card->getId()) <= lowest);
        if (counted && index > 0 && index < SK_INDEX_SLOTS) {
            ++counts[index];
        } else if (!counted) {
            aside = card;
        }
    }
    int fewest = rules_ ? rules_->GetSeclectMinUniteMinCardCount() : 1;
    if (fewest == -1) {  // as many as the hand's sixes
        fewest = static_cast<int>(std::count_if(hand_.begin(), hand_.end(), [](CCard* card) {
            return SK_GetCardIndexEx(card->getId(), 0) == kSixIndex;
        }));
    }
    CCard* candidate = hand_[hand_.size() - 1];
    if (fewest < static_cast<int>(hand_.size()) &&
        SK_GetCardIndexEx(candidate->getId(), 0) == lowest && aside) {
        candidate = aside;
    }
    int index = SK_GetCardIndexEx(candidate->getId(), 0);
    // A count of four or more can occur only when low is set, since otherwise the last card alone
    // is counted.
    if (index > 0 && index < SK_INDEX_SLOTS && counts[index] >= 4) {
        const int rank = currentRank();
        for (int n = 1; n <= 7; ++n) {
            int best = -1;
            for (int j = 0; j < SK_INDEX_SLOTS; ++j) {
                if (counts[j] != n) continue;
                if (best < 0 || SK_GetIndexPRIEx(j, rank, 0) < SK_GetIndexPRIEx(best, rank, 0)) {
                    best = j;
                }
            }
            if (best >= 0) index = best;
        }
    }
    int soldier = soldierCard();
    CardList cards;
    for (CCard* card : hand_) {
        if (SK_GetCardIndexEx(card->getId(), 0) != index) continue;
        // A special soldier card stays out of the proposed group unless it is the very card the
        // proposal started from.
        if (soldierIsSpecial() && card->getId() == soldier && card != candidate) continue;
        cards.push_back(card);
    }
    return cards;
}

// Selection is settled in full before the last loop reads it. Cards for which isSpecialForTap
// holds keep their earlier selection, and listed cards that are not in the hand are ignored.
void GameManager::selectAICardsEx(const CardList& cards) {
    for (CCard* card : hand_) {
        if (!isSpecialForTap(card->getId())) card->setSelected(false);
    }
    for (CCard* card : cards) {
        if (hand_.contains(card)) card->setSelected(true);
    }
    for (CCard* card : hand_) {
        moveToRest(card);
        if (card->isSelected()) containsInAI(card, true);
    }
}

void GameManager::OPE_UnSelectCards() {
    for (CCard* card : hand_) {
        if (!card->isSelected()) continue;
        card->setSelected(false);
        moveToRest(card);
        containsInAI(card, true);
    }
    proposals_.clear();
}
