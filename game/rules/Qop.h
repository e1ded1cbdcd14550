#pragma once

// Card-array and random utilities shared by the card-game code.
//
// Card-id arrays hold ids with -1 in the empty slots; count arrays hold, per card index, how
// many cards of that index (slot 0 is skipped by the functions that walk from 1). n is the
// number of slots of the array a caller hands over; a negative n is an empty array.
//
// Main thread only: the random functions reseed libc's process-wide 48-bit generator
// (srand48/lrand48) from the clock seam, so a draw is reproducible under a fixed clock.

// Card-id arrays.
void QopInitChairCards(int* cards, int n);            // every slot -1
void QopInitBottomCards(int* cards, int n);           // the same, for the bottom cards
int QopGetCountOfCards(const int* cards, int n);      // entries >= 0
int QopGetFirstCardID(const int* cards, int n);       // first entry other than -1, or -1
bool QopHaveCard(const int* cards, int n, int card);  // never true for -1
bool QopHaveCardsIn(const int* cards, int n, const int* wanted, int wantedN);
bool QopSameCards(const int* a, int aN, const int* b, int bN);
bool QopCardDistinct(const int* cards, int n);
bool QopJoinCard(int* cards, int n, int card);  // into the first -1 slot; false when none

// Count arrays.
inline int QopCardRemains(const int* counts, int n) {  // inline: the table asks at every turn
    int held = 0;
    for (int i = 0; i < n; ++i) held += counts[i];
    return held;
}
int QopGetFirstCardIndex(const int* counts, int n);  // first non-zero slot, or 0
bool QopContainCards(const int* a, const int* b, int n);
bool QopRemoveCards(int* a, const int* b, int n);  // false at the first short index
bool QopJoinCards(int* a, const int* b, int n);
int QopMoveCards(int* from, int* to, int k, int amount, int n);

// Per-chair status and option words.
bool QopTellAllBreak(const unsigned* words, int n);
int QopGetStartCount(const unsigned* words, int n);  // words with bit 0x2 (ready)
bool QopGetOptionAllTrue(const unsigned* words, int n, unsigned mask);
bool QopGetOptionOneTrue(const unsigned* words, int n, unsigned mask);
bool QopGetTableEqual(const unsigned* words, int n);
bool QopGetNeedDeposit(const unsigned* words, int n);
bool QopGetForbidDesert(const unsigned* words, int n);

// Random numbers; each call reseeds with the current time.
int QopGetRandomBetween(int n);                              // 0 .. n - 1; 0 when n <= 0
int QopGetRandomBetweenEx(int a, int b);                     // a .. b
bool QopInitializeDice(int& first, int& second, int chair);  // two dice, 1 .. 6

// Score levels.
constexpr int QOP_LEVELS = 20;
extern const int QOP_LEVEL_THRESHOLDS[QOP_LEVELS];
extern const int QOP_LEVEL_BASE_SCORES[QOP_LEVELS];
int QopCalcLevelOnScore(int score, int unit);
// The lowest of the n scores, its level and that level's base score.
struct QopBaseScore {
    int lowestScore;
    int level;
    int baseScore;
};
QopBaseScore QopCalcBaseScore(const int* scores, int unused, int n, int unit);
