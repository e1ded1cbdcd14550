#include "game/framework/CMyCard.h"
#include "tests/game/table/TableTest.h"
#include "tests/platform/engine/Fingers.h"

namespace {

using engine::Vec2;
using enginetest::Fingers;
using tabletest::card;
using tabletest::group;
using tabletest::TableTest;
using tabletest::Variant;

constexpr int S = 3, H = 2, D = 0;

class HandTouchTest : public TableTest {
protected:
    // A point on the part of card i that no card to its right covers.
    Vec2 on(size_t i) const {
        const RefVector<CCard>& hand = manager->getHand();
        Vec2 at = hand[i]->getPosition();
        float visible = i + 1 < hand.size() ? hand[i + 1]->getPositionX() - at.x : 128;
        return at + Vec2(-64 + visible / 2, 0);
    }
    void settle() { frames(10); }
};

TEST_F(HandTouchTest, ALeadingTapTakesTheWholeGroupButNeverATwoAJokerOrTheSoldier) {
    start().soldierCard = card(9, H);
    show({card(15), card(1, S), card(9, S), card(9, H), card(9), card(4)});
    // BieSan order: the soldier, the big joker, the two, the tens, the five.
    ASSERT_EQ(handIds(),
              (std::vector<int>{card(9, H), card(15), card(1, S), card(9, S), card(9), card(4)}));
    Fingers::tap(on(3));
    settle();
    EXPECT_EQ(raisedIds(), (std::vector<int>{card(9, S), card(9)}));
    EXPECT_FLOAT_EQ(manager->getHand()[3]->getPositionY(), manager->getHandRowY() + 15);
    for (size_t special : {0u, 1u, 2u}) {
        Fingers::tap(on(special));  // a plain toggle, as any card not picked by a tap
        settle();
    }
    EXPECT_EQ(raisedIds(),
              (std::vector<int>{card(9, H), card(15), card(1, S), card(9, S), card(9)}));
    // A drag over the two and the joker toggles them back down.
    Fingers::drag(on(1), on(2));
    settle();
    EXPECT_EQ(raisedIds(), (std::vector<int>{card(9, H), card(9, S), card(9)}));
}

TEST_F(HandTouchTest, AnsweringTakesOnlyAsManyCardsAsTheUnitStillNeeds) {
    show({card(15), card(8, S), card(8, H), card(8), card(12)});
    stand(1, group(5, {card(5), card(5, H)}));          // a pair of sixes
    manager->selectAICardsEx({manager->getHand()[0]});  // the big joker
    // The order: the big joker, the king, the nines.
    Fingers::tap(on(3));  // a nine of three
    settle();
    EXPECT_EQ(raisedIds(), (std::vector<int>{card(15), card(8, S)}));  // the leftmost nine
    // Another tap replaces the ordinary cards and keeps the joker.
    Fingers::tap(on(1));
    settle();
    EXPECT_EQ(raisedIds(), (std::vector<int>{card(15), card(12)}));
}

TEST_F(HandTouchTest, ADragEndingOffTheCardsDropsEverySelection) {
    show({card(3), card(4), card(5), card(6)});
    manager->selectAICardsEx({manager->getHand()[1], manager->getHand()[3]});
    settle();
    ASSERT_EQ(raisedIds().size(), 2u);
    Fingers::drag(on(0), Vec2(640, 600));
    settle();
    EXPECT_TRUE(raisedIds().empty());
    for (CCard* c : manager->getHand()) EXPECT_FALSE(c->isMaskShown());
}

TEST_F(HandTouchTest, DengJiGreysAllButThreeCopiesOfOneCardAndTapsTakeThem) {
    start().status = SK_TABLE_CALL;
    start().currentChair = 0;
    show({card(7, S), card(7, S, 1), card(7, H), card(9), card(9, D, 1), card(9, D, 2), card(1, S),
          card(1, S, 1), card(1, S, 2)});
    int out = 7;
    EXPECT_EQ(manager->OPE_GreyCardForDengJi(out), 3);  // three tens of diamonds
    EXPECT_EQ(out, 0);
    for (CCard* c : manager->getHand()) {
        bool nine = SK_GetCardIndex(c->getId(), 0) == 9;  // the tens
        EXPECT_EQ(GameManager::isSelectable(c), nine) << c->getId();
        EXPECT_EQ(c->isMaskShown(), !nine) << c->getId();
    }
    // The order: the three twos, the three tens, the two spade eights, the heart eight.
    // A tap goes to the rightmost selectable card under it: on the heart eight only greyed
    // cards lie under the touch.
    Fingers::tap(on(8));
    settle();
    EXPECT_TRUE(raisedIds().empty());
    Fingers::drag(on(6), on(8));  // greyed cards stay out of a drag too
    settle();
    EXPECT_TRUE(raisedIds().empty());
    Fingers::tap(on(4));
    settle();
    EXPECT_EQ(raisedIds(), (std::vector<int>{card(9), card(9, D, 1), card(9, D, 2)}));
    manager->OPE_UnGrayCard();
    for (CCard* c : manager->getHand()) EXPECT_TRUE(GameManager::isSelectable(c));
    // BieLiu greys nothing for deng ji.
    build(Variant::BieLiu);
    show({card(7, S), card(7, S, 1)});
    EXPECT_EQ(manager->OPE_GreyCardForDengJi(out), 0);
    manager->OPE_UpdataGrayCards();
    EXPECT_TRUE(GameManager::isSelectable(manager->getHand()[0]));
}

}  // namespace
