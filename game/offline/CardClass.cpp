#include "game/offline/CardClass.h"

#include "game/rules/CardFunctions.h"
#include "game/rules/CardTypes.h"

namespace {

constexpr int kTableRank = 1;

}  // namespace

CardClass ClassOfCard(int id, int soldierCard) {
    if (!SK_IsCardId(id)) return CardClass::None;
    if (id == soldierCard) return CardClass::Soldier;
    switch (SK_GetCardPRIEx(id, kTableRank, 0)) {
        case SK_PRI_BIG_JOKER:
            return CardClass::Big;
        case SK_PRI_SMALL_JOKER:
            return CardClass::Small;
        case SK_PRI_RANK:
            return CardClass::Two;
        default:
            return CardClass::Normal;
    }
}

int AppendCardsOfClass(const int* hand, CardClass cls, int want, int soldierCard, int* out,
                       int& pos) {
    int taken = 0;
    for (int slot = 0; slot < SK_HAND_SLOTS && taken < want && pos < SK_HAND_SLOTS; ++slot) {
        if (ClassOfCard(hand[slot], soldierCard) != cls) continue;
        out[pos++] = hand[slot];
        ++taken;
    }
    return taken;
}
