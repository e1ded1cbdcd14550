#pragma once

#include <cstddef>
#include <cstdint>

#include "game/rules/CardTypes.h"

// One step of a tutorial hand as the script hands it to the tutorial scene, 916 bytes. The
// caller zeroes it and sets hint and hintSub to -1; the script fills what the step uses.
struct _tagXSYD_STEP_INFO {
    int hint;                 // the hint's number, -1 none: the text key is prefix + hint
    int hintSub;              // -1 none; else the key is prefix + hint + "_" + hintSub
    int chair;                // the chair that yields the throne (kind 3)
    int cards[SK_MAX_CARDS];  // the step's card ids
    int cardCount;            // ids used in cards
    int chairA;               // the acting chair: throws, passes, the clock, a revolution
    int chairB;               // the next chair of a throw or a pass
    int chairC;               // the chair shut out by a throw (shutOut)
    int placeD;               // its place
    int placeE;               // the place of chairA when the throw empties its hand (out)
    int flagF;                // 1: the revolution of kind 18 happens
    int wait;                 // XsydWait: how the scene goes on after the step
    uint8_t spotlight;        // 1: the hint of kinds 3 and 9 closes the spotlight
    uint8_t shutOut;          // kind 11: chairC is shut out with placeD
    uint8_t guard;            // kind 11: chairA is shown as the guard
    uint8_t out;              // kind 11: chairA is out with placeE
    uint8_t newTrick;         // kinds 13 and 14: the last thrower is cleared first
    uint8_t clockHidden;      // kinds 1 and 11: the clock is hidden
};
static_assert(sizeof(_tagXSYD_STEP_INFO) == 916, "tutorial step layout");
static_assert(offsetof(_tagXSYD_STEP_INFO, cardCount) == 876 &&
                  offsetof(_tagXSYD_STEP_INFO, wait) == 904 &&
                  offsetof(_tagXSYD_STEP_INFO, spotlight) == 908,
              "tutorial step offsets");

// What a step does; the tutorial scene performs each kind.
enum XsydKind : int {
    kXsydOver = 0,          // the script has no more steps
    kXsydHint = 1,          // a hint, the spotlight closed
    kXsydBuy3 = 2,          // the buy-three exchange shown
    kXsydYield = 3,         // another chair yields the throne
    kXsydReceive = 4,       // the player receives the throne with the step's cards
    kXsydSelectDengJi = 5,  // the step's cards raised, the spotlight on deng ji
    kXsydWaitBao = 6,       // the wait for the bao declarations
    kXsydHiddenBao = 7,     // the bao stays hidden
    kXsydStartThrow = 8,    // the throwing starts
    kXsydPickCards = 9,     // the spotlight on the cards to pick
    kXsydSelectThrow = 10,  // the step's cards raised, the spotlight on throw
    kXsydThrow = 11,        // chairA throws the step's cards, chairB next
    kXsydOfferPass = 12,    // the pass button offered
    kXsydPlayerPass = 13,   // the player passes
    kXsydPass = 14,         // chairA passes, chairB next
    kXsydClock = 15,        // the clock to chairA
    kXsydResult = 16,       // the result
    kXsydDengJi = 17,       // the spotlight on deng ji
    kXsydRevolt = 18,       // chairA declares revolution (flagF)
};

// How the scene goes on after a step.
enum XsydWait : int {
    kXsydNext = 0,    // the next step after 0.1 s
    kXsydPlayer = 1,  // the player's button, touch or an animation's end goes on
    kXsydLong = 2,    // after the script's long wait
    kXsydShort = 3,   // after the script's short wait
};
