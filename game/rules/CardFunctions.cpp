/*
 * Turns card ids into index, shape, value, score and priority by remainder and division on the
 * face within a pack, and holds the process-wide pointers that select the functions in force.
 * Index and shape come from tables filled at compile time. The default score and card priority go
 * back through the installed index function, so replacing that one changes them too. Installing
 * replaces all six pointers, and later calls to the Ex forms see the new set.
 */
#include "game/rules/CardFunctions.h"

#include "game/rules/CardTypes.h"

namespace {

constexpr int kSmallJokerFace = 52;
constexpr int kBigJokerFace = 53;
constexpr int kRanks = 13;

// Expects a card id of 0 or more. Card 100 has face 100 % 54 = 46, and 46 / 13 = 3, a spade; faces
// 52 and 53 would also divide to 4, so the jokers are split off first.
constexpr int shapeOf(int card) {
    const int face = card % SK_CARDS_PER_PACK;
    return face >= kSmallJokerFace ? SK_SHAPE_JOKER : face / kRanks;
}

template <int (*Of)(int)>
constexpr SkCardTable tableOf() {
    SkCardTable table{};
    for (int card = 0; card < SK_MAX_CARDS; ++card) {
        // The narrowing loses nothing: indexes end at 15 and shapes at 5.
        table.at[card] = static_cast<signed char>(Of(card));
    }
    return table;
}

}  // namespace

// Both tables are constant-initialized, so constructors of static objects can already read them.
const SkCardTable SK_CARD_INDEXES = tableOf<SK_DefaultCardIndex>();
const SkCardTable SK_CARD_SHAPES = tableOf<shapeOf>();

int SK_GetCardIndex(int card, unsigned) {
    return SK_IsCardId(card) ? SK_CARD_INDEXES.at[card] : 0;
}

int SK_GetCardShape(int card, unsigned) {
    return SK_IsCardId(card) ? SK_CARD_SHAPES.at[card] : -1;
}

int SK_GetCardValue(int card, unsigned) {
    if (!SK_IsCardId(card)) return 0;
    // Equals the default index except for the jokers, whose values 1 and 2 coincide with those of
    // the two and the three. Card 100 gives 46 % 13 + 1 = 8.
    return card % SK_CARDS_PER_PACK % kRanks + 1;
}

int SK_GetCardScore(int card, unsigned option) {
    switch (SK_GetCardIndexEx(card, option)) {
        case SK_INDEX_FIVE:
            return 5;
        case SK_INDEX_TEN:
        case SK_INDEX_KING:
            return 10;
        default:
            return 0;
    }
}

int SK_GetCardPRI(int card, int rank, unsigned option) {
    // This cannot call itself through the installed pointers: SK_GetCardPRIEx reads the index and
    // index priority pointers, not the card priority one.
    return SK_GetCardPRIEx(card, rank, option);
}

int SK_GetIndexPRI(int index, int rank, unsigned) {
    return SK_DefaultIndexPRI(index, rank);
}

int QUIB_GetIndexPRI(int index, int, unsigned) {
    switch (index) {
        case SK_INDEX_TWO:
            return 19;
        case SK_INDEX_THREE:
            return 20;
        case SK_INDEX_SMALL_JOKER:
            return SK_PRI_SMALL_JOKER;
        case SK_INDEX_BIG_JOKER:
            return SK_PRI_BIG_JOKER;
        default:
            // Unlike the default priority, an index outside 1..15 comes back unchanged, not as 0.
            return index;
    }
}

std::atomic<SkCardFunction> FP_SK_GetCardIndex{SK_GetCardIndex};
std::atomic<SkCardFunction> FP_SK_GetCardShape{SK_GetCardShape};
std::atomic<SkCardFunction> FP_SK_GetCardValue{SK_GetCardValue};
std::atomic<SkCardFunction> FP_SK_GetCardScore{SK_GetCardScore};
std::atomic<SkPriFunction> FP_SK_GetCardPRI{SK_GetCardPRI};
std::atomic<SkPriFunction> FP_SK_GetIndexPRI{SK_GetIndexPRI};

SkCardFunctions SK_DefaultCardFunctions() {
    return {SK_GetCardIndex, SK_GetCardShape, SK_GetCardValue,
            SK_GetCardScore, SK_GetCardPRI,   SK_GetIndexPRI};
}

// Each member must be a callable function, since the Ex forms call what is stored. The stores are
// separate, so a reader on another thread may briefly see a mix of old and new functions.
void SK_InstallCardFunctions(const SkCardFunctions& functions) {
    constexpr auto relaxed = std::memory_order_relaxed;
    FP_SK_GetCardIndex.store(functions.index, relaxed);
    FP_SK_GetCardShape.store(functions.shape, relaxed);
    FP_SK_GetCardValue.store(functions.value, relaxed);
    FP_SK_GetCardScore.store(functions.score, relaxed);
    FP_SK_GetCardPRI.store(functions.cardPri, relaxed);
    FP_SK_GetIndexPRI.store(functions.indexPri, relaxed);
}

SkCardFunctions SK_InstalledCardFunctions() {
    constexpr auto relaxed = std::memory_order_relaxed;
    return {FP_SK_GetCardIndex.load(relaxed), FP_SK_GetCardShape.load(relaxed),
            FP_SK_GetCardValue.load(relaxed), FP_SK_GetCardScore.load(relaxed),
            FP_SK_GetCardPRI.load(relaxed),   FP_SK_GetIndexPRI.load(relaxed)};
}

int SK_GetCardValueEx(int card, unsigned option) {
    return FP_SK_GetCardValue.load(std::memory_order_relaxed)(card, option);
}

int SK_GetCardScoreEx(int card, unsigned option) {
    return FP_SK_GetCardScore.load(std::memory_order_relaxed)(card, option);
}

// The counts are added to whatever counts holds, so the caller clears it for a fresh tally. With
// the defaults, {5, 300, 52, -1, 7} raises slots 6 and 14 and returns 2: 300 is skipped, but -1
// ends the walk.
int SK_LayCards(const int* cards, int n, int* counts, unsigned option) {
    int counted = 0;
    for (int i = 0; i < n && cards[i] >= 0; ++i) {
        int index = SK_GetCardIndexEx(cards[i], option);
        // This check also keeps the write inside the array whatever an installed index function
        // returns.
        if (index < SK_INDEX_TWO || index > SK_INDEX_BIG_JOKER) continue;
        ++counts[index];
        ++counted;
    }
    return counted;
}

// After pass i, values[i] is the smallest of the entries from i on: {3, 1, 2} becomes {1, 3, 2},
// then {1, 2, 3}.
void ReversalLessEx(int* values, int n) {
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (values[j] < values[i]) {
                int smaller = values[j];
                values[j] = values[i];
                values[i] = smaller;
            }
        }
    }
}
