#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/rules/CardFunctions.h"
#include "game/rules/Qop.h"
#include "game/rules/SkTable.h"
#include "tests/game/rules/RuleTables.h"

namespace rules_test {

// Card ids from a readable list: "7s Td Ac 2h sj bj", rank 2..9 T J Q K A and suit d c h s, or
// sj / bj for the small and the big joker; a trailing digit picks the pack ("7s2" is the seven of
// spades of the third pack).
inline int Card(const std::string& text) {
    const std::string ranks = "23456789TJQKA";
    const std::string suits = "dchs";
    size_t pos = 0;
    int face = 0;
    if (text.compare(0, 2, "sj") == 0 || text.compare(0, 2, "bj") == 0) {
        face = text[0] == 's' ? 52 : 53;
        pos = 2;
    } else {
        size_t rank = ranks.find(text.at(0));
        size_t suit = suits.find(text.at(1));
        if (rank == std::string::npos || suit == std::string::npos) {
            throw std::invalid_argument("not a card: " + text);
        }
        face = static_cast<int>(suit * 13 + rank);
        pos = 2;
    }
    int pack = pos < text.size() ? text[pos] - '0' : 0;
    return pack * 54 + face;
}

inline std::vector<int> Cards(const std::string& list) {
    std::vector<int> ids;
    std::istringstream words(list);
    for (std::string word; words >> word;) ids.push_back(Card(word));
    return ids;
}

// A hand or selection of 64 slots, -1 after the given cards.
inline std::vector<int> Hand(const std::string& list) {
    std::vector<int> slots = Cards(list);
    slots.resize(SK_HAND_SLOTS, SK_CARD_NONE);
    return slots;
}

// The unit's cards, as many as its count says.
inline std::vector<int> UnitCards(const _tagUNITE_TYPE& unit) {
    return std::vector<int>(unit.cards, unit.cards + std::clamp(unit.count, 0, SK_HAND_SLOTS));
}

// Tests that build tables or swap the card functions put the defaults back afterwards.
class RulesTest : public ::testing::Test {
protected:
    void TearDown() override { SK_InstallCardFunctions(SK_DefaultCardFunctions()); }
};

inline _tagCARD_UNITE EmptyList() {
    _tagCARD_UNITE list{};
    for (_tagUNITE_TYPE& unit : list.unites) QopInitChairCards(unit.cards, SK_HAND_SLOTS);
    return list;
}

inline _tagUNITE_TYPE EmptyUnit() {
    _tagUNITE_TYPE unit{};
    QopInitChairCards(unit.cards, SK_HAND_SLOTS);
    return unit;
}

}  // namespace rules_test
