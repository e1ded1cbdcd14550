/*
 * Builds the small bottom-card sprite: createWithID loads the base frame, stores the id and has
 * ComposeCardFace put the face on it, while a missing or unloadable frame makes the creation fail.
 */
#include "game/framework/BottomCard.h"

#include "game/framework/CardFace.h"

namespace {

const CardFaceLayout kLayout = {{6, 6, true}, {28, 42, true}, {6, 29, true},
                                {6, 6, true}, {17, 25, true}, false};

}  // namespace

BottomCard* BottomCard::createWithID(int id, const char* baseFrame) {
    auto* card = new BottomCard();
    if (!baseFrame || !card->initWithSpriteFrameName(baseFrame)) {
        return engine::finishCreate(card, false);
    }
    card->id_ = id;
    card->showId();
    return engine::finishCreate(card, true);
}

void BottomCard::showId() {
    ComposeCardFace(this, id_, kBottomCardNames, kLayout);
}
