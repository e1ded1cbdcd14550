#pragma once

#include <algorithm>
#include <vector>

#include "game/rules/GameTable.h"

namespace rules_test {

// Deals the room's deck stacked so that chair c is dealt the given cards first (deck positions
// c, c + 5, ...). The sink chair takes every twos, three and joker that no chair was given
// (then plain cards); the other chairs are filled with plain cards, fours to aces, in id
// order. False when a card is not in the deck or is given twice, or a chair is given more
// than its share.
inline bool DealStacked(CGameTable& table, const std::vector<std::vector<int>>& hands, int banker,
                        int sink = 4) {
    std::vector<int> deck(SK_MAX_CARDS);
    const int n = table.BuildDeck(deck.data());
    deck.resize(n);
    std::vector<int> stacked(n, SK_CARD_NONE);
    std::vector<int> rest = deck;
    for (int chair = 0; chair < static_cast<int>(hands.size()) && chair < SK_CHAIRS; ++chair) {
        for (size_t k = 0; k < hands[chair].size(); ++k) {
            const size_t position = chair + SK_CHAIRS * k;
            auto it = std::find(rest.begin(), rest.end(), hands[chair][k]);
            if (position >= stacked.size() || it == rest.end()) return false;
            stacked[position] = *it;
            rest.erase(it);
        }
    }
    auto special = [](int card) {
        int index = SK_GetCardIndexEx(card, 0);
        return index <= SK_INDEX_THREE || index >= SK_INDEX_SMALL_JOKER;
    };
    std::stable_partition(rest.begin(), rest.end(), special);
    for (int position = sink; position < n; position += SK_CHAIRS) {
        if (stacked[position] == SK_CARD_NONE && !rest.empty()) {
            stacked[position] = rest.front();
            rest.erase(rest.begin());
        }
    }
    std::stable_partition(rest.begin(), rest.end(), [&](int card) { return !special(card); });
    auto next = rest.begin();
    for (int& slot : stacked) {
        if (slot == SK_CARD_NONE) slot = *next++;
    }
    return table.DealDeck(stacked.data(), n, banker);
}

}  // namespace rules_test
