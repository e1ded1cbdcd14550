#pragma once

#include <cstddef>

#include "game/rules/CardTypes.h"

// The records of one hand that cross the wire between the table and the game server (and that
// the offline table engine builds in the server's place): throws, passes, the exchanges, the
// call and the declaration. Each is a little-endian image of 32-bit words; word n is bytes 4n
// to 4n + 3. Words marked reserved keep their place; the table engine writes 0 there.
//
// The start record, the table image and the end-of-hand record are in TableImage.h and
// WinResult.h.

// A throw, 320 bytes. The throw request sends only the first SK_ThrowWireBytes(count) bytes.
struct _tagCARDS_THROW {
    int userId;       // 0 the thrower's user id
    int roomId;       // 1
    int tableNo;      // 2
    int chair;        // 3 the thrower
    int reserved4;    // 4
    int nextChair;    // 5 the chair to act next; the thrower's own after the last throw
    int place;        // 6 the thrower's finishing place when this throw emptied its hand, else 0
    int waitSeconds;  // 7 the seconds the next chair has to act
    int shutOut;      // 8 1 when the throw shut out the chair whose throw stood before it
    int shutPlace;    // 9 the shut-out chair's place; 100 when a BieLiu hand ends here
    int reserved10[2];
    _tagUNITE_TYPE unite;  // 12..79 the thrown unit
};

// Bytes of a throw request carrying a unit of count cards: the head, then count card ids.
constexpr int SK_ThrowWireBytes(int count) {
    return static_cast<int>(offsetof(_tagCARDS_THROW, unite.cards)) + 4 * count;
}

// A pass, 56 bytes.
struct _tagCARDS_PASS {
    int userId;         // 0
    int roomId;         // 1
    int chair;          // 2 the passing chair
    int tableNo;        // 3
    int nextChair;      // 4 the chair to act next
    int roundOver;      // 5 1 when the turn came back to the standing thrower: the next chair leads
    int standingChair;  // 6 when roundOver: the chair whose throw stood
    int reserved7;      // 7
    int waitSeconds;    // 8 the seconds the next chair has to act
    int reserved9[3];   // 9..11
    int buChu;          // 12 1 on the client's bu-chu pass
    int reserved13;     // 13
};

// One chair's entry of the buy-three exchange. When flag is 0 the other words mean nothing.
struct _tagBUY3_ENTRY {
    int flag;    // 1 when the chair bought a three
    int buyer;   // the entry's own chair
    int seller;  // the chair that gave the three
    int three;   // the three that moved from the seller to the buyer
    int two;     // the two that moved from the buyer to the seller, -1 when it had none
};

// The buy-three exchange: entry c for chair c.
struct _tagBuy3 {
    _tagBUY3_ENTRY entries[SK_CHAIRS];
};

constexpr int SK_TRIBUTE_SLOTS = 8;  // cards one chair can give in a tribute

// One giving chair's entry of a tribute (men gong or ke gong).
struct _tagJINGONG_ENTRY {
    int flag;                         // 1 when the chair gives at least one card
    int receivers[SK_TRIBUTE_SLOTS];  // receiving chair of card k, -1 when empty
    int cards[SK_TRIBUTE_SLOTS];      // card k, -1 when empty
};

// A tribute: entry c for the giving chair c. Readers skip entries whose flag is 0.
struct _tagJinGong {
    _tagJINGONG_ENTRY entries[SK_CHAIRS];
};

// Step kinds of the call.
constexpr int SK_CALL_ENTER = 0;     // the call stage opens
constexpr int SK_CALL_RANGWEI = 1;   // yield to the previous chair
constexpr int SK_CALL_DENGJI = 2;    // accept the crown
constexpr int SK_CALL_CHONGKAI = 3;  // every chair yielded: deal again
constexpr int SK_CALL_QIANGDU = 4;   // rob (decided by the server)

constexpr int SK_CALL_BUNDLE_SLOTS = 8;  // cards handed over by yields
constexpr int SK_CALL_NAMED_SLOTS = 4;   // cards named by the accepting chair

// One step of the call, 88 bytes.
struct _tagCALLBAO {
    int chair;                         // 0 the chair to act, or the chair that acts
    int prevChair;                     // 1 after a yield the yielder; after deng ji the guard
    int bundleCount;                   // 2 cards handed over by yields
    int bundle[SK_CALL_BUNDLE_SLOTS];  // 3..10 those cards, -1 when empty
    int kind;                          // 11 step kind (SK_CALL_...)
    int named[SK_CALL_NAMED_SLOTS];    // 12..15 the cards named on deng ji (BieSan), -1 empty
    int namedCount;                    // 16
    int soldierCard;                   // 17
    int yieldValue;                    // 18 sent by the client with an automatic yield
    int addedCard;                     // 19 the card added to the king after deng ji
    int causeYieldValue;               // 20 offline notices: word 18 of the causing step
    int reserved21;                    // 21
};

// Outcomes of a declaration (word 0 of a notice).
constexpr int SK_MINGAN_REFUSED = -1;
constexpr int SK_MINGAN_OPEN = 1;
constexpr int SK_MINGAN_HIDDEN = 2;
constexpr int SK_MINGAN_WAITING = 3;
constexpr int SK_MINGAN_OPEN_BY_GEMING = 4;

// The open-or-hidden declaration and the ge-ming answers, 36 bytes.
struct _tagBAO_MING_AN {
    int outcome;       // 0 in a notice: SK_MINGAN_... (BieSan: the declaration, 1 or 2)
    int chair;         // 1 the answering chair
    int isGeMing;      // 2 0 the guard's declaration, 1 a ge-ming answer (BieLiu)
    int geMing;        // 3 ge-ming answer: 1 yes, 2 no
    int declaration;   // 4 1 open (ming), 2 hidden (an)
    int yesChairs[4];  // 5..8 hidden outcome: chairs that answered yes, as chair + 100; -1 empty
};

// One entry of the server's check of the cards.
struct _tagCHECK_CARD_ENTRY {
    int card;  // -1 none
    int reserved;
    int chair;  // the holder, 0..4
};

// The server's check of the cards, 2,592 bytes; readers look at as many entries as the rule
// variant has cards.
struct _tagCHECK_CARD {
    _tagCHECK_CARD_ENTRY entries[SK_MAX_CARDS];
};

static_assert(sizeof(_tagCARDS_THROW) == 320, "throw layout");
static_assert(offsetof(_tagCARDS_THROW, chair) == 12 &&
                  offsetof(_tagCARDS_THROW, nextChair) == 20 &&
                  offsetof(_tagCARDS_THROW, place) == 24 &&
                  offsetof(_tagCARDS_THROW, waitSeconds) == 28 &&
                  offsetof(_tagCARDS_THROW, shutOut) == 32 &&
                  offsetof(_tagCARDS_THROW, shutPlace) == 36 &&
                  offsetof(_tagCARDS_THROW, unite) == 48,
              "throw offsets");
static_assert(SK_ThrowWireBytes(3) == 76, "a three-card throw request");
static_assert(sizeof(_tagCARDS_PASS) == 56, "pass layout");
static_assert(offsetof(_tagCARDS_PASS, chair) == 8 && offsetof(_tagCARDS_PASS, nextChair) == 16 &&
                  offsetof(_tagCARDS_PASS, roundOver) == 20 &&
                  offsetof(_tagCARDS_PASS, standingChair) == 24 &&
                  offsetof(_tagCARDS_PASS, waitSeconds) == 32 &&
                  offsetof(_tagCARDS_PASS, buChu) == 48,
              "pass offsets");
static_assert(sizeof(_tagBUY3_ENTRY) == 20 && sizeof(_tagBuy3) == 100, "buy-three layout");
static_assert(offsetof(_tagBUY3_ENTRY, seller) == 8 && offsetof(_tagBUY3_ENTRY, two) == 16,
              "buy-three offsets");
static_assert(sizeof(_tagJINGONG_ENTRY) == 68 && sizeof(_tagJinGong) == 340, "tribute layout");
static_assert(offsetof(_tagJINGONG_ENTRY, receivers) == 4 &&
                  offsetof(_tagJINGONG_ENTRY, cards) == 36,
              "tribute offsets");
static_assert(sizeof(_tagCALLBAO) == 88, "call layout");
static_assert(offsetof(_tagCALLBAO, bundleCount) == 8 && offsetof(_tagCALLBAO, bundle) == 12 &&
                  offsetof(_tagCALLBAO, kind) == 44 && offsetof(_tagCALLBAO, named) == 48 &&
                  offsetof(_tagCALLBAO, namedCount) == 64 &&
                  offsetof(_tagCALLBAO, soldierCard) == 68 &&
                  offsetof(_tagCALLBAO, yieldValue) == 72 &&
                  offsetof(_tagCALLBAO, addedCard) == 76 &&
                  offsetof(_tagCALLBAO, causeYieldValue) == 80,
              "call offsets");
static_assert(sizeof(_tagBAO_MING_AN) == 36, "declaration layout");
static_assert(offsetof(_tagBAO_MING_AN, isGeMing) == 8 &&
                  offsetof(_tagBAO_MING_AN, declaration) == 16 &&
                  offsetof(_tagBAO_MING_AN, yesChairs) == 20,
              "declaration offsets");
static_assert(sizeof(_tagCHECK_CARD_ENTRY) == 12 && sizeof(_tagCHECK_CARD) == 2592,
              "card check layout");
