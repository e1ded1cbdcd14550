/*
 * Turns card ids into short text. CardNames skips ids that are no card and joins the results of
 * CardName with single spaces.
 */
#include "tools/simulation/CardNames.h"

#include "game/rules/CardFunctions.h"
#include "game/rules/CardTypes.h"

namespace sim {

std::string CardName(int card) {
    if (!SK_IsCardId(card)) return "--";
    static const char* const kRanks[] = {"?", "2", "3",  "4", "5", "6", "7",
                                         "8", "9", "10", "J", "Q", "K", "A"};
    const int index = SK_GetCardIndexEx(card, 0);
    // Jokers return before any suit is looked up. For the rest, index 1 is the two, so index 9
    // with shape 2 gives "10H"; an index or shape out of range gives "?".
    if (index == SK_INDEX_SMALL_JOKER) return "SJ";
    if (index == SK_INDEX_BIG_JOKER) return "BJ";
    static const char kSuits[] = {'D', 'C', 'H', 'S'};
    const int shape = SK_GetCardShapeEx(card, 0);
    std::string name = index >= 1 && index <= SK_INDEX_ACE ? kRanks[index] : "?";
    name += shape >= 0 && shape < 4 ? kSuits[shape] : '?';
    return name;
}

std::string CardNames(const int* cards, int n) {
    std::string names;
    for (int i = 0; i < n; ++i) {
        if (!SK_IsCardId(cards[i])) continue;
        if (!names.empty()) names += ' ';
        names += CardName(cards[i]);
    }
    return names;
}

}  // namespace sim
