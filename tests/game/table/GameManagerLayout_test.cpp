#include <algorithm>

#include "common/ui/NumberLabel.h"
#include "game/framework/CMyCard.h"
#include "game/framework/CMySpriteCard.h"
#include "platform/engine/SpriteBatchNode.h"
#include "tests/game/table/TableTest.h"

namespace {

using engine::Vec2;
using tabletest::card;
using tabletest::group;
using tabletest::TableTest;
using tabletest::Variant;

constexpr float kRowY = 10 + 173 / 2.0f;  // visible bottom + 10 + half the centre back
// Panel 0 ends at x 130, so m = 130 and A = 1280 - 2 x 130 = 1020 points for the row.
constexpr float kInterval = (1020.0f - 22) / 24;  // the interval that fits 25 cards
// 25 cards span 24 intervals + 128 = 1126 > A but <= W - m = 1150: centred in 130..1280.
constexpr float kFullRowStart = 130 + (1150 - (24 * kInterval + 128)) / 2;

std::vector<int> ordinaryCards(int n) {
    std::vector<int> ids;
    for (int i = 0; ids.size() < static_cast<size_t>(n); ++i) {
        int id = (i * 7) % SK_MAX_CARDS;
        if (SK_GetCardIndex(id, 0) < SK_INDEX_SMALL_JOKER && id != 215) ids.push_back(id);
    }
    return ids;
}

TEST_F(TableTest, HandsOfTwentyFiveAndTwentySixCardsTakeOneAndTwoRows) {
    struct Case {
        int cards;
        size_t card;  // the card whose place is checked
        Vec2 at;
    };
    const Case cases[] = {
        {25, 0, {kFullRowStart + 64, kRowY}},
        {25, 24, {kFullRowStart + 24 * kInterval + 64, kRowY}},
        // The first card alone in the upper row, centred right of the screen's centre by half
        // panel 0's width: 640 + 60 - 128 / 2 + 64.
        {26, 0, {700, kRowY + 76}},
        {26, 1, {kFullRowStart + 64, kRowY}},
        {26, 25, {kFullRowStart + 24 * kInterval + 64, kRowY}},
        // Five in the upper row: span 4 x 41.58 + 128 = 294.3, centred on 700.
        {30, 4, {700 - (4 * kInterval + 128) / 2 + 4 * kInterval + 64, kRowY + 76}},
    };
    for (const Case& c : cases) {
        show(ordinaryCards(c.cards));
        const RefVector<CCard>& hand = manager->getHand();
        ASSERT_EQ(hand.size(), static_cast<size_t>(c.cards));
        CCard* at = hand[c.card];
        EXPECT_NEAR(at->getPositionX(), c.at.x, 0.01) << c.cards << " cards, card " << c.card;
        EXPECT_NEAR(at->getPositionY(), c.at.y, 0.01) << c.cards << " cards, card " << c.card;
        EXPECT_EQ(at->getOrigin(), at->getPosition());
    }
}

TEST_F(TableTest, ThrownCardsStandInRowsOfEightBesideEachSeat) {
    struct Case {
        int seat;
        int cards;
        Vec2 anchor;
        Vec2 at;
        engine::Size size;
    };
    // 8 cards: 29 x 7 + 80 = 283 wide, 110 high; 9 cards: a second row 45 lower, 155 high.
    // Seat 0 stands between the lower-left panel's top (370) and the upper-left's bottom (470).
    const Case cases[] = {
        {0, 8, {0.5f, 0.5f}, {640, 420 - 140}, {283, 110}},
        {0, 9, {0.5f, 0.5f}, {640, 420 - 140 + 45}, {283, 155}},
        {1, 8, {0, 1}, {190, 250 + 110}, {283, 110}},
        {2, 9, {0, 1}, {190, 470 + 155}, {283, 155}},
        {3, 8, {1, 1}, {1090, 470 + 110}, {283, 110}},
        {4, 9, {1, 1}, {1090, 250 + 155}, {283, 155}},
        {1, 3, {0, 1}, {190, 250 + 110}, {29 * 2 + 80, 110}},
    };
    for (const Case& c : cases) {
        std::vector<int> ids;
        for (int i = 0; i < c.cards; ++i) ids.push_back(card(3 + i % 10, i % 4, i / 10));
        manager->createThrowCards(c.seat, group(6, ids));
        engine::SpriteBatchNode* batch = manager->getThrownBatch(c.seat);
        ASSERT_NE(batch, nullptr) << "seat " << c.seat;
        EXPECT_EQ(batch->getAnchorPoint(), c.anchor) << "seat " << c.seat;
        EXPECT_EQ(batch->getPosition(), c.at) << "seat " << c.seat << ", " << c.cards;
        EXPECT_EQ(batch->getContentSize(), c.size) << "seat " << c.seat << ", " << c.cards;
        EXPECT_EQ(batch->getZOrder(), c.seat == 0 ? 5 : 1);
        ASSERT_EQ(batch->getChildrenCount(), static_cast<size_t>(c.cards));
        engine::Node* last = batch->getChildren().back();
        int i = c.cards - 1;
        EXPECT_EQ(last->getPosition(), Vec2(29.0f * (i % 8), 55 - 45.0f * (i / 8)));
    }
    // The next throw of a seat replaces its cards.
    size_t children = layer->getChildrenCount();
    manager->createThrowCards(1, group(6, {card(9)}));
    EXPECT_EQ(manager->getThrownBatch(1)->getChildrenCount(), 1u);
    EXPECT_EQ(layer->getChildrenCount(), children);
}

TEST_F(TableTest, OtherCardsShowAtTheirSeatAndGoAfterTwoSeconds) {
    size_t before = layer->getChildrenCount();
    manager->createOtherCards(0, group(6, {card(7), card(7, 1), card(7, 2)}), true);
    ASSERT_EQ(layer->getChildrenCount(), before + 1);
    engine::Node* shown = layer->getChildren().back();
    EXPECT_EQ(shown->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(shown->getPosition(), Vec2(640, 10 + 180));  // panel 0's y + 180, one row
    EXPECT_EQ(shown->getZOrder(), 4);
    manager->createOtherCards(3, group(6, {card(7, 3)}), false);
    EXPECT_EQ(layer->getChildren()[0]->getZOrder(), 0);
    engine::FrameDriver::advance(2.1);
    EXPECT_EQ(layer->getChildrenCount(), before);
    manager->createOtherCards(-1, group(6, {card(7)}), true);
    EXPECT_EQ(layer->getChildrenCount(), before);
}

// Regression: a unit whose count lies outside 0..64 drew past its 64 card slots.
TEST_F(TableTest, AUnitCountOutsideItsSlotsDrawsNothingAndIsLogged) {
    for (int count : {65, -1, 1000}) {
        _tagUNITE_TYPE bad = group(6, {card(7)});
        bad.count = count;
        enginetest::LogCapture log;
        manager->createThrowCards(2, bad);
        manager->createOtherCards(2, bad, true);
        EXPECT_EQ(manager->getThrownBatch(2), nullptr) << count;
        EXPECT_EQ(log.lines.size(), 2u) << count;
    }
}

TEST_F(TableTest, PlacesShowOnlyForSeatsAndPlacesInRange) {
    manager->OPE_ShowWinPlace(2, 3);
    auto* place = static_cast<engine::Sprite*>(child(GameManager::kPlaceTag + 2));
    ASSERT_NE(place, nullptr);
    EXPECT_TRUE(place->isVisible());
    EXPECT_EQ(place->getDisplayFrameName(), "game_winplace_2.png");
    for (int outside : {0, 6}) {
        manager->OPE_ShowWinPlace(1, outside);
        EXPECT_FALSE(child(GameManager::kPlaceTag + 1)->isVisible()) << outside;
    }
    manager->OPE_ShowWinPlace(5, 1);
    manager->OPE_HideWinPlace();
    for (int seat = 0; seat < 5; ++seat) {
        EXPECT_FALSE(child(GameManager::kPlaceTag + seat)->isVisible()) << seat;
    }
    // The right-hand seats' pictures hang left of their panel, the others right of it.
    EXPECT_EQ(child(GameManager::kPlaceTag + 3)->getAnchorPoint(), Vec2(1, 0));
    EXPECT_EQ(child(GameManager::kPlaceTag + 3)->getPosition(), Vec2(1150, 470));
    EXPECT_EQ(child(GameManager::kPlaceTag + 1)->getPosition(), Vec2(130, 250));
    EXPECT_EQ(child(GameManager::kPlaceTag)->getPosition(), Vec2(130, 10));
}

TEST_F(TableTest, RemainingCountsShowInTheRulesRangeWithTheVoice) {
    EXPECT_EQ(manager->GetCardsNum(1), 41);
    manager->updateOtherCardsCount(1, 41);
    EXPECT_EQ(manager->GetCardsNum(1), -1);  // 0 cards
    build(Variant::BieLiu);                  // shows counts of 1 to 10
    struct Case {
        int seat;
        int thrown;
        bool shown;
    };
    // 41 cards dealt: 10 left show, 11 and 0 do not.
    const Case cases[] = {{1, 31, true}, {2, 30, false}, {3, 41, false}, {4, 40, true}};
    for (const Case& c : cases) {
        manager->updateOtherCards(c.seat, c.thrown);
        auto* label = static_cast<NumberLabel*>(child(GameManager::kRemainTag + c.seat));
        EXPECT_EQ(label->isVisible(), c.shown) << c.seat;
        EXPECT_EQ(child(GameManager::kSmallBackTag + c.seat)->isVisible(), c.shown) << c.seat;
    }
    EXPECT_EQ(layer->voices, (std::vector<int>{1, 4}));
    EXPECT_EQ(static_cast<NumberLabel*>(child(GameManager::kRemainTag + 1))->getDigits(),
              (std::vector<char>{'1', '0'}));
    build(Variant::BieSan);  // shows none
    manager->updateOtherCards(1, 35);
    EXPECT_FALSE(child(GameManager::kRemainTag + 1)->isVisible());
}

TEST_F(TableTest, SortingFollowsTheRuleAndMarksTheSoldierCard) {
    start().soldierCard = card(9, 2);
    show({card(3), card(9, 2), card(15), SK_CARD_HUANGPAI, card(1, 3)});
    // BieSan: the soldier card first, then card 215, the jokers, the twos, the faces.
    EXPECT_EQ(handIds(),
              (std::vector<int>{card(9, 2), SK_CARD_HUANGPAI, card(15), card(1, 3), card(3)}));
    manager->OPE_SortHand();
    auto* soldier = static_cast<CMyCard*>(manager->getHand()[0]);
    EXPECT_TRUE(soldier->isBaoMode());
    EXPECT_FALSE(static_cast<CMyCard*>(manager->getHand()[4])->isBaoMode());
    EXPECT_TRUE(manager->IsMyHasHuangPai());
    EXPECT_TRUE(manager->IsMyHasBaoPai());
    manager->OPE_UnShowHuangPaiCard();
    EXPECT_FALSE(static_cast<CMyCard*>(manager->getHand()[1])->isHuangPaiShown());
    // A three with a pair is shown triple first, by suit; other units in hand order.
    int out[SK_HAND_SLOTS];
    _tagUNITE_TYPE full = group(6, {card(6), card(9, 3), card(6, 3), card(9, 2), card(6, 2)});
    full.type = UNITE_TYPE_THREE_COUPLE;
    ASSERT_EQ(manager->sortThrowCards(full, out), 5);
    EXPECT_EQ(std::vector<int>(out, out + 5),
              (std::vector<int>{card(6, 3), card(6, 2), card(6), card(9, 3), card(9, 2)}));
}

}  // namespace
