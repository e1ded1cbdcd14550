/*
 * Makes table cards from a base frame and switches them between face and back. setId clears the
 * old face, then either composes a new one over the base frame or shows the back.
 */
#include "game/framework/SpriteCard.h"

#include "game/framework/CardFace.h"

namespace {

const CardFaceLayout kLayout = {{9, 9, true}, {46, 69, true}, {10, 51, true},
                                {9, 9, true}, {26, 39, true}, false};

}  // namespace

SpriteCard* SpriteCard::createWithID(int id, const char* baseFrame) {
    auto* card = new SpriteCard();
    // initCard must come first: it stores the base frame that setId goes back to before composing
    // the face.
    if (!card->initCard(id, baseFrame)) return engine::finishCreate(card, false);
    card->setId(id);
    return engine::finishCreate(card, true);
}

SpriteCard* SpriteCard::createWithSpriteFrame(const char* baseFrame) {
    auto* card = new SpriteCard();
    return engine::finishCreate(card, card->initCard(-1, baseFrame));
}

bool SpriteCard::initCard(int id, const char* baseFrame) {
    if (!baseFrame || !initWithSpriteFrameName(baseFrame)) return false;
    id_ = id;
    baseFrame_ = baseFrame;
    return true;
}

void SpriteCard::showBase() {
    if (getDisplayFrameName() != baseFrame_) setDisplayFrameName(baseFrame_);
}

void SpriteCard::showId() {
    // After the back was shown, the base has to return before the face is laid on it.
    showBase();
    ComposeCardFace(this, id_, kThrowCardNames, kLayout);
}

void SpriteCard::setId(int id) {
    id_ = id;
    RemoveCardFace(this);
    if (id >= 0) {
        showId();
    } else {
        setDisplayFrameName(kBackFrame);
    }
}
