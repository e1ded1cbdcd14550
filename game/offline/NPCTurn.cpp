#include <algorithm>
#include <cstring>
#include <optional>

#include "game/offline/CardClass.h"
#include "game/offline/NPC.h"
#include "game/rules/CardSlots.h"
#include "game/rules/GameTable.h"
#include "game/rules/Qop.h"
#include "platform/base/Log.h"

namespace {

constexpr unsigned kNormalUnits = UNITE_TYPE_COUPLE;
constexpr int kCloseToOut = 12;  // an opponent with this many cards or fewer is worth a joker
constexpr int kMaxGap = 5;

// A candidate holds card ids from the hand's held slots and empty slots, nothing else.
int CountCandidateCards(const int* cards) {
    return __builtin_popcountll(SK_CardSlots(cards, SK_HAND_SLOTS));
}

}  // namespace

int NPC::Ntf_ThrowCards(const _tagUNITE_TYPE& lastUnit, int lastThrower,
                        const _tagGAME_PUBLIC_INFO& publicInfo) {
    SortCardsInHand();
    int out[SK_HAND_SLOTS];
    QopInitChairCards(out, SK_HAND_SLOTS);
    int count = 0;
    if (lastThrower != -1) return Follow(publicInfo.unite, lastUnit, lastThrower, out, count);
    return Lead(out, count);
}

// Asks the search for candidates until the filter takes one that the table reads as a unit
// and the variant's comparison lets beat the standing one; passes when there is none, or after
// kMaxCandidatesPerTurn.
int NPC::Follow(const _tagUNITE_TYPE& standing, const _tagUNITE_TYPE& lastUnit, int lastThrower,
                int* out, int& count) {
    ResetSearch();
    if (!Table() || !PrepareSearch(m_hand, standing, IsBieLiu())) return SendPass();
    std::optional<FilterTurn> filter;  // read at the first candidate
    for (int asked = 0; asked < kMaxCandidatesPerTurn; ++asked) {
        if (!NextCandidate(out)) return SendPass();
        count = CountCandidateCards(out);
        if (!filter) filter = PrepareFilter(lastUnit);
        if (!FitsThrowCondition(*filter, out, count, lastThrower)) continue;
        _tagUNITE_TYPE unit;
        if (!ReadUnit(out, count, false, standing, unit)) continue;
        RemoveCardsFromHand(out, count);
        // A refused follow is answered with a pass by the referee; the cards stay ours.
        if (!SendThrow(unit)) AddCardsToHand(out, count);
        return 1;
    }
    platform::log("NPC::Ntf_ThrowCards() chair %d: no candidate taken after %d, passing", m_chair,
                  kMaxCandidatesPerTurn);
    return SendPass();
}

// Leads the variant's smallest unit; when the table does not read it as one unit, the first
// card of it alone.
int NPC::Lead(int* out, int& count) {
    const int found = IsBieLiu() ? GetMinUnitBie6(out, count) : GetMinUnit(out, count);
    if (!found || count == 0) return 0;
    _tagUNITE_TYPE unit;
    const _tagUNITE_TYPE none = {};
    if (!ReadUnit(out, count, true, none, unit)) {
        platform::log("NPC::Ntf_ThrowCards() chair %d: %d lead cards are no unit, leading one",
                      m_chair, count);
        AddCardsToHand(out + 1, count - 1);
        std::fill(out + 1, out + SK_HAND_SLOTS, SK_CARD_NONE);
        count = 1;
        if (!ReadUnit(out, count, true, none, unit)) {
            AddCardToHand(out[0]);
            return 0;
        }
    }
    if (SendThrow(unit)) return 1;
    AddCardsToHand(out, count);
    return 0;
}

bool NPC::ReadUnit(const int* cards, int count, bool leading, const _tagUNITE_TYPE& lastUnit,
                   _tagUNITE_TYPE& unit) const {
    CGameTable* table = Table();
    if (!table || count <= 0) return false;
    _tagCARD_UNITE candidates = {};
    if (!table->GetUniteDetails(m_chair, cards, SK_HAND_SLOTS, candidates, leading ? 1 : 0,
                                kNormalUnits)) {
        return false;
    }
    if (leading) table->GetBestUnitType(candidates);
    unit = candidates.unites[0];
    // A follow is the variant's to judge: the table's fold of readings compares values alone,
    // so it would let a higher group answer twos that want jokers or the soldier card against
    // them, and never let twos or the soldier card beat a joker.
    if (!leading && !table->CompareCards(lastUnit, unit)) return false;
    return unit.count == count;
}

int NPC::SendPass() {
    _tagCARDS_PASS pass;
    std::memset(&pass, 0, sizeof(pass));
    pass.chair = m_chair;
    pass.nextChair = SK_NextChair(m_chair);
    m_referee.PassCards(pass);
    return 1;
}

int NPC::SendThrow(const _tagUNITE_TYPE& unit) {
    _tagCARDS_THROW thrown;
    std::memset(&thrown, 0, sizeof(thrown));
    thrown.chair = m_chair;
    thrown.unite = unit;
    thrown.nextChair = SK_NextChair(m_chair);
    return m_referee.ThrowCards(thrown);
}

int NPC::IsMyFriend(int chair) const {
    const int other = m_referee.GetIdentity(chair);
    const int mine =
        m_identity == SK_IDENTITY_GUARD ? m_identity : m_referee.GetIdentity(m_chair);
    if (other == mine) return 1;
    const bool kingSide = (mine == SK_IDENTITY_KING && other == SK_IDENTITY_GUARD) ||
                          (mine == SK_IDENTITY_GUARD && other == SK_IDENTITY_KING);
    const bool otherSide = (mine == SK_IDENTITY_OPPONENT && other == SK_IDENTITY_HIDDEN) ||
                           (mine == SK_IDENTITY_HIDDEN && other == SK_IDENTITY_OPPONENT);
    return kingSide || otherSide ? 1 : 0;
}

int NPC::HeldJokerClass() const {
    return GetClassCounts(m_hand, SK_HAND_SLOTS).jokers();
}

NPC::FilterTurn NPC::PrepareFilter(const _tagUNITE_TYPE& unit) const {
    FilterTurn turn;
    turn.unit = &unit;
    turn.unitClasses = GetClassCounts(unit);
    turn.unitFirst = GetPriorityWithId(unit.cards[0]);
    turn.soldier = SoldierCard();
    return turn;
}

int NPC::FilterTurn::HeldJokers(const NPC& npc) const {
    if (heldJokers < 0) heldJokers = npc.HeldJokerClass();
    return heldJokers;
}

int NPC::FilterTurn::HeldWithPriority(const NPC& npc, int priority) const {
    if (priority < 0 || priority >= kPriorityBuckets) return npc.GetCardCountWithPriority(priority);
    if (!laidOut) {
        npc.LayoutCardsByPriority(npc.m_hand, SK_HAND_SLOTS, byPriority, kPriorityBuckets);
        laidOut = true;
    }
    return byPriority[priority];
}

int NPC::CanFitThrowCondition(const int* cards, int n, const _tagUNITE_TYPE& unit,
                              int lastThrower) const {
    return FitsThrowCondition(PrepareFilter(unit), cards, n, lastThrower);
}

int NPC::FitsThrowCondition(const FilterTurn& turn, const int* cards, int n,
                            int lastThrower) const {
    if (n <= 0) return 0;
    if (IsMyFriend(lastThrower)) return CanFitFriend(turn, cards, n);
    const int throwerCards = m_referee.GetHandCardsCount(lastThrower);
    if (throwerCards == 1) return 1;
    const ClassCounts& u = turn.unitClasses;
    const ClassCounts c = GetClassCounts(cards, n);
    if (u.jokers() > 0) return throwerCards <= kCloseToOut && c.jokers() <= 1 ? 1 : 0;
    if (u.twos > 0 && u.others > 0) return 0;
    if (u.twos > 0) return turn.HeldJokers(*this) > 2 && n == 1 ? 1 : 0;
    return CanFitNormalUnit(turn, cards, n, lastThrower);
}

// A partner's unit is overtaken only with a whole group of low normal cards.
int NPC::CanFitFriend(const FilterTurn& turn, const int* cards, int n) const {
    const ClassCounts& u = turn.unitClasses;
    const ClassCounts c = GetClassCounts(cards, n);
    if (u.twos + u.jokers() > 0 || c.twos + c.jokers() > 0) return 0;
    const int priority = PriorityOf(cards[0], turn.soldier);
    if (turn.HeldWithPriority(*this, priority) != n) return 0;
    const int unitCount = turn.unit->count;
    if (unitCount < 1 || unitCount > 7) return 0;
    const int highest = unitCount <= 3 ? 11 : unitCount == 4 ? 10 : 9;
    return priority <= highest ? 1 : 0;
}

// An opponent's unit of normal cards.
int NPC::CanFitNormalUnit(const FilterTurn& turn, const int* cards, int n,
                          int lastThrower) const {
    const int soldier = turn.soldier;
    auto twoAsAce = [soldier](int id) {
        const int p = PriorityOf(id, soldier);
        return p == kPriorityTwo ? 14 : p;
    };
    const int unitFirst = turn.unitFirst;
    const ClassCounts c = GetClassCounts(cards, n);
    if (c.jokers() == 0) {
        const int first = PriorityOf(cards[0], soldier);
        const int gap = twoAsAce(cards[0]) - unitFirst;
        const int held = turn.HeldWithPriority(*this, first);
        if (held == n) {
            if (n <= 3) return first <= kPriorityTwo && gap <= kMaxGap ? 1 : 0;
            return first <= 13 && gap <= kMaxGap ? 1 : 0;
        }
        if (n == 1) {
            return first == kPriorityTwo && turn.HeldWithPriority(*this, kPriorityTwo) != 3;
        }
        if (n > 5) return 0;
        const int spare = held - n;
        if (gap <= kMaxGap) return spare == 2 || spare == 3 ? 1 : 0;
        if (gap <= 7) return spare == 1 || spare == 2 ? 1 : 0;
        return 0;
    }
    if (c.jokers() > 1 || n == 1) return 0;
    const CardClassReader classOf(soldier);
    const int* x = std::find_if(cards, cards + n, [&classOf](int id) {
        const CardClass cls = classOf(id);
        return cls == CardClass::Normal || cls == CardClass::Two;
    });
    if (x == cards + n) return 0;
    const int heldX = turn.HeldWithPriority(*this, PriorityOf(*x, soldier));
    if (n <= 5) {
        if (turn.HeldJokers(*this) <= 2 || twoAsAce(*x) - unitFirst > kMaxGap) return 0;
        return heldX == n - 1 ? 1 : 0;
    }
    const int throwerCards = m_referee.GetHandCardsCount(lastThrower);
    if (throwerCards > kCloseToOut) return 0;
    return heldX == n - 1 ? 1 : 0;
}
