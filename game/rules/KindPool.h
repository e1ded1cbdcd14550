#pragma once

#include <initializer_list>

#include "game/rules/GameRuleManager.h"

// The comparisons of the game's units from their kinds (_tagCARDSCOUNT_EACHTYPE): a on the
// table, b the challenger, true when b beats a. Each is written twice: card by card, the
// challenger's cards used up as they are matched against the cards on the table, and in closed
// form from the counts. The closed form answers for counts of 0..64 (every unit's), the card by
// card form for any other.

// The challenger's cards of a comparison, counted by kind and used up card by card as they are
// matched against the unit on the table. The challenger wins when every card on the table was
// matched and its pool is then exactly empty.
class KindPool {
public:
    enum Kind { kSoldier, kBigJoker, kSmallJoker, kTwo, kOther, kKinds };

    explicit KindPool(const _tagCARDSCOUNT_EACHTYPE& counts);

    int count(Kind kind) const { return m_counts[kind]; }
    // Takes amount cards of the kind; false (and nothing taken) when the pool is short.
    bool take(Kind kind, int amount = 1);
    // Takes one card of the first kind in the list that still has one; false when none has.
    bool takeFirst(std::initializer_list<Kind> kinds);
    // A two on the table: the soldier card (when usable), else a big joker, else a small one.
    bool matchTwo(bool soldierUsable);
    // An ordinary card on the table. A challenger that holds only twos among its plain cards
    // matches it with a soldier card (when usable), a joker or a two; otherwise with a soldier
    // card, a joker or an ordinary card.
    bool matchOther(bool soldierUsable);
    bool usedUp() const;

private:
    int m_counts[kKinds];
};

// Whether every count lies in 0..64, as the counts of a unit do.
bool SK_UnitKindCounts(const _tagCARDSCOUNT_EACHTYPE& counts);

// The comparison of the variants whose big joker is the highest card (BieLiu and QingDao): a
// big joker on the table is never beaten and the challenger lays as many cards. With a soldier
// card, the soldier card on the table falls to a big joker and the challenger's soldier card
// stands above its jokers.
bool SK_BeatsUnderBigJoker(const _tagCARDSCOUNT_EACHTYPE& a, const _tagCARDSCOUNT_EACHTYPE& b,
                           bool withSoldier);
bool SK_BeatsUnderBigJokerCardByCard(const _tagCARDSCOUNT_EACHTYPE& a,
                                     const _tagCARDSCOUNT_EACHTYPE& b, bool withSoldier);
bool SK_BeatsUnderBigJokerByCounts(const _tagCARDSCOUNT_EACHTYPE& a,
                                   const _tagCARDSCOUNT_EACHTYPE& b, bool withSoldier);

// The BieSan comparison: four twos beat the soldier card, three twos a big joker; a challenger
// that lays more cards beats a big joker with three twos for every two cards more.
bool SK_BeatsBieSan(const _tagCARDSCOUNT_EACHTYPE& a, const _tagCARDSCOUNT_EACHTYPE& b);
bool SK_BeatsBieSanCardByCard(const _tagCARDSCOUNT_EACHTYPE& a, const _tagCARDSCOUNT_EACHTYPE& b);
bool SK_BeatsBieSanByCounts(const _tagCARDSCOUNT_EACHTYPE& a, const _tagCARDSCOUNT_EACHTYPE& b);
