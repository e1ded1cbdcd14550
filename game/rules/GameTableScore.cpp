/*
 * Settles a finished hand, from finishing places to points and from points to score and deposit
 * differences. FillupGameWin clears the record, copies the table's state into it, then runs
 * CalcWinPoints and after it CalcResultDiffs, which multiplies the points just written.
 * CalcWinPoints chooses between the two room scorings, and both hand a king who plays alone to
 * ScoreAlone. They share m_winningSide, which is 1 for the king's side, 2 for the others and 0 for
 * neither; UpdateWinStreaks reads it last.
 */
#include <algorithm>
#include <cstring>
#include <iterator>

#include "game/rules/GameTable.h"
#include "game/rules/Qop.h"

namespace {

constexpr int kShutOutPoints = 2;  // a chair shut out by the other side pays the shutter

int sideOf(int kingPoints) {
    return kingPoints > 0 ? 1 : kingPoints < 0 ? 2 : 0;
}

}  // namespace

int CGameTable::FillWinPlaceScores(int place) {
    switch (place) {
        case 1:
            return 4;
        case 2:
            return 2;
        case 4:
            return -2;
        case 5:
            return -4;
        default:
            // Third place scores 0 here, as does any value outside 1 to 5. The five places sum to
            // 0.
            return 0;
    }
}

// The king alone: kingGain when he finishes first, its quarter paid by each other chair;
// reversed when he does not; nothing either way at second place when drawAtSecond.
void CGameTable::ScoreAlone(int* points, int kingGain, bool drawAtSecond) {
    const int place = m_places[m_king];
    int sign = place == 1 ? 1 : -1;
    if (place == 2 && drawAtSecond) sign = 0;
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        // A gain of 48 at first place gives the king 48 and the four others -12 each, a sum of 0.
        // The gain must be a multiple of 4, or the division would break that balance.
        points[chair] = chair == m_king ? sign * kingGain : -sign * kingGain / 4;
    }
    m_winningSide = sideOf(points[m_king]);
}

void CGameTable::ScoreBie3(_tagGAME_WIN_RESULT* record, int* points) {
    switch (m_baoKind) {
        case SK_BAO_MING_BAO:
        case SK_BAO_AN_BAO: {
            int s = 0;
            for (int chair = 0; chair < SK_CHAIRS; ++chair) {
                if (chair != m_king && chair != m_guard) s += FillWinPlaceScores(m_places[chair]);
            }
            if (m_baoKind == SK_BAO_MING_BAO) s *= 2;
            for (int chair = 0; chair < SK_CHAIRS; ++chair) {
                // Place scores are even, so the half is exact. King first and guard second leave 0
                // - 2 - 4 = -6, doubled to -12 for SK_BAO_MING_BAO: king and guard get 18 each,
                // the three others -12 each, and the sum is 0.
                points[chair] = chair == m_king || chair == m_guard ? s * -3 / 2 : s;
            }
            m_winningSide = s < 0 ? 1 : s == 0 ? 0 : 2;
            break;
        }
        case SK_BAO_MING_DU:
            ScoreAlone(points, 48, false);
            break;
        case SK_BAO_AN_DU:
            ScoreAlone(points, 24, true);
            break;
        default:
            break;
    }
    // Results are written before the shut-out points move, so those points change the totals but
    // not who is marked as won or lost.
    WriteRolesAndResults(record, points);
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        const int shutter = GetShutOutBy(chair);
        const bool byOtherSide = IsChair(shutter) && !IsFriend(chair, shutter);
        record->shutByOtherSide[chair] = byOtherSide ? 1 : 0;
        if (!byOtherSide) continue;
        points[chair] -= kShutOutPoints;
        points[shutter] += kShutOutPoints;
    }
}

void CGameTable::ScoreBie6(int* points) {
    switch (m_baoKind) {
        case SK_BAO_MING_BAO:
        case SK_BAO_AN_BAO: {
            // With five chairs this is 6 minus both places. First and second give 3, doubled to 6
            // for SK_BAO_MING_BAO: king 12, guard 6, the others -6 each. Second and fourth give 0,
            // a draw.
            int f = SK_CHAIRS + 1 - m_places[m_king] - m_places[m_guard];
            if (m_baoKind == SK_BAO_MING_BAO) f *= 2;
            for (int chair = 0; chair < SK_CHAIRS; ++chair) points[chair] = -f;
            points[m_king] = 2 * f;
            points[m_guard] = f;
            m_winningSide = f > 0 ? 1 : f == 0 ? 0 : 2;
            break;
        }
        case SK_BAO_MING_DU:
            ScoreAlone(points, 24, true);
            break;
        case SK_BAO_AN_DU:
            ScoreAlone(points, 12, true);
            break;
        default:
            break;
    }
}

void CGameTable::WriteRolesAndResults(_tagGAME_WIN_RESULT* record, const int* points) {
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        int role = 0;
        if (chair == m_guard) role = m_baoKind;
        // Tested after the guard, so the king's role stands when both fields name the same chair.
        if (chair == m_king) role = IsKingAlone() ? m_baoKind : SK_ROLE_KING;
        record->roles[chair] = role;
        record->results[chair] = points[chair] > 0   ? SK_RESULT_WON
                                 : points[chair] < 0 ? SK_RESULT_LOST
                                                     : 0;
    }
}

void CGameTable::UpdateWinStreaks() {
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        const bool kingSide = chair == m_king || chair == m_guard;
        // A draw leaves m_winningSide at 0, so no chair has won and every streak goes back to 0.
        const bool won = (m_winningSide == 1 && kingSide) || (m_winningSide == 2 && !kingSide);
        m_winStreaks[chair] = won ? m_winStreaks[chair] + 1 : 0;
    }
}

void CGameTable::CalcWinPoints(_tagGAME_WIN_RESULT* record, int, int* points) {
    if (!record || !points) return;
    std::fill(points, points + SK_CHAIRS, 0);
    record->endCode = m_endCode;
    m_winningSide = 0;
    // The guard must be a valid chair even when the king is alone. Otherwise the points stay 0, no
    // roles are written, and the streaks are reset as for a draw.
    if (IsChair(m_king) && IsChair(m_guard)) {
        if (IsThisBie6Room()) {
            ScoreBie6(points);
            // ScoreBie6 leaves this to its caller, while ScoreBie3 does it itself, ahead of its
            // shut-outs.
            WriteRolesAndResults(record, points);
        } else {
            ScoreBie3(record, points);
        }
    }
    record->finished = 1;
    UpdateWinStreaks();
}

void CGameTable::CalcResultDiffs(_tagGAME_WIN_RESULT* record, int, const int* points,
                                 int* scoreDiffs, int* depositDiffs) {
    if (!record || !points || !scoreDiffs || !depositDiffs) return;
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        scoreDiffs[chair] = points[chair] * m_baseScore;
        // With no base deposit the entries keep what the caller put there, which is 0 when called
        // from FillupGameWin.
        if (m_baseDeposit != 0) depositDiffs[chair] = points[chair] * m_baseDeposit;
    }
}

int CGameTable::FillupGameWin(_tagGAME_WIN_RESULT* record, int length, int chair) {
    if (!record || length < static_cast<int>(sizeof(*record))) return 0;
    std::memset(record, 0, sizeof(*record));
    for (int c = 0; c < SK_CHAIRS; ++c) {
        QopInitChairCards(record->cards[c], SK_HAND_SLOTS);
        record->cardCounts[c] = GetInHandCard(c, record->cards[c]);
        record->places[c] = m_places[c];
        record->sides[c] = SK_SIDE_OTHER;
    }
    QopInitChairCards(&record->dealtCards[0][0], SK_CHAIRS * SK_HAND_SLOTS);
    if (m_handBlock) {
        std::copy(m_handBlock.get(), m_handBlock.get() + SK_CHAIRS * SK_HAND_SLOTS,
                  &record->dealtCards[0][0]);
    }
    record->endCode = m_endCode;
    record->restart = 1;
    if (m_baoKind != SK_BAO_NONE && IsChair(m_king)) {
        record->sides[m_king] = SK_SIDE_KING;
        if (!IsKingAlone() && IsChair(m_guard) &&
            (m_baoKind == SK_BAO_MING_BAO || m_baoKind == SK_BAO_AN_BAO)) {
            record->sides[m_guard] = SK_SIDE_GUARD;
        }
    }
    record->baoKind = m_baoKind;
    record->king = m_king;
    record->guard = m_guard;
    record->chairCount = SK_CHAIRS;
    // Copied before CalcWinPoints updates the streaks, so the record carries the counts from
    // before this hand.
    std::copy(std::begin(m_winStreaks), std::end(m_winStreaks), record->streaks);
    _tagGAME_WIN& head = record->gameWin;
    head.chairCount = SK_CHAIRS;
    head.boutCount = m_boutCount;
    head.banker = m_banker;
    head.baseScore = m_baseScore;
    head.baseDeposit = m_baseDeposit;
    CalcWinPoints(record, chair, head.points);
    CalcResultDiffs(record, chair, head.points, head.scoreDiffs, head.depositDiffs);
    return 1;
}
