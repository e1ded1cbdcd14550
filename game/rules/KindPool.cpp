#include "game/rules/KindPool.h"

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

bool SK_BeatsUnderBigJoker(const _tagCARDSCOUNT_EACHTYPE& a, const _tagCARDSCOUNT_EACHTYPE& b,
                           bool withSoldier) {
    if (a.bigJokers > 0) return false;
    const int aCards = a.soldier + a.smallJokers + a.twos + a.others;
    const int bCards = b.soldier + b.bigJokers + b.smallJokers + b.twos + b.others;
    if (aCards != bCards) return false;
    KindPool pool(b);
    if (withSoldier && a.soldier > 0 && !pool.take(KindPool::kBigJoker)) return false;
    if (!pool.take(KindPool::kBigJoker, a.smallJokers)) return false;
    for (int i = 0; i < a.twos; ++i) {
        if (!pool.matchTwo(withSoldier)) return false;
    }
    for (int i = 0; i < a.others; ++i) {
        if (!pool.matchOther(withSoldier)) return false;
    }
    return pool.usedUp();
}
