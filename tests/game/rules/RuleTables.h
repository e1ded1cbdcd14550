#pragma once

// Rule tables as the tests and the benchmark build them, and one way to run a type's finder.

#include "game/rules/CardFunctions.h"
#include "game/rules/SkTable.h"

namespace rules_test {

// The rule table as the selection check and the hint search build it.
class SelectionTable : public CSkTable {
public:
    explicit SelectionTable(const SkCardFunctions& f = SK_DefaultCardFunctions(),
                            unsigned option = 0)
        : CSkTable(-1, -1, 1, 8, option, 0, 3, 216, 4, 64, 0, 0, 0, 0, nullptr, 30, 4, 2, 400, 0,
                   100, f.index, f.shape, f.value, f.score, f.cardPri, f.indexPri) {}
};

// A table that counts the jokers apart and lets them stand in for any card, as a variant can.
class JokerTable : public SelectionTable {
public:
    JokerTable() : SelectionTable(SK_DefaultCardFunctions(), 0x1) {}
    bool IsJoker(int card) override { return SK_GetCardShapeEx(card, 0) == SK_SHAPE_JOKER; }
    bool IsJokerEx(int index) override { return index >= SK_INDEX_SMALL_JOKER; }
};

// Runs the finder of the type over the cards (counted by the table first); size is the length
// or size argument of the finders that take one. False for the catch-all, which has no finder.
inline bool FindOfType(CSkTable& table, int type, const int* cards, int n, _tagUNITE_TYPE& unit,
                       int size) {
    int counts[SK_INDEX_SLOTS] = {};
    int jokers = 0;
    table.PreDealCards(cards, n, counts, SK_INDEX_SLOTS, jokers);
    const int slots = SK_INDEX_SLOTS;
    switch (type) {
        case UNITE_TYPE_SINGLE:
            return table.GetCardType_Single(cards, n, unit);
        case UNITE_TYPE_COUPLE:
            return table.GetCardType_Couple(cards, n, counts, slots, jokers, unit);
        case UNITE_TYPE_THREE:
            return table.GetCardType_Three(cards, n, counts, slots, jokers, unit);
        case UNITE_TYPE_THREE_COUPLE:
            return table.GetCardType_Three_Couple(cards, n, counts, slots, jokers, unit);
        case UNITE_TYPE_ABT_SINGLE:
            return table.GetCardType_ABT_Single(cards, n, counts, slots, jokers, unit, size);
        case UNITE_TYPE_ABT_COUPLE:
            return table.GetCardType_ABT_Couple(cards, n, counts, slots, jokers, unit, size);
        case UNITE_TYPE_ABT_THREE:
            return table.GetCardType_ABT_Three(cards, n, counts, slots, jokers, unit, size);
        case UNITE_TYPE_ABT_THREE_COUPLE:
            return table.GetCardType_ABT_Three_Couple(cards, n, counts, slots, jokers, unit, size);
        case UNITE_TYPE_BOMB:
            return table.GetCardType_Bomb(cards, n, counts, slots, jokers, unit, size);
        case UNITE_TYPE_SUPERBOMB:
            return table.GetCardType_SuperBomb(cards, n, counts, slots, jokers, unit, size);
        case UNITE_TYPE_TONGHUASHUN:
            return table.GetCardType_TongHuaShun(cards, n, counts, slots, jokers, unit, size);
        case UNITE_TYPE_4KING:
            return table.GetCardType_4King(cards, n, counts, slots, jokers, unit);
        default:
            return false;
    }
}

}  // namespace rules_test
