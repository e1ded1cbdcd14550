/*
 * Settles who is king and guard between the deal and the play, as a chain of status steps in
 * m_status. InitCallBao gives the first call to m_huangPaiHolder, and OnCallBao then takes one
 * record at a time from m_callBao.chair, which either passes the call on or makes that chair king.
 * A taken call fills m_king and m_guard and moves the table to SK_TABLE_DECLARE, where
 * OnCallMingAn gathers the guard's declaration and, in a bie-6 room, the ge-ming answers.
 * CloseDeclaration ends the step by writing identities and m_baoKind and giving the king the turn.
 */
#include <algorithm>
#include <iterator>

#include "game/rules/GameTable.h"
#include "game/rules/Qop.h"

namespace {

// Differs from both kGeMingYes and kGeMingNo, so the counts below pass over these two chairs.
constexpr int kKnownAnswer = -100;  // the ge-ming answer word of the king and the guard
constexpr int kGeMingYes = 1;
constexpr int kGeMingNo = 2;

}  // namespace

bool CGameTable::CalcDengJi() {
    // The ORed statuses all belong to the second arm; any one of them is enough to open the call.
    const unsigned opens =
        IsThisBie6Room() ? SK_STATUS_DEALT : SK_STATUS_BUY3 | SK_STATUS_MENGONG | SK_STATUS_KEGONG;
    if (!(m_status & opens)) return false;
    m_status = SK_TABLE_CALL;
    return true;
}

void CGameTable::InitCallBao() {
    m_callBao = {};
    m_callBao.chair = m_huangPaiHolder;
    m_callBao.prevChair = -1;
    m_callBao.kind = SK_CALL_ENTER;
    m_callBao.bundleCount = 0;
    QopInitChairCards(m_callBao.bundle, SK_CALL_BUNDLE_SLOTS);
    QopInitChairCards(m_callBao.named, SK_CALL_NAMED_SLOTS);
    m_callBao.soldierCard = SK_CARD_NONE;
    m_callBao.namedCount = 0;
    m_status = SK_TABLE_CALL;
    m_currentChair = m_huangPaiHolder;
}

// Returns -1 for a refused record, 0 when the call goes on or the kind is not handled, 1 when a
// king is found and 2 for a redeal.
int CGameTable::OnCallBao(const _tagCALLBAO* record) {
    if (!record || !(m_status & SK_STATUS_CALL)) return -1;
    if (!IsChair(record->chair) || record->chair != m_callBao.chair) return -1;
    switch (record->kind) {
        case SK_CALL_RANGWEI:
            return OnRangWei(record->chair);
        case SK_CALL_DENGJI:
            return OnDengJi(*record);
        default:
            return 0;
    }
}

int CGameTable::OnRangWei(int chair) {
    const int next = GetPrevChair(chair);
    m_callBao.kind = SK_CALL_RANGWEI;
    m_callBao.prevChair = chair;
    m_callBao.chair = next;
    // The call has gone full circle with no taker. Returning here, before any GiveCard, leaves the
    // last chair's cards where they are.
    if (next == m_huangPaiHolder) {
        m_callBao.kind = SK_CALL_CHONGKAI;
        m_endCode = SK_END_REDEAL;
        ResetTributeData();
        return 2;
    }
    // The holder passes only the huang pai card. Each later chair may add one two, and the whole
    // bundle travels on: if the second and third chairs both have one to add, the second gives one
    // two and the third gives two. A full bundle still moves but takes no more.
    if (IsThisBie3Room() && chair != m_huangPaiHolder) {
        const int two = GetRang2Card(chair);
        if (two != SK_CARD_NONE && m_callBao.bundleCount < SK_CALL_BUNDLE_SLOTS &&
            QopJoinCard(m_callBao.bundle, SK_CALL_BUNDLE_SLOTS, two)) {
            ++m_callBao.bundleCount;
        }
        for (int card : m_callBao.bundle) {
            if (card != SK_CARD_NONE) GiveCard(chair, next, card);
        }
    }
    GiveCard(chair, next, SK_CARD_HUANGPAI);
    m_currentChair = next;
    m_status = SK_TABLE_CALL;
    return 0;
}

// Picks the two with the highest shape in the chair's hand; on equal shapes the first in deck
// order stays. Twos already in the bundle are skipped, so a chair can't offer a received two as
// its own.
int CGameTable::GetRang2Card(int chair) {
    if (!m_image || !IsChair(chair)) return SK_CARD_NONE;
    int best = SK_CARD_NONE;
    int bestSuit = -1;
    for (const SkCardEntry& entry : m_image->pub.cards) {
        if (entry.status != SK_CARD_IN_HAND || entry.chair != chair) continue;
        if (entry.index != SK_INDEX_TWO || entry.shape <= bestSuit || IsCardHaveRang(entry.id)) {
            continue;
        }
        best = entry.id;
        bestSuit = entry.shape;
    }
    return best;
}

bool CGameTable::IsCardHaveRang(int card) const {
    return QopHaveCard(m_callBao.bundle, SK_CALL_BUNDLE_SLOTS, card);
}

int CGameTable::OnDengJi(const _tagCALLBAO& record) {
    m_callBao.kind = SK_CALL_DENGJI;
    // Must be set before the guard is looked for, because both ways of finding the guard fall back
    // to m_king.
    m_king = record.chair;
    m_identities[m_king] = SK_IDENTITY_KING;
    if (IsThisBie3Room()) {
        std::copy(std::begin(record.named), std::end(record.named), m_callBao.named);
        m_callBao.namedCount = std::clamp(record.namedCount, 0, SK_CALL_NAMED_SLOTS);
        m_guard = DengJiGuardBie3(record);
    } else {
        m_soldierCard = SK_CARD_SOLDIER_BIELIU;
        const SkCardEntry* soldier = GetCard(m_soldierCard);
        m_guard = soldier && IsChair(soldier->chair) ? soldier->chair : m_king;
    }
    m_callBao.chair = m_king;
    m_callBao.soldierCard = m_soldierCard;
    m_callBao.prevChair = m_guard;
    m_currentChair = m_guard;
    m_status = SK_TABLE_DECLARE;
    m_geMingAnswers[m_king] = kKnownAnswer;
    m_geMingAnswers[m_guard] = kKnownAnswer;
    return 1;
}

// The guard is the holder of the first other copy (same suit and face) of the named card in
// deck order. With no other copy in the deck, the king is his own guard and the named card his
// soldier card.
int CGameTable::DengJiGuardBie3(const _tagCALLBAO& record) {
    const int named = record.named[0];
    if (named < 0 || named >= SK_MAX_CARDS) {
        m_soldierCard = SK_CARD_NONE;
        return m_king;
    }
    const int shape = SK_GetCardShapeEx(named, m_option);
    const int value = SK_GetCardValueEx(named, m_option);
    const int deckSize = std::min(m_cardBound, GetPublicInfo()->dealt);
    for (int p = 0; p < deckSize; ++p) {
        const SkCardEntry& entry = m_image->pub.cards[p];
        if (entry.shape != shape || entry.value != value) continue;
        // All three named cards are passed over, so a second copy that the king also named can't
        // become the soldier card.
        if (entry.id == record.named[0] || entry.id == record.named[1] ||
            entry.id == record.named[2]) {
            continue;
        }
        m_soldierCard = entry.id;
        // A copy that no chair holds still becomes the soldier card, but the king is then his own
        // guard.
        return IsChair(entry.chair) ? entry.chair : m_king;
    }
    m_soldierCard = GetCard(named) ? named : SK_CARD_NONE;
    return m_king;
}

int CGameTable::GetGeMingCount() const {
    int yes = 0;
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        if (chair != m_king && chair != m_guard && m_geMingAnswers[chair] == kGeMingYes) ++yes;
    }
    return yes;
}

int CGameTable::GetBaoZiMingAnCount() const {
    return m_guardDeclaration == 1 || m_guardDeclaration == 2 ? 1 : 0;
}

int CGameTable::GetCallBaoAndGeMingCount() const {
    int answered = static_cast<int>(
        std::count_if(std::begin(m_geMingAnswers), std::end(m_geMingAnswers),
                      [](int answer) { return answer == kGeMingYes || answer == kGeMingNo; }));
    return answered + GetBaoZiMingAnCount();
}

// Needs at least four answers: three ge-ming answers and the guard's declaration make 3 + 1 = 4,
// and so do four ge-ming answers alone.
bool CGameTable::IsCurrentStatusEndWithAnBao() const {
    return (m_status & SK_STATUS_DECLARE) && GetCallBaoAndGeMingCount() > 3;
}

int CGameTable::OnCallMingAn(const _tagBAO_MING_AN* record) {
    if (!record || !(m_status & SK_STATUS_DECLARE) || !IsChair(record->chair)) {
        return SK_MINGAN_REFUSED;
    }
    // CloseDeclaration indexes m_identities with both chairs, so both must be valid before any
    // answer is handled.
    if (!IsChair(m_king) || !IsChair(m_guard)) return SK_MINGAN_REFUSED;
    return IsThisBie6Room() ? OnMingAnBie6(*record) : OnMingAnBie3(*record);
}

// The guard's single answer settles the matter here; any other content from the guard clears
// m_baoKind and leaves the declaration open.
int CGameTable::OnMingAnBie3(const _tagBAO_MING_AN& record) {
    if (record.chair != m_guard) return SK_MINGAN_REFUSED;
    if (record.isGeMing == 0 && record.declaration == 1) {
        CloseDeclaration(true);
        return SK_MINGAN_OPEN;
    }
    if (record.isGeMing == 0 && record.declaration == 2) {
        CloseDeclaration(false);
        return SK_MINGAN_HIDDEN;
    }
    m_baoKind = SK_BAO_NONE;
    return SK_MINGAN_REFUSED;
}

int CGameTable::OnMingAnBie6(const _tagBAO_MING_AN& record) {
    const int chair = record.chair;
    if (record.isGeMing == 1) {
        // Ge ming is the other chairs' answer; the king and the guard have none to give.
        if (chair == m_king || chair == m_guard) return SK_MINGAN_REFUSED;
        int& answer = m_geMingAnswers[chair];
        if (answer == kGeMingYes || answer == kGeMingNo) return SK_MINGAN_REFUSED;
        if (record.geMing == kGeMingYes) {
            // Stored before counting so that the count includes this chair: the first yes gives 1
            // and play waits, the second gives 2 and opens the declaration at once.
            answer = kGeMingYes;
            m_geMingCounts[chair] = GetGeMingCount();
            if (m_geMingCounts[chair] > 1) {
                CloseDeclaration(true);
                return SK_MINGAN_OPEN_BY_GEMING;
            }
        } else if (record.geMing == kGeMingNo) {
            answer = kGeMingNo;
            m_geMingCounts[chair] = 0;
        } else {
            return SK_MINGAN_REFUSED;
        }
        if (!IsCurrentStatusEndWithAnBao()) return SK_MINGAN_WAITING;
        CloseDeclaration(false);
        return SK_MINGAN_HIDDEN;
    }
    // The guard declares once. Declaring 1 closes immediately whatever the others have answered,
    // while 2 waits for the full number of answers.
    if (record.isGeMing != 0 || chair != m_guard || m_guardDeclaration != 0) {
        return SK_MINGAN_REFUSED;
    }
    if (record.declaration == 1) {
        m_guardDeclaration = 1;
        CloseDeclaration(true);
        return SK_MINGAN_OPEN;
    }
    // Refused before m_guardDeclaration is written, so the guard can still send a valid
    // declaration.
    if (record.declaration != 2) return SK_MINGAN_REFUSED;
    m_guardDeclaration = 2;
    if (!IsCurrentStatusEndWithAnBao()) return SK_MINGAN_WAITING;
    CloseDeclaration(false);
    return SK_MINGAN_HIDDEN;
}

void CGameTable::CloseDeclaration(bool open) {
    const bool alone = IsKingAlone();
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        if (open) {
            m_identities[chair] = SK_IDENTITY_OPPONENT;
        } else if (IsThisBie6Room() && chair != m_guard) {
            // In a hidden close a chair that answered yes is still shown as an opponent; this
            // happens with a single yes, since two would have opened it.
            const bool yes = m_geMingAnswers[chair] == kGeMingYes;
            m_identities[chair] = yes ? SK_IDENTITY_OPPONENT : SK_IDENTITY_HIDDEN;
        } else {
            m_identities[chair] = SK_IDENTITY_HIDDEN;
        }
    }
    // Guard first, king last: when one chair is both, the king's identity must be the one that
    // remains.
    if (open) m_identities[m_guard] = SK_IDENTITY_GUARD;
    // A hidden close shows a lone king as a plain king; only m_baoKind records that he is alone.
    m_identities[m_king] = open && alone ? SK_IDENTITY_KING_ALONE : SK_IDENTITY_KING;
    if (open) {
        m_baoKind = alone ? SK_BAO_MING_DU : SK_BAO_MING_BAO;
    } else {
        m_baoKind = alone ? SK_BAO_AN_DU : SK_BAO_AN_BAO;
    }
    m_currentChair = m_king;
    m_status = SK_TABLE_PLAY;
    ResetTributeData();
}
