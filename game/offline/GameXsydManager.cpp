/*
 * Plays back a scripted tutorial hand from constant tables. GetNextStep resets a few step fields,
 * lets XsydFill copy the row at the counter over them and returns the row's kind. The counter is
 * the only state that changes here, so calls must come in script order. FillOutcome turns a
 * script's fixed outcome into the win record.
 */
#include "game/offline/GameXsydManager.h"

#include <algorithm>
#include <climits>

namespace {

void setIfGiven(int& field, int value) {
    // kXsydNone leaves the caller's value in place, such as the -1 preset in hint.
    if (value != kXsydNone) field = value;
}

}  // namespace

void XsydFill(const XsydRow& row, _tagXSYD_STEP_INFO& step) {
    setIfGiven(step.hint, row.hint);
    setIfGiven(step.hintSub, row.hintSub);
    setIfGiven(step.chair, row.chair);
    setIfGiven(step.chairA, row.chairA);
    setIfGiven(step.chairB, row.chairB);
    setIfGiven(step.chairC, row.chairC);
    setIfGiven(step.placeD, row.placeD);
    setIfGiven(step.placeE, row.placeE);
    setIfGiven(step.flagF, row.flagF);
    step.wait = row.wait;
    // A count outside 0 to kXsydRowCards is pulled into that range, so the copy cannot read past
    // the row's ids.
    const int count = std::clamp(row.cards.count, 0, kXsydRowCards);
    std::copy(row.cards.ids, row.cards.ids + count, step.cards);
    step.cardCount = count;
    if (row.flags & kXsydKeepSpot) step.spotlight = 0;
    if (row.flags & kXsydShutOut) step.shutOut = 1;
    if (row.flags & kXsydGuard) step.guard = 1;
    if (row.flags & kXsydOut) step.out = 1;
    if (row.flags & kXsydNewTrick) step.newTrick = 1;
    if (row.flags & kXsydClockHidden) step.clockHidden = 1;
}

int CGameXsydManager::GetStartDealCards(int* ids) {
    std::copy(tables_.startCards, tables_.startCards + tables_.startCount, ids);
    return tables_.startCount;
}

int CGameXsydManager::GetNextStep(_tagXSYD_STEP_INFO& step) {
    step.spotlight = 1;
    step.newTrick = 0;
    if (tables_.clearsClockHidden) step.clockHidden = 0;
    const int at = counter_;
    if (counter_ < INT_MAX) ++counter_;
    // With 60 rows, counter 59 gives the last row and 60 gives kXsydOver.
    if (at < 0 || static_cast<size_t>(at) >= tables_.count) return kXsydOver;
    XsydFill(tables_.rows[at], step);
    return tables_.rows[at].kind;
}

void CGameXsydManager::FillOutcome(const Outcome& outcome, _tagGAME_WIN_RESULT& result, int chair) {
    result.baoKind = outcome.baoKind;
    result.king = chair;
    result.guard = outcome.guard;
    for (int c = 0; c < SK_CHAIRS; ++c) {
        result.places[c] = outcome.places[c];
        result.gameWin.scoreDiffs[c] = outcome.points[c];
        // The king is tested first, so a guard equal to chair still counts as king. Chair 0 with
        // guard 2 gives king, other, guard, other, other.
        result.sides[c] = c == chair           ? SK_SIDE_KING
                          : c == outcome.guard ? SK_SIDE_GUARD
                                               : SK_SIDE_OTHER;
    }
    result.results[0] = outcome.playerResult;  // word 451: the player's
}
