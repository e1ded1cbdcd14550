/*
 * Builds a hand card from a base frame, a face composed from its id and a hidden mask laid over
 * it. Both create functions go through initCard, but only createWithID draws a face at once; a
 * card made for a slot starts with id -1 and gets its face through setId. Afterwards the card can
 * be masked, covered with another frame or tested for a touch.
 */
#include "game/framework/CCard.h"

#include <cstdio>

#include "game/framework/CardFace.h"
#include "game/rules/CardTypes.h"
#include "platform/base/Log.h"

using engine::Vec2;

namespace {

// The hand card's face: rank and small suit down from the top-left corner, the large suit
// anchored at its bottom-left corner.
const CardFaceLayout kLayout = {{14, 14, true}, {76, 15, false}, {16, 64, true},
                                {14, 14, true}, {35, 57, true},  true};

}  // namespace

CCard* CCard::createWithID(int id, const char* baseFrame) {
    auto* card = new CCard();
    if (!card->initCard(0, 0, 0, id, baseFrame)) return engine::finishCreate(card, false);
    card->showId();
    return engine::finishCreate(card, true);
}

CCard* CCard::createWithSpriteFrame(int slot, float x, float y, const char* baseFrame) {
    auto* card = new CCard();
    return engine::finishCreate(card, card->initCard(slot, x, y, -1, baseFrame));
}

bool CCard::initCard(int slot, float x, float y, int id, const char* baseFrame) {
    if (!baseFrame || !initWithSpriteFrameName(baseFrame)) return false;
    slot_ = slot;
    originX_ = x;
    originY_ = y;
    id_ = id;
    selected_ = 0;
    spare_ = 0;
    engine::Size size = getContentSize();
    // The mask is made once, centred and hidden; showMask and isMaskShown later find it by its
    // tag. If its frame is missing, the whole card fails.
    engine::Sprite* mask = engine::Sprite::createWithSpriteFrameName(kMaskFrame);
    if (!mask) return false;
    mask->setPosition(size.width / 2, size.height / 2);
    mask->setVisible(false);
    addChild(mask, 0, kCardMaskTag);
    return true;
}

void CCard::showId() {
    ComposeCardFace(this, id_, kHandCardNames, kLayout);
}

void CCard::setId(int id) {
    id_ = id;
    showId();
}

void CCard::setOrigin(float x, float y) {
    originX_ = x;
    originY_ = y;
}

void CCard::showMask(bool visible) {
    engine::Node* mask = getChildByTag(kCardMaskTag);
    if (!mask) {
        platform::log(" mask child is null");
        return;
    }
    mask->setVisible(visible);
}

bool CCard::isMaskShown() const {
    engine::Node* mask = getChildByTag(kCardMaskTag);
    return mask && mask->isVisible();
}

bool CCard::containsPoint(Vec2 world) const {
    engine::Size size = getContentSize();
    Vec2 at = convertToNodeSpaceAR(world);
    // The point is relative to the anchor, so the rectangle is centred on 0 and fits an anchor in
    // the middle: a card 100 wide takes x from about -50 to 50.
    return engine::Rect(-size.width / 2, -size.height / 2, size.width, size.height)
        .containsPoint(at);
}

bool CCard::containsTouchLocation(const engine::Touch& touch) const {
    return containsPoint(touch.getLocation());
}

void CCard::coverCardWithSpriteFrame(const char* frame) {
    // The face goes even when no frame is given; the id stays, so showId can compose it again.
    RemoveCardFace(this);
    if (frame) setDisplayFrameName(frame);
}

std::string CCard::getCardTextureName(int id, const char** prefixes) {
    if (!prefixes || !SK_IsCardId(id)) return "";
    CardFace face = CardFace::of(id);
    char name[64];
    // A prefix "a" and a value of 5 give "a5.png". The prefix table needs an entry for each suit a
    // valid id can have.
    std::snprintf(name, sizeof name, "%s%d%s", prefixes[face.suit], face.value, ".png");
    return name;
}
