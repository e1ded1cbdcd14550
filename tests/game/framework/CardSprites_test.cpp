/*
 * Checks which pictures the card classes put on a card's face, and where, without rendering. A
 * card comes from its class's factory, may pass through calls such as setId(), showId() or
 * SignByBaoZi(), and is read back by faceOf() as text to compare with an expected string. One test
 * runs a table of freshly made cards; others follow a single card through changes of state. Some
 * changes reach the face only when the card is shown again, so the order of calls matters.
 */
#include <functional>
#include <sstream>

#include "game/framework/BottomCard.h"
#include "game/framework/CMyCard.h"
#include "game/framework/CMySpriteCard.h"
#include "game/framework/CardFace.h"
#include "game/framework/SpriteCard.h"
#include "platform/engine/FrameSizes.h"
#include "tests/game/framework/FrameworkTest.h"

namespace {

using frameworktest::card;
using frameworktest::FrameworkTest;

// The visible face and mark children of a card: "tag frame (x,y) anchor", one per line, in
// tag order.
std::string faceOf(const engine::Sprite* sprite) {
    std::ostringstream out;
    for (int tag :
         {kCardRankTag, kCardBigSuitTag, kCardSmallSuitTag, kCardBigBaoTag, kCardBaoFlagTag}) {
        // A part that a card does not use may be missing or merely hidden; both give no line, as
        // with tag 3 on the jokers.
        auto* part = static_cast<engine::Sprite*>(sprite->getChildByTag(tag));
        if (!part || !part->isVisible()) continue;
        engine::Vec2 at = part->getPosition(), anchor = part->getAnchorPoint();
        // The anchor's two numbers are printed without a separator: 01 is the picture's top left
        // corner, 10 its bottom right.
        out << tag << " " << part->getDisplayFrameName() << " (" << at.x << "," << at.y << ") "
            << anchor.x << anchor.y << "\n";
    }
    return out.str();
}

// One row of the table. The card is given as a function, so it is made only when its turn comes;
// kind labels a failure.
struct FaceCase {
    const char* kind;
    std::function<engine::Sprite*()> make;
    const char* face;
};

class CardSpritesTest : public FrameworkTest {};

TEST_F(CardSpritesTest, EachKindComposesItsFaceFromItsPicturesAtItsPlaces) {
    // Hand cards are 173 high, table cards 110, bottom cards 68.
    engine::FrameSizes::shared().setSize("game_bmbase.png", engine::Size(50, 68));
    // card() takes a rank number, a suit and a pack. The rank number is one below the face value,
    // so 1 is the two and 13 the ace, while 14 is the small joker. Suits 0 to 3 are diamonds,
    // clubs, hearts and spades. Raw ids count 54 to a pack: 53 is the first pack's big joker, 161
    // = 53 + 2 * 54 the third's and 215 = 53 + 3 * 54 the fourth's.
    const FaceCase cases[] = {
        {"hand two of hearts", [] { return CCard::createWithID(card(1, 2), "game_handbase.png"); },
         "1 red_1.png (14,159) 01\n2 game_heart.png (76,15) 00\n3 game_hearts.png (16,109) 01\n"},
        {"hand big joker", [] { return CCard::createWithID(53, "game_handbase.png"); },
         "1 game_rjokers.png (14,159) 01\n2 game_rjoker.png (35,116) 01\n"},
        {"game hand king of spades",
         [] { return CMyCard::createWithID(card(12, 3), "game_handbase.png", true); },
         "1 black_12.png (13,158) 01\n2 game_spade.png (46,88) 01\n"
         "3 game_spades.png (15,116) 01\n"},
        {"game hand small joker, pack 2",
         [] { return CMyCard::createWithID(card(14, 0, 2), "game_handbase.png", true); },
         "1 game_bjokers.png (15,158) 01\n2 game_bjoker.png (42,98) 01\n"},
        {"table five of clubs",
         [] { return SpriteCard::createWithID(card(4, 1), "game_throwbase.png"); },
         "1 game_throwblack4.png (9,101) 01\n2 game_throwclub.png (46,41) 01\n"
         "3 game_throwclubs.png (10,59) 01\n"},
        {"game table small joker",
         [] { return CMySpriteCard::createWithID(card(14, 0, 1), "game_throwbase.png", true); },
         "1 game_throwbjokers.png (16,99) 01\n2 game_throwbjoker.png (29,62) 01\n"},
        {"game table ten of diamonds",
         [] { return CMySpriteCard::createWithID(card(9, 0, 3), "game_throwbase.png", true); },
         "1 game_throwred9.png (12,98) 01\n2 game_throwdiamond.png (35,53) 01\n"
         "3 game_throwdiamonds.png (12,68) 01\n"},
        {"bottom ace of diamonds",
         [] { return BottomCard::createWithID(card(13, 0), "game_bmbase.png"); },
         "1 game_bmred13.png (6,62) 01\n2 game_bmdiamond.png (28,26) 01\n"
         "3 game_bmdiamonds.png (6,39) 01\n"},
        {"bottom big joker", [] { return BottomCard::createWithID(215, "game_bmbase.png"); },
         "1 game_bmrjokers.png (6,62) 01\n2 game_bmrjoker.png (17,43) 01\n"},
        {"HuangPai on the hand",
         [] { return CMyCard::createWithID(215, "game_handbase.png", true); },
         "1 handcard_huang.png (0,173) 01\n2 handcard_huang.png (0,173) 01\n"},
        {"card 215 without HuangPai",
         [] { return CMyCard::createWithID(215, "game_handbase.png", false); },
         "1 game_rjokers.png (15,158) 01\n2 game_rjoker.png (42,98) 01\n"},
        {"HuangPai on the table",
         [] { return CMySpriteCard::createWithID(215, "game_throwbase.png", true); },
         "1 throwcard_huang.png (0,110) 01\n2 throwcard_huang.png (0,110) 01\n"},
        {"HuangPai only on 215",
         [] { return CMyCard::createWithID(161, "game_handbase.png", true); },
         "1 game_rjokers.png (15,158) 01\n2 game_rjoker.png (42,98) 01\n"},
    };
    for (const FaceCase& c : cases) {
        engine::Sprite* sprite = c.make();
        ASSERT_NE(sprite, nullptr) << c.kind;
        EXPECT_EQ(faceOf(sprite), c.face) << c.kind;
    }
}

TEST_F(CardSpritesTest, HuangPaiTakesTheWPicturesByTheOwnSexOrThePlainFlag) {
    // Set before the cards are made, because creation already composes the face. HuangPai puts one
    // picture into both the rank and the big suit child, at the card's top left corner.
    hall.user.nickSex = 1;
    EXPECT_EQ(faceOf(CMyCard::createWithID(215, "game_handbase.png", true)),
              "1 handcard_huangw.png (0,173) 01\n2 handcard_huangw.png (0,173) 01\n");
    CMySpriteCard* table = CMySpriteCard::createWithID(215, "game_throwbase.png", true);
    EXPECT_EQ(faceOf(table),
              "1 throwcard_huang.png (0,110) 01\n2 throwcard_huang.png (0,110) 01\n");
    // The table card began with the plain pictures even under this sex; with the flag off, showing
    // it again picks by sex.
    table->setPlainPictures(false);
    table->showId();
    EXPECT_EQ(faceOf(table),
              "1 throwcard_huangw.png (0,110) 01\n2 throwcard_huangw.png (0,110) 01\n");
}

TEST_F(CardSpritesTest, HuangPaiGoesAtTheNextShowingAfterDoNotShowHuangPai) {
    CMyCard* hand = CMyCard::createWithID(215, "game_handbase.png", true);
    hand->DoNotShowHuangPai();
    EXPECT_EQ(faceOf(hand), "1 handcard_huang.png (0,173) 01\n2 handcard_huang.png (0,173) 01\n");
    // The same id must still rebuild the face: a setId() that returned early on an unchanged id
    // would leave the HuangPai picture up.
    hand->setId(215);
    EXPECT_EQ(faceOf(hand), "1 game_rjokers.png (15,158) 01\n2 game_rjoker.png (42,98) 01\n");
}

TEST_F(CardSpritesTest, BaoMarksHideTheFaceAndClearingBringsItBack) {
    const std::string plain =
        "1 black_12.png (13,158) 01\n2 game_spade.png (46,88) 01\n3 game_spades.png (15,116) 01\n";
    CMyCard* hand = CMyCard::createWithID(card(12, 3), "game_handbase.png", true);
    hand->ClearBaoZi();  // never marked: nothing changes
    EXPECT_EQ(faceOf(hand), plain);
    EXPECT_FALSE(hand->isBaoMode());

    // The big mark stands alone at the bottom right corner of the 128 wide card, and ClearBaoZi()
    // restores all three parts without a showId().
    hand->SignByBaoZi(true);
    EXPECT_EQ(faceOf(hand), "5 handcard_bao.png (128,0) 10\n");
    EXPECT_TRUE(hand->isBaoMode());
    hand->ClearBaoZi();
    EXPECT_EQ(faceOf(hand), plain);
    EXPECT_FALSE(hand->isBaoMode());

    // The small mark keeps the rank and the large suit and takes the small suit's place at
    // (15,116), so that suit is hidden.
    hand->SignByBaoZi(false);
    EXPECT_EQ(faceOf(hand),
              "1 black_12.png (13,158) 01\n2 game_spade.png (46,88) 01\n"
              "6 handcard_baoflag.png (15,116) 01\n");
    // Shown again in the flagged mode, the large suit moves beside the flag.
    hand->showId();
    EXPECT_EQ(faceOf(hand),
              "1 black_12.png (13,158) 01\n2 game_spade.png (44,88) 01\n"
              "6 handcard_baoflag.png (15,116) 01\n");
    hand->ClearBaoZi();
    EXPECT_FALSE(hand->isBaoMode());
}

TEST_F(CardSpritesTest, BigBaoModeShowsTheBaoPictureAsTheFace) {
    hall.user.nickSex = 1;
    CMyCard* hand = CMyCard::createWithID(card(5, 2), "game_handbase.png", true);
    hand->SignByBaoZi(true);
    // Marking alone shows just tag 5, as the table card demonstrates below. Showing the card in
    // this mode also fills the rank and big suit children with the bao picture, so three children
    // carry it.
    hand->showId();
    EXPECT_EQ(faceOf(hand),
              "1 handcard_baow.png (0,0) 00\n2 handcard_baow.png (0,0) 00\n"
              "5 handcard_baow.png (128,0) 10\n");

    CMySpriteCard* table = CMySpriteCard::createWithID(card(5, 2), "game_throwbase.png", true);
    table->SignByBaoZi(true);
    EXPECT_EQ(faceOf(table), "5 throwcard_bao.png (80,0) 10\n");
    table->showId();
    EXPECT_EQ(faceOf(table),
              "1 throwcard_bao.png (9,101) 01\n2 throwcard_bao.png (9,101) 01\n"
              "5 throwcard_bao.png (80,0) 10\n");
}

TEST_F(CardSpritesTest, CardsShownFromTheirBack) {
    // The card has a slot and an origin but no id yet, so showId() must keep the back.
    CMyCard* hand = CMyCard::createWithSpriteFrame(3, 10, 20, "game_handbase.png", true);
    hand->showId();
    EXPECT_EQ(hand->getDisplayFrameName(), "game_cardback.png");
    EXPECT_EQ(faceOf(hand), "");
    EXPECT_EQ(hand->getSlot(), 3);
    EXPECT_EQ(hand->getOrigin(), engine::Vec2(10, 20));

    SpriteCard* table = SpriteCard::createWithID(card(7), "game_throwbase.png");
    table->setId(-1);
    EXPECT_EQ(table->getDisplayFrameName(), "game_throwcardback.png");
    EXPECT_EQ(faceOf(table), "");
    table->setId(card(7));  // the face comes back on the base
    EXPECT_EQ(table->getDisplayFrameName(), "game_throwbase.png");
    // The first 22 characters end at the opening bracket: the rank picture is compared, its place
    // is not.
    EXPECT_EQ(faceOf(table).substr(0, 22), "1 game_throwred7.png (");
}

TEST_F(CardSpritesTest, TheMaskAndTheTouchTest) {
    CCard* hand = CCard::createWithID(card(3), "game_handbase.png");
    scene->addChild(hand);
    // The card spans x 236 to 364 and y 113.5 to 286.5. Two probes lie just inside opposite
    // corners, and the last two just outside the left and top edges.
    hand->setPosition(300, 200);  // 128 x 173 about its centre
    EXPECT_FALSE(hand->isMaskShown());
    hand->showMask(true);
    EXPECT_TRUE(hand->isMaskShown());
    struct Probe {
        engine::Vec2 at;
        bool inside;
    };
    for (Probe p : {Probe{{300, 200}, true}, Probe{{237, 114}, true}, Probe{{363, 286}, true},
                    Probe{{235, 200}, false}, Probe{{300, 287.5f}, false}}) {
        EXPECT_EQ(hand->containsTouchLocation(engine::Touch(1, p.at)), p.inside)
            << p.at.x << "," << p.at.y;
    }
    hand->coverCardWithSpriteFrame("game_cardback.png");
    EXPECT_EQ(faceOf(hand), "");
    EXPECT_EQ(hand->getDisplayFrameName(), "game_cardback.png");
    const char* prefixes[] = {"d", "c", "h", "s", "j"};
    // The suit indexes the prefixes and the rank number follows: suit 2 gives h, rank 12 gives
    // h12.png. The pack, here 3, leaves no trace.
    EXPECT_EQ(CCard::getCardTextureName(card(12, 2, 3), prefixes), "h12.png");
}

}  // namespace
