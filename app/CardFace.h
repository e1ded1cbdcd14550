#pragma once

namespace engine {
class Sprite;
}

namespace app {

// A card composed from the card sheet's pictures the way the table's card sprites compose
// theirs, for the start screen's contact sheet: a base, the rank in red or black, a large and
// a small suit sign, or a joker's two pictures, as children tagged 1, 2 and 3 at the places
// the card kind gives them. Needs the card sheet loaded (see ContactSheet).
//
// Main thread only.
class CardFace {
public:
    // The kinds of card: the own hand's (and the framework's hand card), the table's (and
    // the framework's thrown card) and the small bottom card.
    enum class Kind { Hand, FrameworkHand, Table, FrameworkTable, Bottom };

    static constexpr const char* kSheet = "game_card_all_new.plist";

    // The card of an id (0 .. 215), or its back for -1; null when the base is missing.
    static engine::Sprite* create(Kind kind, int id);
    // A card with a mark over its face: the HuangPai picture or the big bao picture.
    enum class Mark { HuangPai, Bao };
    static engine::Sprite* createMarked(Kind kind, Mark mark);
};

}  // namespace app
