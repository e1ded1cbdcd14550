/*
 * Two array shapes are handled here. Id arrays use -1 as a hole, which the searches skip and
 * QopJoinCard fills, so they need no separate length. Count arrays are compared, subtracted, added
 * and moved index by index from slot 1, leaving slot 0 untouched.
 */
#include "game/rules/CardTypes.h"
#include "game/rules/Qop.h"

void QopInitChairCards(int* cards, int n) {
    for (int i = 0; i < n; ++i) cards[i] = SK_CARD_NONE;
}

void QopInitBottomCards(int* cards, int n) {
    QopInitChairCards(cards, n);
}

int QopGetCountOfCards(const int* cards, int n) {
    int count = 0;
    for (int i = 0; i < n; ++i) count += cards[i] >= 0 ? 1 : 0;
    return count;
}

int QopGetFirstCardID(const int* cards, int n) {
    for (int i = 0; i < n; ++i) {
        if (cards[i] != SK_CARD_NONE) return cards[i];
    }
    return SK_CARD_NONE;
}

bool QopHaveCard(const int* cards, int n, int card) {
    if (card < 0) return false;
    for (int i = 0; i < n; ++i) {
        if (cards[i] == card) return true;
    }
    return false;
}

bool QopHaveCardsIn(const int* cards, int n, const int* wanted, int wantedN) {
    for (int i = 0; i < wantedN; ++i) {
        if (wanted[i] != SK_CARD_NONE && !QopHaveCard(cards, n, wanted[i])) return false;
    }
    return true;
}

// Inclusion is tested both ways, so order does not matter: {3, 7, -1} matches {7, -1, 3}. Empty
// slots still count toward the lengths.
bool QopSameCards(const int* a, int aN, const int* b, int bN) {
    return aN == bN && QopHaveCardsIn(a, aN, b, bN) && QopHaveCardsIn(b, bN, a, aN);
}

// Empty slots are passed over, so several -1 entries do not count as duplicates.
bool QopCardDistinct(const int* cards, int n) {
    for (int i = 0; i < n; ++i) {
        if (cards[i] == SK_CARD_NONE) continue;
        for (int j = i + 1; j < n; ++j) {
            if (cards[j] == cards[i]) return false;
        }
    }
    return true;
}

bool QopJoinCard(int* cards, int n, int card) {
    for (int i = 0; i < n; ++i) {
        if (cards[i] == SK_CARD_NONE) {
            cards[i] = card;
            return true;
        }
    }
    return false;
}

int QopGetFirstCardIndex(const int* counts, int n) {
    for (int i = 0; i < n; ++i) {
        if (counts[i] != 0) return i;
    }
    return 0;
}

bool QopContainCards(const int* a, const int* b, int n) {
    for (int i = 1; i < n; ++i) {
        if (a[i] < b[i]) return false;
    }
    return true;
}

// Subtracts while it checks, so on false the indices below the short one are already reduced.
// QopContainCards makes the same test without changing either array.
bool QopRemoveCards(int* a, const int* b, int n) {
    for (int i = 1; i < n; ++i) {
        if (a[i] < b[i]) return false;
        a[i] -= b[i];
    }
    return true;
}

bool QopJoinCards(int* a, const int* b, int n) {
    for (int i = 1; i < n; ++i) a[i] += b[i];
    return true;
}

// k limits the indices touched, not the cards: with k 2 and amount 1, counts {0, 0, 3, 0, 1}
// become {0, 0, 2, 0, 0} and 2 is returned.
int QopMoveCards(int* from, int* to, int k, int amount, int n) {
    int moved = 0;
    for (int i = 1; i < n && moved < k; ++i) {
        if (from[i] == 0) continue;
        from[i] -= amount;
        to[i] += amount;
        ++moved;
    }
    return moved;
}
