#pragma once

// The card functions: the one place where the meaning of a card id is decided.
//
// Six default functions turn an id (or an index) into its index, shape, face value, score and
// priority; the trailing option argument is ignored by the defaults (callers pass 0 or a
// table's option word). Six process-wide pointers hold the functions in force. Every rule table
// installs its own six when it is built and nothing restores them when it is destroyed, so the
// table built last decides for the whole process. All other code calls the ...Ex forms, which
// go through the pointers; while a default is installed, the index, shape and index priority
// are read from the defaults' tables instead of called.
//
// Main thread only in the game; the pointers are atomic so that a stand-in server building its
// own tables on another thread does not race with the client.

#include <atomic>

#include "game/rules/CardTypes.h"

using SkCardFunction = int (*)(int card, unsigned option);  // index, shape, value, score
using SkPriFunction = int (*)(int cardOrIndex, int rank, unsigned option);  // the priorities

// The six functions a rule table installs, in the order of its constructor.
struct SkCardFunctions {
    SkCardFunction index;
    SkCardFunction shape;
    SkCardFunction value;
    SkCardFunction score;
    SkPriFunction cardPri;
    SkPriFunction indexPri;
};

// Defaults. An id outside 0..215 (the empty slot -1 included) has index 0, shape -1, value 0,
// score 0 and priority 0; an index outside 1..15 has priority 0.
int SK_GetCardIndex(int card, unsigned option);  // 1 two .. 13 ace, 14 small, 15 big joker
int SK_GetCardShape(int card, unsigned option);  // 0 diamond, 1 club, 2 heart, 3 spade, 5 joker
int SK_GetCardValue(int card, unsigned option);  // face % 13 + 1, jokers included (1 and 2)
int SK_GetCardScore(int card, unsigned option);  // five 5, ten and king 10, else 0
int SK_GetCardPRI(int card, int rank, unsigned option);
int SK_GetIndexPRI(int index, int rank, unsigned option);  // 14: 21, 15: 22, at the rank 20

// An index priority that no table installs: the two 19, the three 20, jokers 21 and 22.
int QUIB_GetIndexPRI(int index, int rank, unsigned option);

extern std::atomic<SkCardFunction> FP_SK_GetCardIndex;
extern std::atomic<SkCardFunction> FP_SK_GetCardShape;
extern std::atomic<SkCardFunction> FP_SK_GetCardValue;
extern std::atomic<SkCardFunction> FP_SK_GetCardScore;
extern std::atomic<SkPriFunction> FP_SK_GetCardPRI;
extern std::atomic<SkPriFunction> FP_SK_GetIndexPRI;

// The six defaults; installing them is the way back for tests that swapped the functions.
SkCardFunctions SK_DefaultCardFunctions();
void SK_InstallCardFunctions(const SkCardFunctions& functions);
SkCardFunctions SK_InstalledCardFunctions();

// What SK_GetCardIndex returns for a card id 0..215.
constexpr int SK_DefaultCardIndex(int card) {
    const int face = card % SK_CARDS_PER_PACK;
    if (face == 52) return SK_INDEX_SMALL_JOKER;
    if (face == 53) return SK_INDEX_BIG_JOKER;
    return face % 13 + 1;
}

// The defaults' index and shape of every card id, read in place of a call while the defaults
// are installed: the analysis asks for them card by card.
struct SkCardTable {
    signed char at[SK_MAX_CARDS];
};
extern const SkCardTable SK_CARD_INDEXES;
extern const SkCardTable SK_CARD_SHAPES;

// One of the installed card functions, read once for a walk over many cards.
class SkCardReader {
public:
    SkCardReader(const std::atomic<SkCardFunction>& installed, SkCardFunction defaults,
                 const SkCardTable& table, int notACard, unsigned option)
        : m_installed(installed.load(std::memory_order_relaxed)),
          m_defaults(defaults),
          m_table(table),
          m_notACard(notACard),
          m_option(option) {}
    int operator()(int card) const {
        if (m_installed != m_defaults) return m_installed(card, m_option);
        return SK_IsCardId(card) ? m_table.at[card] : m_notACard;
    }

private:
    SkCardFunction m_installed;
    SkCardFunction m_defaults;
    const SkCardTable& m_table;
    int m_notACard;
    unsigned m_option;
};

inline SkCardReader SK_CardIndexReader(unsigned option) {
    return {FP_SK_GetCardIndex, &SK_GetCardIndex, SK_CARD_INDEXES, 0, option};
}

inline SkCardReader SK_CardShapeReader(unsigned option) {
    return {FP_SK_GetCardShape, &SK_GetCardShape, SK_CARD_SHAPES, -1, option};
}

inline int SK_GetCardIndexEx(int card, unsigned option) {
    return SK_CardIndexReader(option)(card);
}

inline int SK_GetCardShapeEx(int card, unsigned option) {
    return SK_CardShapeReader(option)(card);
}

int SK_GetCardValueEx(int card, unsigned option);
int SK_GetCardScoreEx(int card, unsigned option);

// What SK_GetIndexPRI returns.
constexpr int SK_DefaultIndexPRI(int index, int rank) {
    if (index < SK_INDEX_TWO || index > SK_INDEX_BIG_JOKER) return 0;
    if (index == SK_INDEX_SMALL_JOKER) return SK_PRI_SMALL_JOKER;
    if (index == SK_INDEX_BIG_JOKER) return SK_PRI_BIG_JOKER;
    return index == rank ? SK_PRI_RANK : index;
}

inline int SK_GetIndexPRIEx(int index, int rank, unsigned option) {
    const SkPriFunction installed = FP_SK_GetIndexPRI.load(std::memory_order_relaxed);
    if (installed == &SK_GetIndexPRI) return SK_DefaultIndexPRI(index, rank);
    return installed(index, rank, option);
}

// Whether the default index and index priority are installed: then a card's priority, and
// what follows from it, may be read from tables made from the defaults.
inline bool SK_DefaultPrioritiesInstalled() {
    constexpr auto relaxed = std::memory_order_relaxed;
    return FP_SK_GetCardIndex.load(relaxed) == &SK_GetCardIndex &&
           FP_SK_GetIndexPRI.load(relaxed) == &SK_GetIndexPRI;
}

// The installed index priority of the installed index; FP_SK_GetCardPRI is not consulted.
inline int SK_GetCardPRIEx(int card, int rank, unsigned option) {
    return SK_GetIndexPRIEx(SK_GetCardIndexEx(card, option), rank, option);
}

// Adds one to counts[index] for each card, stopping at the first negative entry or after n
// entries; returns the number of cards counted. counts has SK_INDEX_SLOTS slots; a card whose
// installed index falls outside 1..15 is passed over, uncounted.
int SK_LayCards(const int* cards, int n, int* counts, unsigned option);

// Sorts n ints ascending in place by exchange.
void ReversalLessEx(int* values, int n);
