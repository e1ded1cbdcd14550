/*
 * Turns a card id into the small pictures of its face and hangs them on a card sprite as tagged
 * children. The id is split into suit and value, these pick picture names from a name table, and a
 * layout supplies the spots. The face children are cleared before a new face is laid, so one
 * sprite can be given another id later. The tags link the steps: a part is found, replaced, shown
 * or removed by its tag.
 */
#include "game/framework/CardFace.h"

#include "game/rules/CardTypes.h"
#include "platform/engine/Sprite.h"

using engine::Vec2;

const CardFaceNames kHandCardNames = {{"red_", "black_"},
                                      {"game_diamond", "game_club", "game_heart", "game_spade"},
                                      {"game_bjoker", "game_rjoker"}};
const CardFaceNames kThrowCardNames = {
    {"game_throwred", "game_throwblack"},
    {"game_throwdiamond", "game_throwclub", "game_throwheart", "game_throwspade"},
    {"game_throwbjoker", "game_throwrjoker"}};
const CardFaceNames kBottomCardNames = {
    {"game_bmred", "game_bmblack"},
    {"game_bmdiamond", "game_bmclub", "game_bmheart", "game_bmspade"},
    {"game_bmbjoker", "game_bmrjoker"}};

CardFace CardFace::of(int id) {
    int face = id % SK_CARDS_PER_PACK;
    // Id 75 gives face 21, so suit 1 and value 9; id 107 gives face 53, which is suit 4 and value
    // 2, the big joker.
    return CardFace{face / 13, face % 13 + 1};
}

CardPictures CardPicturesOf(int id, const CardFaceNames& names) {
    CardFace face = CardFace::of(id);
    if (face.isJoker()) {
        std::string joker = names.joker[face.value == 1 ? 0 : 1];
        return {joker + "s.png", joker + ".png", ""};
    }
    // Suits 0 and 2 are red, 1 and 3 black, so a hand card of suit 1 and value 9 gets black_9.png.
    const char* colour = names.colour[face.suit % 2];
    std::string suit = names.suit[face.suit];
    return {colour + std::to_string(face.value) + ".png", suit + ".png", suit + "s.png"};
}

void RemoveCardFace(engine::Node* card) {
    for (int tag : {kCardRankTag, kCardBigSuitTag, kCardSmallSuitTag}) {
        if (card->getChildByTag(tag)) card->removeChildByTag(tag);
    }
}

engine::Sprite* AddCardPart(engine::Node* card, const std::string& frame, int tag, Vec2 at,
                            Vec2 anchor) {
    // The old child goes before the new picture is made, so when no sprite comes back the tag
    // stays empty and the caller gets null.
    if (card->getChildByTag(tag)) card->removeChildByTag(tag);
    engine::Sprite* part = engine::Sprite::createWithSpriteFrameName(frame);
    if (!part) return nullptr;
    part->setAnchorPoint(anchor);
    part->setPosition(at);
    card->addChild(part, 0, tag);
    return part;
}

void ShowCardChild(engine::Node* card, int tag, bool visible) {
    if (engine::Node* child = card->getChildByTag(tag)) child->setVisible(visible);
}

void ComposeCardFace(engine::Sprite* card, int id, const CardFaceNames& names,
                     const CardFaceLayout& layout) {
    RemoveCardFace(card);
    // The old face is already gone here, so a card without a valid id is left blank.
    if (!SK_IsCardId(id)) return;
    engine::Size size = card->getContentSize();
    CardPictures pictures = CardPicturesOf(id, names);
    if (CardFace::of(id).isJoker()) {
        AddCardPart(card, pictures.rank, kCardRankTag, layout.joker1.on(size));
        AddCardPart(card, pictures.bigSuit, kCardBigSuitTag, layout.joker2.on(size));
        return;
    }
    AddCardPart(card, pictures.rank, kCardRankTag, layout.rank.on(size));
    AddCardPart(card, pictures.bigSuit, kCardBigSuitTag, layout.bigSuit.on(size),
                layout.bigSuitFromBottomLeft ? Vec2(0, 0) : Vec2(0, 1));
    AddCardPart(card, pictures.smallSuit, kCardSmallSuitTag, layout.smallSuit.on(size));
}
