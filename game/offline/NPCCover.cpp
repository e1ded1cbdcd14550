#include <algorithm>
#include <iterator>

#include "game/offline/CardClass.h"
#include "game/offline/NPC.h"
#include "game/rules/CardFunctions.h"
#include "game/rules/CardSlots.h"
#include "game/rules/GameTable.h"
#include "game/rules/Qop.h"

// Following a unit that holds jokers, the soldier card or twos: its special cards are beaten
// card by card from the strongest classes of the hand (the cover), its normal cards by the
// normal-card search. The cover's orders say which classes are spent first; every call
// resumes from the orders and the search state of the last candidate.

namespace {

constexpr int kBigOrders = 2;
constexpr int kSmallOrders = 2;
constexpr int kTwoOrders = 3;
constexpr int kTwosForSoldier = 4;  // twos that beat the soldier card (BieSan)
constexpr int kPointsPerBigJoker = 3;
constexpr int kSoldierPoints = 3;
constexpr int kTwosPerGroup = 3;

// The unit without its special cards: what the normal-card search still has to beat.
void KeepNormalCards(_tagUNITE_TYPE& unit, int soldier) {
    int kept[SK_HAND_SLOTS];
    QopInitChairCards(kept, SK_HAND_SLOTS);
    int count = 0;
    const CardClassReader classOf(soldier);
    const int n = std::clamp(unit.count, 0, SK_HAND_SLOTS);
    for (int i = 0; i < n; ++i) {
        if (classOf(unit.cards[i]) == CardClass::Normal) kept[count++] = unit.cards[i];
    }
    std::copy(kept, kept + SK_HAND_SLOTS, unit.cards);
    unit.count = count;
}

}  // namespace

int NPC::CountInCopy(const HandCopy& hand, CardClass cls) const {
    return __builtin_popcountll(m_classes.SlotsOf(hand.held, cls));
}

int NPC::TakeFromCopy(HandCopy& hand, int* out, int& pos, CardClass cls, int wanted) {
    const int soldier = m_turn.soldier;
    int taken = 0;
    for (uint64_t slots = m_classes.SlotsOf(hand.held, cls);
         slots && taken < wanted && pos < SK_HAND_SLOTS; slots &= slots - 1) {
        const int slot = __builtin_ctzll(slots);
        const int id = hand.cards[slot];
        const int index = m_classes.IndexAt(slot);
        if (id != soldier && index >= 0 && index < SK_INDEX_SLOTS && hand.counts[index] > 0) {
            --hand.counts[index];
        }
        out[pos++] = id;
        hand.cards[slot] = SK_CARD_NONE;
        hand.held &= ~(uint64_t{1} << slot);
        ++taken;
    }
    return taken;
}

// Takes one card per wanted card from the sources in order; false unless all were found, or
// when the first source is required and gives none.
bool NPC::CoverTwos(int twos, HandCopy& hand, int* out, int& pos) {
    if (twos == 0) return true;
    static const CardClass kOrder3[] = {CardClass::Soldier, CardClass::Big, CardClass::Small};
    static const CardClass kOrder2[] = {CardClass::Big, CardClass::Small};
    static const CardClass kOrder1[] = {CardClass::Small};
    const CardClass* sources = m_search.twoOrder == 3   ? kOrder3
                               : m_search.twoOrder == 2 ? kOrder2
                                                        : kOrder1;
    const int n = m_search.twoOrder == 3 ? 3 : m_search.twoOrder == 2 ? 2 : 1;
    int taken = 0;
    for (int i = 0; i < n && taken < twos; ++i) {
        const int got = TakeFromCopy(hand, out, pos, sources[i], twos - taken);
        if (i == 0 && got == 0) return false;
        taken += got;
    }
    return taken == twos;
}

bool NPC::CoverBie3(const ClassCounts& unitCounts, HandCopy& hand, int* out, int& pos) {
    if (unitCounts.soldier > 0) {
        if (CountInCopy(hand, CardClass::Two) <= 3) return false;
        TakeFromCopy(hand, out, pos, CardClass::Two, kTwosForSoldier);
    }
    if (unitCounts.big > 0) {
        const int need = kPointsPerBigJoker * unitCounts.big;
        const int twosHeld = CountInCopy(hand, CardClass::Two);
        int groups = twosHeld >= kTwosPerGroup ? twosHeld / kTwosPerGroup : 0;
        int points = 0;
        auto takeSoldier = [&] {
            if (TakeFromCopy(hand, out, pos, CardClass::Soldier, 1) == 0) return false;
            points += kSoldierPoints;
            return true;
        };
        auto takeGroups = [&] {
            while (points < need && groups > 0) {
                points += TakeFromCopy(hand, out, pos, CardClass::Two, kTwosPerGroup);
                --groups;
            }
        };
        if (m_search.bigOrder == 1) {
            if (!takeSoldier()) return false;
            takeGroups();
        } else {
            takeGroups();
            if (points < need) takeSoldier();
        }
        if (points != need) return false;
    }
    if (unitCounts.small > 0) {
        const CardClass first = m_search.smallOrder == 2 ? CardClass::Soldier : CardClass::Big;
        const CardClass second = m_search.smallOrder == 2 ? CardClass::Big : CardClass::Soldier;
        int taken = TakeFromCopy(hand, out, pos, first, unitCounts.small);
        taken += TakeFromCopy(hand, out, pos, second, unitCounts.small - taken);
        if (taken != unitCounts.small) return false;
    }
    return CoverTwos(unitCounts.twos, hand, out, pos);
}

bool NPC::CoverBie6(const ClassCounts& unitCounts, HandCopy& hand, int* out, int& pos) {
    if (unitCounts.big > 0) return false;
    const int smalls = unitCounts.soldier + unitCounts.small;
    if (smalls > 0) {
        if (m_search.smallOrder != 2) return false;
        if (TakeFromCopy(hand, out, pos, CardClass::Big, smalls) != smalls) return false;
    }
    return CoverTwos(unitCounts.twos, hand, out, pos);
}

// The unit is the search's: its classes were counted when the search was prepared.
int NPC::OPE_RemainCardPressJoker(HandCopy& hand, int* out, _tagUNITE_TYPE& unit, int bigOrder,
                                  int smallOrder, int twoOrder, int& pos, int& remaining) {
    m_search.bigOrder = bigOrder;
    m_search.smallOrder = smallOrder;
    m_search.twoOrder = twoOrder;
    const ClassCounts& unitCounts = m_turn.unitClasses;
    const bool covered = m_turn.bieLiu ? CoverBie6(unitCounts, hand, out, pos)
                                       : CoverBie3(unitCounts, hand, out, pos);
    if (!covered) return 0;
    KeepNormalCards(unit, m_turn.soldier);
    if (unit.count != unitCounts.others) return 0;
    remaining = unit.count;
    return 1;
}

// One combination of cover orders: the cover, then the normal part. stop is set when the
// whole search is over.
int NPC::TryCover(const HandCopy& hand, int* out, const _tagUNITE_TYPE& unit, int bigOrder,
                  int smallOrder, int twoOrder, bool resume, bool& stop) {
    _tagUNITE_TYPE rest = unit;
    HandCopy copy = hand;
    QopInitChairCards(out, SK_HAND_SLOTS);
    int pos = 0;
    int remaining = 0;
    if (!OPE_RemainCardPressJoker(copy, out, rest, bigOrder, smallOrder, twoOrder, pos,
                                  remaining)) {
        return 0;
    }
    if (remaining > 0) {
        if (resume && m_search.inProgress) {
            if (!OPE_SelectRemain1(copy, out, rest, pos)) {
                stop = true;
                return 0;
            }
        } else if (!OPE_SelectRemain(copy, out, rest, pos)) {
            return 0;
        }
        if (IsHaveRemained(out)) return 0;
    } else if (IsHaveRemained(out)) {
        stop = true;
        return 0;
    }
    _tagREMAINLIST offered;
    std::copy(out, out + SK_HAND_SLOTS, offered.cards);
    m_offered.push_back(offered);
    return 1;
}

int NPC::BuildMixed(const HandCopy& hand, int* out, const _tagUNITE_TYPE& unit, bool resume) {
    const int firstBig = resume ? std::max(m_search.bigOrder, 1) : 1;
    const int firstSmall = resume ? std::max(m_search.smallOrder, 1) : 1;
    const int firstTwo = resume ? std::max(m_search.twoOrder, 1) : 1;
    for (int big = firstBig; big <= kBigOrders; ++big) {
        const int smallFrom = big == firstBig ? firstSmall : 1;
        for (int small = smallFrom; small <= kSmallOrders; ++small) {
            const int twoFrom = big == firstBig && small == firstSmall ? firstTwo : 1;
            for (int two = twoFrom; two <= kTwoOrders; ++two) {
                bool stop = false;
                if (TryCover(hand, out, unit, big, small, two, resume, stop)) return 1;
                if (stop) return 0;
                m_search.currentValue = unit.value;
                m_search.inProgress = 0;
                m_search.sameCountDone = 0;
                m_search.largerDone = 0;
                m_search.jokerLevel = 1;
                m_search.jokerCount = 1;
            }
        }
    }
    return -1;  // every combination tried
}

int NPC::BuildNormal(const HandCopy& hand, int* out, const _tagUNITE_TYPE& unit) {
    HandCopy copy = hand;
    QopInitChairCards(out, SK_HAND_SLOTS);
    int pos = 0;
    if (m_search.inProgress) {
        if (OPE_SelectRemain1(copy, out, unit, pos)) return 1;
        m_search = SearchState();
        return 0;
    }
    m_search = SearchState();
    return OPE_SelectRemain(copy, out, unit, pos);
}

// The hand and the unit as every candidate of the search reads them: the hand classified and
// counted by index, the unit's classes, and whether the variant answers its special cards
// with the cover search. False when the variant cannot beat the unit at all.
bool NPC::PrepareSearch(const int* hand, const _tagUNITE_TYPE& unit, bool bieLiuRules) {
    CGameTable* table = Table();
    m_turn.soldier = SoldierCard();
    m_turn.bieLiu = table->IsThisBie6Room();
    HandCopy& copy = m_turn.hand;
    std::copy(hand, hand + SK_HAND_SLOTS, copy.cards);
    copy.held = m_classes.Classify(hand, m_turn.soldier);
    std::fill(std::begin(copy.counts), std::end(copy.counts), 0);
    if (m_classes.CountIndexes(copy.held, copy.counts)) {
        // The soldier card counts as the table's rules count it.
        SK_ForEachSlot(m_classes.SlotsOf(copy.held, CardClass::Soldier), [&](int slot) {
            table->PreDealCards(hand + slot, 1, copy.counts, SK_INDEX_SLOTS);
        });
    } else {
        table->PreDealCards(hand, SK_HAND_SLOTS, copy.counts, SK_INDEX_SLOTS);
    }
    m_turn.unit = unit;
    const ClassCounts u = GetClassCounts(unit);
    m_turn.unitClasses = u;
    if (bieLiuRules) {
        m_turn.mixed = u.soldier + u.small > 0 && u.others + u.twos > 0;
        return u.big == 0;
    }
    m_turn.mixed = (u.jokers() > 0 && u.others + u.twos > 0) || u.soldier > 0 || u.big > 0;
    return true;
}

// The next candidate of the prepared search: the cover search for a unit with special cards,
// the normal-card search for any other.
int NPC::NextCandidate(int* out) {
    const HandCopy& hand = m_turn.hand;
    const _tagUNITE_TYPE& unit = m_turn.unit;
    if (!m_turn.mixed) return BuildNormal(hand, out, unit);
    const int found = BuildMixed(hand, out, unit, true);
    if (found >= 0) return found;
    // Every combination was tried: once more from the start, with nothing offered yet.
    ResetSearch();
    return std::max(BuildMixed(hand, out, unit, false), 0);
}

int NPC::OPE_MyBuildCard(const int* hand, int n, int* out, int ignored,
                         const _tagUNITE_TYPE& unit) {
    const CGameTable* table = Table();
    if (!table) return 0;
    return table->IsThisBie6Room() ? OPE_MyBuildCard_Bie6(hand, n, out, ignored, unit)
                                   : OPE_MyBuildCard_Bie3(hand, n, out, ignored, unit);
}

int NPC::OPE_MyBuildCard_Bie3(const int* hand, int, int* out, int, const _tagUNITE_TYPE& unit) {
    if (!Table() || !PrepareSearch(hand, unit, false)) return 0;
    return NextCandidate(out);
}

int NPC::OPE_MyBuildCard_Bie6(const int* hand, int, int* out, int, const _tagUNITE_TYPE& unit) {
    if (!Table() || !PrepareSearch(hand, unit, true)) return 0;
    return NextCandidate(out);
}
