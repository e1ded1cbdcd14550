#pragma once

#include <string>

#include "platform/engine/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// How a card face is composed from the small pictures of the card sheet: the picture names of
// one kind of card and where each part sits on it.
//
// A card's face is its rank (child tag 1), its large suit sign (tag 2) and its small suit sign
// (tag 3); a joker shows two pictures instead, as tags 1 and 2. For an id, the suit is
// (id % 54) / 13 (0 diamond, 1 club, 2 heart, 3 spade, 4 the jokers) and the face value
// id % 54 % 13 + 1 (the jokers: 1 small, 2 big).

// Child tags of a card sprite.
constexpr int kCardMaskTag = 0;
constexpr int kCardRankTag = 1;
constexpr int kCardBigSuitTag = 2;
constexpr int kCardSmallSuitTag = 3;
constexpr int kCardBigBaoTag = 5;
constexpr int kCardBaoFlagTag = 6;

// A point on a card: x from the left edge; y from the bottom edge, or from the top edge
// (h - y) when fromTop is set.
struct CardSpot {
    float x;
    float y;
    bool fromTop;
    engine::Vec2 on(engine::Size card) const {
        return engine::Vec2(x, fromTop ? card.height - y : y);
    }
};

struct CardFaceNames {
    const char* colour[2];  // red (diamond, heart), black (club, spade)
    const char* suit[4];    // diamond, club, heart, spade
    const char* joker[2];   // small, big
};

struct CardFaceLayout {
    CardSpot rank;
    CardSpot bigSuit;
    CardSpot smallSuit;
    CardSpot joker1;
    CardSpot joker2;
    bool bigSuitFromBottomLeft;  // the large suit is anchored at its bottom-left corner
};

// The names of the three kinds of card.
extern const CardFaceNames kHandCardNames;
extern const CardFaceNames kThrowCardNames;
extern const CardFaceNames kBottomCardNames;

struct CardFace {
    int suit;   // 0..3, 4 for a joker
    int value;  // 1..13, a joker 1 small or 2 big
    static CardFace of(int id);
    bool isJoker() const { return suit == 4; }
};

// Removes children 1 to 3 of the card.
void RemoveCardFace(engine::Node* card);
// Removes the old face children and lays the face of the id (an id below 0 gets none).
void ComposeCardFace(engine::Sprite* card, int id, const CardFaceNames& names,
                     const CardFaceLayout& layout);
// The rank, large and small suit picture names of a face ("red_1.png", "game_heart.png",
// "game_hearts.png"; for a joker, the two joker pictures and "").
struct CardPictures {
    std::string rank;
    std::string bigSuit;
    std::string smallSuit;
};
CardPictures CardPicturesOf(int id, const CardFaceNames& names);

// A picture of the card sheet as a child of the card: anchored at its top-left corner (or at
// the given anchor) at the spot, under the tag. Replaces a child of that tag.
engine::Sprite* AddCardPart(engine::Node* card, const std::string& frame, int tag, engine::Vec2 at,
                            engine::Vec2 anchor = engine::Vec2(0, 1));
// Shows or hides the child of the tag, when it is there.
void ShowCardChild(engine::Node* card, int tag, bool visible);
