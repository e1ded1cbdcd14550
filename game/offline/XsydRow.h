#pragma once

#include <cstdint>

#include "game/offline/XsydStep.h"

// A tutorial script is a table of these rows, one a step, in the order of the hand. A column
// holding kXsydNone leaves that field of the step as the caller zeroed it.
constexpr int kXsydNone = -1;
constexpr int kXsydRowCards = 6;  // the most cards a step names

// The row's flags (the step's byte flags; kXsydKeepSpot clears the spotlight flag).
enum XsydRowFlag : unsigned {
    kXsydKeepSpot = 1u << 0,     // the hint leaves the spotlight open
    kXsydShutOut = 1u << 1,      // chairC is shut out with placeD
    kXsydGuard = 1u << 2,        // chairA is shown as the guard
    kXsydOut = 1u << 3,          // chairA is out with placeE
    kXsydNewTrick = 1u << 4,     // the last thrower is cleared first
    kXsydClockHidden = 1u << 5,  // the clock is hidden
};

struct XsydCards {
    int ids[kXsydRowCards];
    int count;
};

struct XsydRow {
    int kind;
    int hint;
    int hintSub;
    int wait;
    int chair;   // a yield's chair
    int chairA;  // acting chair (throw, pass, clock, revolution)
    int chairB;  // next chair
    int chairC;  // shut-out chair
    int placeD;  // its place
    int placeE;  // the acting chair's place when it goes out
    int flagF;
    unsigned flags;
    XsydCards cards;
};

// Writes the row into the step.
void XsydFill(const XsydRow& row, _tagXSYD_STEP_INFO& step);

// The cards of a row: ids(42, 83, 137, 191).
template <class... Ids>
constexpr XsydCards ids(Ids... cards) {
    static_assert(sizeof...(Ids) <= kXsydRowCards, "a row names at most six cards");
    return XsydCards{{static_cast<int>(cards)...}, static_cast<int>(sizeof...(Ids))};
}
