/*
 * Builds a card as a base sprite with its pictures as children. The kind selects a layout, which
 * pairs a set of picture names with the places of the parts, so two kinds can share pictures and
 * differ only in placing. The id is then split into suit and face, and these select the names to
 * add. A missing base gives null, while a missing part is left out and the card is still returned.
 */
#include "app/CardFace.h"

#include <string>

#include "platform/engine/Sprite.h"

namespace app {

namespace {

using engine::Sprite;
using engine::Vec2;

// A child's place: x from the card's left, y from its bottom or (fromTop) down from its top,
// and which corner of the child sits there.
struct Place {
    float x, y;
    bool fromTop;
    // The default anchor is the child's top-left corner; a place that needs another corner names
    // it.
    Vec2 anchor{0, 1};
};

// The pictures of a kind of card.
struct Names {
    const char* base;
    const char* back;
    const char* colours[2];  // red, black
    const char* suits[4];    // diamond, club, heart, spade
    const char* jokers[2];   // small, big
    const char* huangPai;
    const char* bao;
};

const Names kHandNames{"game_handbase.png", "game_cardback.png", {"red_", "black_"},
                       {"game_diamond", "game_club", "game_heart", "game_spade"},
                       {"game_bjoker", "game_rjoker"}, "handcard_huang.png", "handcard_bao.png"};
const Names kTableNames{
    "game_throwbase.png", "game_throwcardback.png", {"game_throwred", "game_throwblack"},
    {"game_throwdiamond", "game_throwclub", "game_throwheart", "game_throwspade"},
    {"game_throwbjoker", "game_throwrjoker"}, "throwcard_huang.png", "throwcard_bao.png"};
const Names kBottomNames{"game_bmbase.png", "game_smallback.png", {"game_bmred", "game_bmblack"},
                         {"game_bmdiamond", "game_bmclub", "game_bmheart", "game_bmspade"},
                         {"game_bmbjoker", "game_bmrjoker"}, "handcard_huang.png",
                         "handcard_bao.png"};

// Where a kind puts each part.
struct Layout {
    // Refers to one of the name sets above, which live as long as the program.
    const Names& names;
    Place rank, large, small, joker1, joker2;
};

// The places follow the order of the fields: rank, large, small, joker1, joker2. The layouts are
// static, so the returned reference stays valid after the call.
const Layout& layoutOf(CardFace::Kind kind) {
    static const Layout kHand{kHandNames,    {13, 15, true}, {46, 88, false},
                              {15, 57, true}, {15, 15, true}, {42, 98, false}};
    // The large sign here is placed by its bottom-left corner, unlike the other parts, which keep
    // the default anchor.
    static const Layout kFrameworkHand{kHandNames,     {14, 14, true}, {76, 15, false, Vec2(0, 0)},
                                       {16, 64, true}, {14, 14, true}, {35, 57, true}};
    static const Layout kTable{kTableNames,   {14, 12, true}, {35, 53, false},
                               {14, 42, true}, {16, 11, true}, {29, 62, false}};
    static const Layout kFrameworkTable{kTableNames,    {9, 9, true}, {46, 69, true},
                                        {10, 51, true}, {9, 9, true}, {26, 39, true}};
    static const Layout kBottom{kBottomNames, {6, 6, true}, {28, 42, true},
                                {6, 29, true}, {6, 6, true}, {17, 25, true}};
    switch (kind) {
        case CardFace::Kind::Hand: return kHand;
        case CardFace::Kind::FrameworkHand: return kFrameworkHand;
        case CardFace::Kind::Table: return kTable;
        case CardFace::Kind::FrameworkTable: return kFrameworkTable;
        case CardFace::Kind::Bottom: return kBottom;
    }
    // Reached only by a value outside the enumeration.
    return kHand;
}

void addPart(Sprite* card, const std::string& frame, const Place& place, int tag) {
    Sprite* part = Sprite::createWithSpriteFrameName(frame);
    if (!part) return;
    float h = card->getContentSize().height;
    part->setAnchorPoint(place.anchor);
    // Heights count upwards from the card's bottom, so a place measured from the top is turned
    // over: on a card 150 high, 15 from the top becomes 135.
    part->setPosition(place.x, place.fromTop ? h - place.y : place.y);
    card->addChild(part, 0, tag);
}

}  // namespace

Sprite* CardFace::create(Kind kind, int id) {
    const Layout& layout = layoutOf(kind);
    const Names& names = layout.names;
    if (id < 0) return Sprite::createWithSpriteFrameName(names.back);
    Sprite* card = Sprite::createWithSpriteFrameName(names.base);
    if (!card) return nullptr;
    // The remainder by 54 folds further packs onto the first, and thirteen cards make a suit. Id
    // 100 becomes 46, which is suit 3 and face 8, a spade; ids 53 and 107 both give suit 4 and
    // face 2.
    int suit = id % 54 / 13, face = id % 54 % 13 + 1;
    // Suit 4 holds only the two jokers, with faces 1 and 2. This branch must return, since the
    // suit names below have no fifth entry.
    if (suit == 4) {
        std::string joker = names.jokers[face == 2 ? 1 : 0];
        addPart(card, joker + "s.png", layout.joker1, 1);
        addPart(card, joker + ".png", layout.joker2, 2);
        return card;
    }
    // Even suits, diamond and heart, take the red name and odd ones the black.
    std::string colour = names.colours[suit % 2];
    std::string suitName = names.suits[suit];
    // For id 26 on the table these are game_throwred1.png, game_throwheart.png and, for the small
    // sign, game_throwhearts.png.
    addPart(card, colour + std::to_string(face) + ".png", layout.rank, 1);
    addPart(card, suitName + ".png", layout.large, 2);
    addPart(card, suitName + "s.png", layout.small, 3);
    return card;
}

Sprite* CardFace::createMarked(Kind kind, Mark mark) {
    const Names& names = layoutOf(kind).names;
    Sprite* card = Sprite::createWithSpriteFrameName(names.base);
    if (!card) return nullptr;
    engine::Size size = card->getContentSize();
    const char* picture = mark == Mark::HuangPai ? names.huangPai : names.bao;
    // Both passes use the same picture and place, so the two copies lie exactly over each other
    // under different tags.
    for (int tag : {1, 2}) {
        Sprite* part = Sprite::createWithSpriteFrameName(picture);
        if (!part) continue;
        // The HuangPai covers the card from its top-left; the big bao mark sits in its
        // bottom-right corner.
        part->setAnchorPoint(mark == Mark::HuangPai ? Vec2(0, 1) : Vec2(1, 0));
        // The position must name the same corner as the anchor, or the picture would not lie flush
        // with the card's edge.
        part->setPosition(mark == Mark::HuangPai ? Vec2(0, size.height) : Vec2(size.width, 0));
        card->addChild(part, 0, tag);
    }
    return card;
}

}  // namespace app
