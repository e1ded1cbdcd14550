#pragma once

#include <cstddef>

// The card vocabulary every card-game folder speaks: card ids, chairs, identities,
// declaration kinds and the playable unit.
//
// A card id is 0..215, four packs of 54 (pack id / 54, face id % 54); -1 is the empty slot
// of every card array. A count array has SK_INDEX_SLOTS ints indexed by card index (slot 0 is
// never used): how many cards of each index a hand or a selection holds.

constexpr int SK_CARD_NONE = -1;
constexpr int SK_PACKS = 4;
constexpr int SK_CARDS_PER_PACK = 54;
constexpr int SK_MAX_CARDS = SK_PACKS * SK_CARDS_PER_PACK;  // 216
constexpr int SK_HAND_SLOTS = 64;                           // card slots of a hand or a unit
constexpr int SK_INDEX_SLOTS = 16;                          // slots of a count array

constexpr bool SK_IsCardId(int card) {
    return card >= 0 && card < SK_MAX_CARDS;
}

constexpr int SK_CARD_HUANGPAI = 215;        // its holder after the deal starts the call
constexpr int SK_CARD_SOLDIER_BIELIU = 214;  // the soldier card of the BieLiu variants

// Card indexes (rank order) and the shape of the jokers.
constexpr int SK_INDEX_TWO = 1;
constexpr int SK_INDEX_THREE = 2;
constexpr int SK_INDEX_FIVE = 4;
constexpr int SK_INDEX_TEN = 9;
constexpr int SK_INDEX_KING = 12;
constexpr int SK_INDEX_ACE = 13;
constexpr int SK_INDEX_SMALL_JOKER = 14;
constexpr int SK_INDEX_BIG_JOKER = 15;
constexpr int SK_SHAPE_JOKER = 5;

// Priorities: the two at the rank, the small and the big joker.
constexpr int SK_PRI_RANK = 20;
constexpr int SK_PRI_SMALL_JOKER = 21;
constexpr int SK_PRI_BIG_JOKER = 22;
constexpr int SK_RANK_NONE = -1;  // the rank at which runs are valued: promotes nothing

// Chairs: 0..4; the next chair to act after c is (c + 4) % 5, the previous one (c + 1) % 5.
constexpr int SK_CHAIRS = 5;
constexpr int SK_NextChair(int chair) {
    return (chair + 4) % SK_CHAIRS;
}
constexpr int SK_PrevChair(int chair) {
    return (chair + 1) % SK_CHAIRS;
}

// Identity of a chair in a hand. The king and the guard are one side, every other chair the
// other; the king who is his own guard plays alone against four.
constexpr int SK_IDENTITY_UNKNOWN = 0;
constexpr int SK_IDENTITY_KING = 1;        // the chair that accepted the call
constexpr int SK_IDENTITY_GUARD = 2;       // the king's partner, revealed
constexpr int SK_IDENTITY_OPPONENT = 3;    // a revealed member of the side against the king
constexpr int SK_IDENTITY_HIDDEN = 4;      // side not revealed
constexpr int SK_IDENTITY_KING_ALONE = 5;  // the king who is also his own guard

// Declaration (bao) kind of a hand.
constexpr int SK_BAO_NONE = 0;
constexpr int SK_BAO_MING_BAO = 1;  // king and guard declared openly
constexpr int SK_BAO_AN_BAO = 2;    // king and guard not revealed
constexpr int SK_BAO_MING_DU = 3;   // the king alone, declared openly
constexpr int SK_BAO_AN_DU = 4;     // the king alone, not revealed

// Unit types, one bit each. A unit's mask is the set of types it beats.
constexpr int UNITE_TYPE_SINGLE = 0x1;
constexpr int UNITE_TYPE_COUPLE = 0x2;
constexpr int UNITE_TYPE_THREE = 0x4;
constexpr int UNITE_TYPE_THREE_COUPLE = 0x20;
constexpr int UNITE_TYPE_ABT_SINGLE = 0x40;  // straight of five
constexpr int UNITE_TYPE_ABT_COUPLE = 0x100;
constexpr int UNITE_TYPE_ABT_THREE = 0x200;
constexpr int UNITE_TYPE_ABT_THREE_COUPLE = 0x400;
constexpr int UNITE_TYPE_BOMB = 0x1000;
constexpr int UNITE_TYPE_TONGHUASHUN = 0x4000;  // straight flush
constexpr int UNITE_TYPE_SUPERBOMB = 0x8000;
constexpr int UNITE_TYPE_4KING = 0x80000;
constexpr int UNITE_TYPE_BUG = 0x10000000;  // catch-all: any selection

// The eight ordinary types and the bomb (what a bomb beats), and those with the four jokers
// (what the four jokers and the catch-all beat; also the mask of the hint and selection checks).
constexpr int UNITE_TYPES_UP_TO_BOMB = 0x1767;
constexpr int UNITE_TYPES_UP_TO_4KING = 0x81767;

constexpr int SK_MAX_UNITES = 5;  // candidates of one classification

// One playable unit. It travels inside the throw record, so the layout is fixed: packed
// little-endian 32-bit words, 272 bytes.
struct _tagUNITE_TYPE {
    int type;                  // exactly one unit-type bit; 0 for an empty unit
    int mask;                  // the unit types this unit beats
    int value;                 // comparison value within the type
    int count;                 // number of cards in the unit
    int cards[SK_HAND_SLOTS];  // the unit's cards first, -1 in the empty slots
};

// The candidate readings of one classification, 1,364 bytes.
struct _tagCARD_UNITE {
    _tagUNITE_TYPE unites[SK_MAX_UNITES];
    int count;  // candidates held, 0..5
};

static_assert(sizeof(int) == 4, "records are 32-bit words");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "records are little-endian images");
static_assert(sizeof(_tagUNITE_TYPE) == 272, "unit layout");
static_assert(offsetof(_tagUNITE_TYPE, mask) == 4 && offsetof(_tagUNITE_TYPE, value) == 8 &&
                  offsetof(_tagUNITE_TYPE, count) == 12 && offsetof(_tagUNITE_TYPE, cards) == 16,
              "unit field offsets");
static_assert(sizeof(_tagCARD_UNITE) == 1364, "candidate list layout");
static_assert(offsetof(_tagCARD_UNITE, unites) == 0 && offsetof(_tagCARD_UNITE, count) == 1360,
              "candidate list offsets");

// One entry of a table's card table: where a card of the deck is. The table engine keeps one
// per deck position in the public part of its image; a rule table finds one with GetCard.
struct SkCardEntry {
    int id;
    int index;
    int shape;
    int value;
    int status;     // SK_CARD_IN_DECK .. SK_CARD_GONE
    int chair;      // holding chair, -1 before the deal
    int position;   // position within its throw (the deck position until dealt)
    int throwSize;  // size of that throw
};
static_assert(sizeof(SkCardEntry) == 32, "card entry layout");
static_assert(offsetof(SkCardEntry, status) == 16 && offsetof(SkCardEntry, chair) == 20,
              "card entry offsets");

constexpr int SK_CARD_IN_DECK = 0;
constexpr int SK_CARD_IN_HAND = 1;
constexpr int SK_CARD_THROWN = 2;  // thrown in the current round
constexpr int SK_CARD_GONE = 3;
