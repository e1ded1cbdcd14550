/*
 * Applies throws and passes to the table and decides when a hand is over and who takes which
 * place. A throw needs two calls in order: ThrowCards checks it and lays the cards, then
 * CalcWinOnThrow settles the thrower's place, a possible shut-out and the end of the hand, or
 * moves the turn on; m_throwAccepted links the two. A pass goes through CalcWinOnPass, which
 * closes the round when the turn comes back to the standing chair. CalcPlace completes the public
 * places.
 */
#include <algorithm>
#include <iterator>

#include "game/rules/GameTable.h"
#include "game/rules/Qop.h"
#include "platform/base/Log.h"

namespace {

constexpr int kBieLiuHandOver = 100;  // throw word 9 when a BieLiu hand ends with the throw

}  // namespace

// A throw fits when it comes from the chair to act in the play stage and lays 1 to 64 distinct
// cards that the chair holds.
bool CGameTable::ThrowFits(const _tagCARDS_THROW& record) {
    if (!m_image || !(m_status & SK_STATUS_THROW)) {
        platform::log("CGameTable::ThrowCards() refused: not the play stage (status 0x%x)",
                      m_status);
        return false;
    }
    if (!IsChair(record.chair) || record.chair != m_currentChair) {
        platform::log("CGameTable::ThrowCards() refused: chair %d, chair %d is to act",
                      record.chair, m_currentChair);
        return false;
    }
    const _tagUNITE_TYPE& unit = record.unite;
    // The count is bounded before the card array is read; the loop below and the array arithmetic
    // in ThrowCards rely on that.
    if (unit.count < 1 || unit.count > SK_HAND_SLOTS || !QopCardDistinct(unit.cards, unit.count)) {
        platform::log("CGameTable::ThrowCards() refused: %d cards, or one card twice", unit.count);
        return false;
    }
    for (int i = 0; i < unit.count; ++i) {
        const SkCardEntry* entry = GetCard(unit.cards[i]);
        if (!entry || entry->chair != record.chair || entry->status != SK_CARD_IN_HAND) {
            platform::log("CGameTable::ThrowCards() refused: chair %d does not hold card %d",
                          record.chair, unit.cards[i]);
            return false;
        }
    }
    return true;
}

// Returns 0, or -1 for a refused throw, which also withdraws an acceptance still pending.
int CGameTable::ThrowCards(_tagCARDS_THROW* record) {
    m_throwAccepted = record && ThrowFits(*record);
    if (!m_throwAccepted) return -1;
    _tagGAME_PUBLIC_INFO& pub = m_image->pub;
    const int thrower = record->chair;
    const int count = record->unite.count;
    // The unit holds the thrown cards alone; a request carries no more than those.
    QopInitChairCards(record->unite.cards + count, SK_HAND_SLOTS - count);
    // Saved before it is overwritten, because ShutOutStanding needs the chair that stood before
    // this throw.
    m_standingBeforeLast = pub.standingChair;
    pub.standingChair = thrower;
    pub.unite = record->unite;
    for (int i = 0; i < count; ++i) {
        SkCardEntry* entry = GetCard(record->unite.cards[i]);
        entry->status = SK_CARD_THROWN;
        entry->position = i;
        entry->throwSize = count;
        TakeFromHand(thrower, entry->id);
        if (entry->id == m_soldierCard) RevealIdentities();
    }
    m_status = SK_TABLE_PLAY;
    return 0;
}

// The order matters when king and guard are the same chair: the king's identity is written last
// and stays.
void CGameTable::RevealIdentities() {
    for (int chair = 0; chair < SK_CHAIRS; ++chair) m_identities[chair] = SK_IDENTITY_OPPONENT;
    if (IsChair(m_guard)) m_identities[m_guard] = SK_IDENTITY_GUARD;
    if (IsChair(m_king)) {
        m_identities[m_king] = IsKingAlone() ? SK_IDENTITY_KING_ALONE : SK_IDENTITY_KING;
    }
}

// A hidden chair that goes out shows its side; the guard stays hidden.
void CGameTable::RevealOnGoingOut(int chair) {
    if (m_identities[chair] == SK_IDENTITY_HIDDEN && chair != m_king && chair != m_guard) {
        m_identities[chair] = SK_IDENTITY_OPPONENT;
    }
}

int CGameTable::OutCount() const {
    if (!m_image) return 0;
    return static_cast<int>(
        std::count(std::begin(m_image->pub.out), std::end(m_image->pub.out), 1));
}

int CGameTable::ShutCount() const {
    return static_cast<int>(std::count_if(std::begin(m_shutOut), std::end(m_shutOut),
                                          [](const ShutOut& s) { return s.flag != 0; }));
}

// Keeps the table's place and the public one equal. FillWinPlace writes the table's alone and
// leaves the public one to CalcPlace.
void CGameTable::SetPlace(int chair, int place) {
    m_places[chair] = place;
    m_image->pub.places[chair] = place;
}

// Shuts out the chair that stood before this throw if it is down to exactly one card. Shut-out
// places run from the end: 5 for the first chair, 4 for the second.
void CGameTable::ShutOutStanding(_tagCARDS_THROW& record, int thrower) {
    const int standing = m_standingBeforeLast;
    if (!IsChair(standing) || standing == thrower || HaveCards(standing) != 1) return;
    // Counted before the new shut-out is recorded; afterwards the first one would get 4.
    const int place = SK_CHAIRS - ShutCount();
    m_shutOut[standing] = {1, thrower};
    SetPlace(standing, place);
    record.shutOut = 1;
    record.shutPlace = place;
    RevealOnGoingOut(standing);
    PutAllCardsToCost(standing);
}

// The turn passes to the next chair, its cards on the table leave it; repeated past the chairs
// that hold no cards, at most once round the table. Returns the chair to act.
int CGameTable::MoveTurnPastEmpty(int chair) {
    for (int step = 0; step < SK_CHAIRS; ++step) {
        chair = GetNextChair(chair);
        // Runs before the hand is looked at, so that the thrown cards of chairs without a hand
        // leave the table too.
        PutThrowCardsToCost(chair);
        if (HaveCards(chair) > 0) break;
    }
    m_currentChair = chair;
    return chair;
}

// Returns 1 when the hand is over and 0 when it goes on. Clearing m_throwAccepted makes a second
// call for the same throw return -1.
int CGameTable::CalcWinOnThrow(_tagCARDS_THROW* record) {
    if (!record || !m_throwAccepted || record->chair != m_currentChair) return -1;
    m_throwAccepted = false;
    _tagGAME_PUBLIC_INFO& pub = m_image->pub;
    const int thrower = m_currentChair;
    pub.passes[thrower] = 0;
    if (HaveCards(thrower) == 0) {
        // Set first because OutCount includes it: the first chair to go out gets place 1.
        pub.out[thrower] = 1;
        SetPlace(thrower, OutCount());
        record->place = m_places[thrower];
        RevealOnGoingOut(thrower);
    }
    // Has to come before IsWin, which takes shut-out chairs into account.
    if (IsThisBie3Room()) ShutOutStanding(*record, thrower);
    if (IsWin()) {
        record->nextChair = thrower;
        if (IsThisBie6Room()) record->shutPlace = kBieLiuHandOver;
        return 1;
    }
    record->nextChair = MoveTurnPastEmpty(thrower);
    return 0;
}

int CGameTable::OnPass(_tagCARDS_PASS*) {
    m_status = SK_TABLE_PLAY;
    return static_cast<int>(m_status);
}

void CGameTable::EndRound(_tagCARDS_PASS& record, int standing) {
    _tagGAME_PUBLIC_INFO& pub = m_image->pub;
    record.standingChair = standing;
    // With no standing chair, the first throw of the next round saves -1 in m_standingBeforeLast
    // and so shuts nobody out.
    pub.standingChair = -1;
    pub.unite = {};
    PutAllCardsToCost();
    record.roundOver = 1;
    pub.newRound = 1;
    // The standing chair may have gone out with its throw; the lead then passes to the next chair
    // that holds cards.
    if (HaveCards(m_currentChair) == 0) MoveTurnPastEmpty(m_currentChair);
    record.nextChair = m_currentChair;
}

int CGameTable::CalcWinOnPass(_tagCARDS_PASS* record) {
    if (!record || !m_image || !(m_status & SK_STATUS_THROW) || !IsChair(record->chair) ||
        record->chair != m_currentChair) {
        platform::log("CGameTable::CalcWinOnPass() refused: chair %d, chair %d is to act",
                      record ? record->chair : -1, m_currentChair);
        return -1;
    }
    _tagGAME_PUBLIC_INFO& pub = m_image->pub;
    ++pub.passes[record->chair];
    for (int step = 0; step < SK_CHAIRS; ++step) {
        m_currentChair = GetNextChair(m_currentChair);
        PutThrowCardsToCost(m_currentChair);
        // Tested before the hand size: a standing chair that has gone out still closes the round.
        // In the other order the turn would step past it and the round would go on.
        if (m_currentChair == pub.standingChair) {
            EndRound(*record, m_currentChair);
            return 0;
        }
        if (HaveCards(m_currentChair) > 0) break;
    }
    record->nextChair = m_currentChair;
    record->roundOver = 0;
    return 0;
}

bool CGameTable::IsWin() {
    if (!m_image) return false;  // nothing dealt: no hand to end
    return IsThisBie6Room() ? IsWinBie6() : IsWinBie3();
}

// othersOut counts the chairs outside the king's side that are out, othersNormallyOut those among
// them that were not shut out. With a guard there are three such chairs, against a lone king four,
// hence the different limits below.
bool CGameTable::IsWinBie3() {
    int othersOut = 0;
    int othersNormallyOut = 0;
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        if (chair == m_king || chair == m_guard || !IsOut(chair)) continue;
        ++othersOut;
        othersNormallyOut += IsShutOut(chair) ? 0 : 1;
    }
    const bool kingOut = IsChair(m_king) && IsOut(m_king);
    switch (m_baoKind) {
        case SK_BAO_MING_BAO:
        case SK_BAO_AN_BAO: {
            m_endCode = 1;
            const bool kingSideOut = kingOut && IsChair(m_guard) && IsOut(m_guard);
            if (!kingSideOut && othersOut < 3) return false;
            FillWinPlace(0);
            return true;
        }
        case SK_BAO_MING_DU:
            m_endCode = 1;
            if (kingOut || othersOut == 4) {
                FillWinPlace(0);
                return true;
            }
            if (othersNormallyOut == 0) return false;
            // The king takes the last place not used by a shut-out: 5 without one, 4 with one.
            // FillWinPlace(1) then passes him over, so that the remaining chairs fill the numbers
            // in between.
            SetPlace(m_king, SK_CHAIRS - ShutCount());
            FillWinPlace(1);
            return true;
        case SK_BAO_AN_DU:
            if (kingOut || othersOut == 4) {
                m_endCode = othersNormallyOut > 0 ? 0 : 1;
                FillWinPlace(0);
                return true;
            }
            if (othersNormallyOut != 2) return false;
            SetPlace(m_king, SK_CHAIRS - ShutCount());
            m_endCode = 1;
            FillWinPlace(1);
            return true;
        default:
            return false;
    }
}

// Shut-outs are not made in this room, so going out is counted in one way and FillWinPlace(0)
// places the king in chair order with the rest.
bool CGameTable::IsWinBie6() {
    int othersOut = 0;
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        if (chair != m_king && chair != m_guard && IsOut(chair)) ++othersOut;
    }
    const bool kingOut = IsChair(m_king) && IsOut(m_king);
    bool over = false;
    switch (m_baoKind) {
        case SK_BAO_MING_BAO:
        case SK_BAO_AN_BAO:
            m_endCode = 1;
            over = (kingOut && IsChair(m_guard) && IsOut(m_guard)) || othersOut == 3;
            break;
        case SK_BAO_MING_DU:
            m_endCode = 1;
            if (kingOut || othersOut == 4) {
                over = true;
                // Once the king is out, code 1 stays only if no other chair went out before him.
                if (othersOut > 0) m_endCode = 0;
            } else {
                over = othersOut >= 2;
            }
            break;
        case SK_BAO_AN_DU:
            if (!kingOut) {
                over = othersOut >= 2;  // all four out is two or more
                if (over) m_endCode = 1;
            } else {
                over = true;
                m_endCode = othersOut > 0 ? 0 : 1;
            }
            break;
        default:
            return false;
    }
    if (over) FillWinPlace(0);
    return over;
}

// Chairs not yet out take the next numbers in chair order, because the flag is set before OutCount
// reads it: with two out and chairs 0, 3 and 4 left, these get 3, 4 and 5. In the Bie3 room
// shut-out chairs keep the place they took from the end.
void CGameTable::FillWinPlace(int exceptKing) {
    _tagGAME_PUBLIC_INFO& pub = m_image->pub;
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        if (pub.out[chair]) continue;
        if (IsThisBie3Room() && (IsShutOut(chair) || (exceptKing && chair == m_king))) continue;
        pub.out[chair] = 1;
        m_places[chair] = OutCount();
    }
}

// Chairs without a public place take the place the hand gave them; any still without one take
// the lowest free places in chair order.
void CGameTable::CalcPlace() {
    _tagGAME_PUBLIC_INFO& pub = *GetPublicInfo();
    bool taken[SK_CHAIRS + 1] = {};
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        if (pub.places[chair] == 0 && m_places[chair] >= 1 && m_places[chair] <= SK_CHAIRS) {
            pub.places[chair] = m_places[chair];
        }
        if (pub.places[chair] >= 1 && pub.places[chair] <= SK_CHAIRS)
            taken[pub.places[chair]] = true;
    }
    // Starts once all known places are marked. Public places {2, 0, 0, 1, 0} with table place 5
    // for chair 2 mark 1, 2 and 5; chair 1 then gets 3 and chair 4 gets 4.
    int next = 1;
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        if (pub.places[chair] != 0) continue;
        while (next <= SK_CHAIRS && taken[next]) ++next;
        pub.places[chair] = next;
        if (next <= SK_CHAIRS) taken[next] = true;
    }
}
