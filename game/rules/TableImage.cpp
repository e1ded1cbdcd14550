/*
 * Resets a table image in two passes: every byte to zero, then the fields whose empty or starting
 * value is not 0, so the memset has to stay first.
 */
#include "game/rules/TableImage.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

void clearCards(int (&cards)[SK_HAND_SLOTS]) {
    std::fill(std::begin(cards), std::end(cards), SK_CARD_NONE);
}

}  // namespace

void SK_InitGameTableInfo(_tagGAME_TABLE_INFO* image) {
    std::memset(image, 0, sizeof(*image));
    image->pub.standingChair = SK_CARD_NONE;
    image->pub.initialised = 1;
    clearCards(image->start.cards);
    for (auto& thrown : image->pub.thrownCards) clearCards(thrown);
    image->pub.newRound = 1;
    for (auto& player : image->players) player.throwWait = SK_DEFAULT_TURN_SECONDS;
}
