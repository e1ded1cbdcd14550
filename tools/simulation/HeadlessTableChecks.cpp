/*
 * Checks requests, throws, card models and results of a hand in progress, and reports a failed
 * check through Break with a text naming the chairs or cards involved. Ask opens a request, the
 * action it runs is expected to lead to Answered, and the count gathered in between is judged once
 * the action returns. MovedInTurn narrows which chairs CheckModels must compare, using the request
 * that is open at that moment. The throw and result checks compare their records with the
 * referee's table, taken from the CJudgement singleton.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <numeric>
#include <string>

#include "game/offline/Judgement.h"
#include "game/rules/Qop.h"
#include "tools/simulation/CardNames.h"
#include "tools/simulation/HeadlessTable.h"

// The invariants the simulation checks while a hand runs.

namespace sim {

namespace {

// The format may use one number or two; with one, b is passed but ignored. Text beyond 159
// characters is cut off.
std::string Text(const char* format, int a, int b = 0) {
    char text[160];
    std::snprintf(text, sizeof(text), format, a, b);
    return text;
}

// Works on a copy, so the hand keeps its own slot order, and two hands holding the same cards
// print alike whatever their order.
struct SortedHand {
    int cards[SK_HAND_SLOTS];
    explicit SortedHand(const int* hand) {
        std::copy(hand, hand + SK_HAND_SLOTS, cards);
        std::sort(std::begin(cards), std::end(cards));
    }
    std::string Names() const { return CardNames(cards, SK_HAND_SLOTS); }
};

// The names are indexed by the numeric value of Request, so their order must follow that enum and
// request must lie in 0 to 3.
const char* RequestName(int request) {
    static const char* const kNames[] = {"none", "call", "declaration", "turn"};
    return kNames[request];
}

}  // namespace

// Runs one request to a chair (-1: whichever computer player the referee asks) and checks
// that it got its one answer.
void HeadlessTable::Ask(Request request, int chair, const std::function<int()>& action) {
    // All three fields must be set before the action runs, because Answered reads them while it is
    // running.
    m_request = request;
    m_requestChair = chair;
    m_answers = 0;
    using Clock = std::chrono::steady_clock;
    const bool timed = request == Request::Turn && m_turnTimer;
    const Clock::time_point begin = timed ? Clock::now() : Clock::time_point();
    const int rc = action();
    if (timed) {
        m_turnTimer(
            std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - begin).count());
    }
    // Closing the request makes Answered ignore whatever is recorded between requests.
    m_request = Request::None;
    // The referee's ge-ming round answers 0 when no computer player is left to ask.
    const int wanted = chair == -1 && rc == 0 ? 0 : 1;
    if (m_answers != wanted) {
        Break(std::string("a ") + RequestName(static_cast<int>(request)) +
              Text(" request to chair %d got %d answers", chair, m_answers));
    }
}

// Counts only answers of the kind being asked for. An answer from the wrong chair breaks the hand
// and is not counted.
void HeadlessTable::Answered(Request request, int chair) {
    if (m_request != request) return;
    if (m_requestChair != -1 && chair != m_requestChair) {
        return Break(Text("chair %d answered a request to chair %d", chair, m_requestChair));
    }
    ++m_answers;
}

// A turn's one throw or pass names what it moved; a second record in one event, or one outside
// a turn, leaves every chair to be read.
void HeadlessTable::MovedInTurn(unsigned chairs) {
    const bool first = m_request == Request::Turn && m_turnMoved == kNoTurn;
    m_turnMoved = first ? chairs : HandModelCheck::kEveryChair;
}

void HeadlessTable::CheckModels() {
    // Cleared even when there is no table or no running hand, whereas m_tableMoved keeps its
    // chairs until a comparison is really made.
    m_cardsMoved = false;
    CGameTable* table = CJudgement::GetInstance()->GetTable();
    if (!table || !m_handRunning) return;
    const unsigned tableChairs = m_tableMoved & HandModelCheck::kEveryChair;
    m_tableMoved = 0;
    const int chair = m_modelCheck.FirstDiffering(*table, m_models, tableChairs);
    if (chair < 0) return;
    int cards[SK_HAND_SLOTS];
    // The copy below fills only the slots the table counts, but SortedHand reads all
    // SK_HAND_SLOTS, so the whole array is initialised first.
    QopInitChairCards(cards, SK_HAND_SLOTS);
    const int* held = m_modelCheck.TableHand(chair);
    std::copy(held, held + m_modelCheck.TableHandCount(chair), cards);
    Break(Text("chair %d's hand model differs from the table: ", chair) +
          SortedHand(m_models[chair]).Names() + " | " + SortedHand(cards).Names());
}

void HeadlessTable::CheckThrow(const _tagCARDS_THROW& thrown) {
    CGameTable* table = CJudgement::GetInstance()->GetTable();
    // With no standing throw there is nothing to beat, so the comparison further down is skipped
    // and m_standing is not read.
    const bool leading = m_standingChair == -1;
    _tagCARD_UNITE readings = {};
    if (!table->GetUniteDetails(thrown.chair, thrown.unite.cards, SK_HAND_SLOTS, readings,
                                leading ? 1 : 0, UNITE_TYPE_COUPLE)) {
        return Break(Text("chair %d threw cards that are no unit: ", thrown.chair) +
                     CardNames(thrown.unite.cards, thrown.unite.count));
    }
    if (!leading && !table->CompareCards(*m_standing, thrown.unite)) {
        return Break(
            Text("chair %d's throw does not beat chair %d's: ", thrown.chair, m_standingChair) +
            CardNames(thrown.unite.cards, thrown.unite.count) + " on " +
            CardNames(m_standing->cards, m_standing->count));
    }
}

void HeadlessTable::CheckResult(const _tagGAME_WIN_RESULT& result) {
    const int* points = result.gameWin.points;
    const int sum = std::accumulate(points, points + SK_CHAIRS, 0);
    if (sum != 0) return Break(Text("points sum to %d", sum));
    int places[SK_CHAIRS];
    std::copy(result.places, result.places + SK_CHAIRS, places);
    // Sorted, a valid set of places reads 1, 2, 3 and so on. Places 2, 1, 3, 5, 5 sort to 1, 2, 3,
    // 5, 5 and fail at index 3, where 4 is expected.
    std::sort(std::begin(places), std::end(places));
    for (int i = 0; i < SK_CHAIRS; ++i) {
        if (places[i] != i + 1) return Break(Text("places are no permutation of 1 to %d", 5));
    }
    int deck[SK_MAX_CARDS];
    const int size = CJudgement::GetInstance()->GetTable()->BuildDeck(deck);
    int seen[SK_MAX_CARDS] = {};
    int dealt = 0;
    for (const auto& hand : result.dealtCards) {
        for (int card : hand) {
            if (card == SK_CARD_NONE) continue;
            // The id test comes first because it guards the index into seen. The increment yields
            // the old count: 0 for a card's first appearance, 1 for its second, which breaks.
            if (!SK_IsCardId(card) || seen[card]++) {
                return Break(Text("card %d is dealt twice or is no card", card));
            }
            ++dealt;
        }
    }
    if (dealt != size) return Break(Text("%d cards dealt of a deck of %d", dealt, size));
    // Equal counts alone would let a foreign card stand in for a missing one, so each card of the
    // deck is looked up as well.
    for (int i = 0; i < size; ++i) {
        if (!seen[deck[i]]) return Break(Text("card %d of the deck was not dealt", deck[i]));
    }
}

}  // namespace sim
