#include "game/rules/KindPool.h"

#include <algorithm>

#include "game/rules/CardTypes.h"

namespace {

constexpr int kTwosForSoldier = 4;   // four twos beat the soldier card
constexpr int kTwosForBigJoker = 3;  // three twos beat a big joker

int cardsOf(const _tagCARDSCOUNT_EACHTYPE& counts) {
    return counts.soldier + counts.bigJokers + counts.smallJokers + counts.twos + counts.others;
}

// ---- Card by card ----

// The jokers on the table when both units lay as many cards.
bool matchJokersEvenly(const _tagCARDSCOUNT_EACHTYPE& a, KindPool& pool) {
    int bigJokers = a.bigJokers;
    if (bigJokers > 0 && pool.take(KindPool::kSoldier)) --bigJokers;
    if (!pool.take(KindPool::kTwo, kTwosForBigJoker * bigJokers)) return false;
    int smallJokers = a.smallJokers;
    if (smallJokers > 0 && pool.take(KindPool::kSoldier)) --smallJokers;
    return pool.take(KindPool::kBigJoker, smallJokers);
}

// The jokers on the table when the challenger lays more (or fewer) cards: every big joker that
// three twos beat makes the challenger two cards longer.
bool matchJokersUnevenly(const _tagCARDSCOUNT_EACHTYPE& a, int longer, KindPool& pool) {
    for (int i = 0; i < a.smallJokers; ++i) {
        if (!pool.take(KindPool::kBigJoker) && !pool.take(KindPool::kSoldier)) return false;
    }
    int bigJokers = a.bigJokers;
    for (int i = 0; i < longer / 2 && bigJokers > 0; ++i, --bigJokers) {
        if (!pool.take(KindPool::kTwo, kTwosForBigJoker)) return false;
    }
    if (bigJokers > 0 && pool.take(KindPool::kSoldier)) --bigJokers;
    return pool.take(KindPool::kTwo, kTwosForBigJoker * bigJokers);
}

// The twos and the other cards on the table, matched card by card.
bool matchTwosAndOthers(const _tagCARDSCOUNT_EACHTYPE& a, KindPool& pool, bool soldierUsable) {
    for (int i = 0; i < a.twos; ++i) {
        if (!pool.matchTwo(soldierUsable)) return false;
    }
    for (int i = 0; i < a.others; ++i) {
        if (!pool.matchOther(soldierUsable)) return false;
    }
    return pool.usedUp();
}

// ---- By counts ----

// The challenger's cards left while a comparison is counted.
struct Left {
    int soldier;
    int bigJokers;
    int smallJokers;
    int twos;
    int others;
};

Left leftOf(const _tagCARDSCOUNT_EACHTYPE& b) {
    return {b.soldier, b.bigJokers, b.smallJokers, b.twos, b.others};
}

// Takes amount cards of one kind; false when there are fewer.
bool takeCounted(int& kind, int amount) {
    if (kind < amount) return false;
    kind -= amount;
    return true;
}

// Takes one soldier card when there is one and it is wanted (wanted is then one less).
void takeSoldierFor(int& wanted, Left& left) {
    const bool taken = wanted > 0 && left.soldier > 0;
    wanted -= taken;
    left.soldier -= taken;
}

// Card by card, each two takes a soldier card (when usable) or a joker and each other card takes
// any card: so the twos need as many of those, and the rest must then be exactly the others.
bool matchesTwosAndOthers(const _tagCARDSCOUNT_EACHTYPE& a, const Left& left, bool soldierUsable) {
    const int usableSoldiers = soldierUsable ? left.soldier : 0;
    if (!soldierUsable && left.soldier != 0) return false;
    if (usableSoldiers + left.bigJokers + left.smallJokers < a.twos) return false;
    const int total = left.soldier + left.bigJokers + left.smallJokers + left.twos + left.others;
    return total == a.twos + a.others;
}

bool jokersEvenlyByCounts(const _tagCARDSCOUNT_EACHTYPE& a, Left& left) {
    int bigJokers = a.bigJokers;
    takeSoldierFor(bigJokers, left);
    if (!takeCounted(left.twos, kTwosForBigJoker * bigJokers)) return false;
    int smallJokers = a.smallJokers;
    takeSoldierFor(smallJokers, left);
    return takeCounted(left.bigJokers, smallJokers);
}

bool jokersUnevenlyByCounts(const _tagCARDSCOUNT_EACHTYPE& a, int longer, Left& left) {
    const int byBigJokers = std::min(left.bigJokers, a.smallJokers);
    left.bigJokers -= byBigJokers;
    if (!takeCounted(left.soldier, a.smallJokers - byBigJokers)) return false;
    const int byTwos = longer / 2 > 0 ? std::min(longer / 2, a.bigJokers) : 0;
    if (!takeCounted(left.twos, kTwosForBigJoker * byTwos)) return false;
    int bigJokers = a.bigJokers - byTwos;
    takeSoldierFor(bigJokers, left);
    return takeCounted(left.twos, kTwosForBigJoker * bigJokers);
}

}  // namespace

KindPool::KindPool(const _tagCARDSCOUNT_EACHTYPE& counts)
    : m_counts{counts.soldier, counts.bigJokers, counts.smallJokers, counts.twos, counts.others} {}

bool KindPool::take(Kind kind, int amount) {
    if (m_counts[kind] < amount) return false;
    m_counts[kind] -= amount;
    return true;
}

bool KindPool::takeFirst(std::initializer_list<Kind> kinds) {
    for (Kind kind : kinds) {
        if (take(kind)) return true;
    }
    return false;
}

bool KindPool::matchTwo(bool soldierUsable) {
    if (soldierUsable && take(kSoldier)) return true;
    return takeFirst({kBigJoker, kSmallJoker});
}

bool KindPool::matchOther(bool soldierUsable) {
    if (soldierUsable && take(kSoldier)) return true;
    Kind plain = m_counts[kOther] == 0 && m_counts[kTwo] > 0 ? kTwo : kOther;
    return takeFirst({kBigJoker, kSmallJoker, plain});
}

bool KindPool::usedUp() const {
    for (int left : m_counts) {
        if (left != 0) return false;
    }
    return true;
}

bool SK_UnitKindCounts(const _tagCARDSCOUNT_EACHTYPE& counts) {
    auto inUnit = [](int count) { return static_cast<unsigned>(count) <= SK_HAND_SLOTS; };
    return inUnit(counts.soldier) && inUnit(counts.bigJokers) && inUnit(counts.smallJokers) &&
           inUnit(counts.twos) && inUnit(counts.others);
}

bool SK_BeatsUnderBigJoker(const _tagCARDSCOUNT_EACHTYPE& a, const _tagCARDSCOUNT_EACHTYPE& b,
                           bool withSoldier) {
    return SK_UnitKindCounts(a) && SK_UnitKindCounts(b)
               ? SK_BeatsUnderBigJokerByCounts(a, b, withSoldier)
               : SK_BeatsUnderBigJokerCardByCard(a, b, withSoldier);
}

bool SK_BeatsUnderBigJokerCardByCard(const _tagCARDSCOUNT_EACHTYPE& a,
                                     const _tagCARDSCOUNT_EACHTYPE& b, bool withSoldier) {
    if (a.bigJokers > 0) return false;
    const int aCards = a.soldier + a.smallJokers + a.twos + a.others;
    if (aCards != cardsOf(b)) return false;
    KindPool pool(b);
    if (withSoldier && a.soldier > 0 && !pool.take(KindPool::kBigJoker)) return false;
    if (!pool.take(KindPool::kBigJoker, a.smallJokers)) return false;
    return matchTwosAndOthers(a, pool, withSoldier);
}

bool SK_BeatsUnderBigJokerByCounts(const _tagCARDSCOUNT_EACHTYPE& a,
                                   const _tagCARDSCOUNT_EACHTYPE& b, bool withSoldier) {
    if (a.bigJokers > 0 || cardsOf(a) != cardsOf(b)) return false;
    Left left = leftOf(b);
    if (withSoldier && a.soldier > 0 && !takeCounted(left.bigJokers, 1)) return false;
    if (!takeCounted(left.bigJokers, a.smallJokers)) return false;
    return matchesTwosAndOthers(a, left, withSoldier);
}

bool SK_BeatsBieSan(const _tagCARDSCOUNT_EACHTYPE& a, const _tagCARDSCOUNT_EACHTYPE& b) {
    return SK_UnitKindCounts(a) && SK_UnitKindCounts(b) ? SK_BeatsBieSanByCounts(a, b)
                                                        : SK_BeatsBieSanCardByCard(a, b);
}

bool SK_BeatsBieSanCardByCard(const _tagCARDSCOUNT_EACHTYPE& a, const _tagCARDSCOUNT_EACHTYPE& b) {
    KindPool pool(b);
    if (a.soldier > 0 && !pool.take(KindPool::kTwo, kTwosForSoldier)) return false;
    const int longer = cardsOf(b) - cardsOf(a);
    bool jokersMatched =
        longer == 0 ? matchJokersEvenly(a, pool) : matchJokersUnevenly(a, longer, pool);
    return jokersMatched && matchTwosAndOthers(a, pool, true);
}

bool SK_BeatsBieSanByCounts(const _tagCARDSCOUNT_EACHTYPE& a, const _tagCARDSCOUNT_EACHTYPE& b) {
    Left left = leftOf(b);
    if (a.soldier > 0 && !takeCounted(left.twos, kTwosForSoldier)) return false;
    const int longer = cardsOf(b) - cardsOf(a);
    const bool jokersMatched =
        longer == 0 ? jokersEvenlyByCounts(a, left) : jokersUnevenlyByCounts(a, longer, left);
    return jokersMatched && matchesTwosAndOthers(a, left, true);
}
