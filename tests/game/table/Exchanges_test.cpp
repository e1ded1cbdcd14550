/*
 * Runs the card exchanges between chairs (buy three, meng gong, ke gong) and the flight of the
 * huang pai card through the table manager. An exchange has two stages that take the same record:
 * a create call lays the cards out in a batch at a seat, then the Buy or Deal call moves cards in
 * the hand and the counts, starts the flights and posts a notice. The tests also feed in records
 * that are null, unflagged or out of range, since the notice must still come and bad entries must
 * leave no cards.
 */
#include <functional>
#include <map>
#include <string>

#include "game/framework/SpriteCard.h"
#include "platform/engine/SpriteBatchNode.h"
#include "tests/game/table/TableTest.h"

namespace {

using engine::Vec2;
using tabletest::card;
using tabletest::TableTest;

// Counts the exchange notices posted while it lives.
struct Notices {
    Notices() {
        for (const char* name : {"Buy3Over", "MengGongOver", "KeGongOver"}) {
            // The name is captured by value, a pointer to a literal, so it outlives the loop. A
            // notice that never comes has no entry in the map, which matters where whole maps are
            // compared.
            engine::NotificationCenter::shared().addObserver(
                this, name, [this, name](engine::Ref*) { ++posted[name]; });
        }
    }
    ~Notices() { engine::NotificationCenter::shared().removeAllObservers(this); }
    std::map<std::string, int> posted;
};

std::vector<int> batchIds(engine::SpriteBatchNode* batch) {
    std::vector<int> ids;
    for (engine::Node* child : batch->getChildren()) {
        // The cast is unchecked: pass only batches whose children are all SpriteCards.
        ids.push_back(static_cast<SpriteCard*>(child)->getId());
    }
    return ids;
}

_tagJinGong noTribute() {
    _tagJinGong records{};
    for (_tagJINGONG_ENTRY& entry : records.entries) {
        // Zero is a real chair and a real card, so a zeroed record would name both; -1 marks a
        // slot as empty. The flags stay 0 until a test sets one.
        std::fill(entry.receivers, entry.receivers + SK_TRIBUTE_SLOTS, -1);
        std::fill(entry.cards, entry.cards + SK_TRIBUTE_SLOTS, -1);
    }
    return records;
}

TEST_F(TableTest, BuyThreeLaysOutTheGivenCardsAndFliesThemToTheOtherSide) {
    show({card(2, 3), card(1, 0), card(9, 1)});
    _tagBuy3 records{};
    // The words are flag, buyer, seller, the three sold and the two paid back. The three is laid
    // out at the seller's seat and the two at the buyer's.
    records.entries[0] = {1, 0, 3, card(2, 1), card(1, 0)};  // the user buys chair 3's three
    records.entries[1] = {1, 1, 4, card(2, 2), -1};          // chair 1 has no two to give
    manager->createAllBuyCards(&records);
    EXPECT_EQ(batchIds(manager->getBuy3Batch(0)), (std::vector<int>{card(1, 0)}));
    EXPECT_EQ(batchIds(manager->getBuy3Batch(3)), (std::vector<int>{card(2, 1)}));
    EXPECT_EQ(batchIds(manager->getBuy3Batch(4)), (std::vector<int>{card(2, 2)}));
    EXPECT_EQ(manager->getBuy3Batch(1), nullptr);  // word 4 = -1: nothing at the buyer
    EXPECT_EQ(child(GameManager::kBuy3Tag + 3), manager->getBuy3Batch(3));
    // Seat 0 stands 210 above its panel, centred; seat 3 hangs left of its panel.
    EXPECT_EQ(manager->getBuy3Batch(0)->getPosition(), Vec2(640, 220));
    EXPECT_EQ(manager->getBuy3Batch(3)->getPosition(), Vec2(1090, 470 + 110));

    Notices notices;
    manager->BuyCard3(&records);
    // The notice is posted within the call, before the flights end, so a listener cannot take it
    // to mean that the cards have landed.
    EXPECT_EQ(notices.posted["Buy3Over"], 1);
    // The hand gave its two and took the three; the flights run, then hide their cards.
    EXPECT_EQ(handIds(), (std::vector<int>{card(9, 1), card(2, 3), card(2, 1)}));
    engine::Node* three = manager->getBuy3Batch(3)->getChildren()[0];
    EXPECT_GT(three->numberOfRunningActions(), 0u);
    // Long enough for the flight to finish. A card's position is relative to its batch, so it ends
    // at (0 + 600 - 1010, 55 + 220 - 470) = (-410, -195).
    engine::FrameDriver::advance(4.5);
    EXPECT_FALSE(three->isVisible());
    // Seller's batch start (1090 - 80, 470) to the user's target (640 - 40, 220).
    EXPECT_EQ(three->getPosition(), Vec2(0, 55) + Vec2(600, 220) - Vec2(1010, 470));
}

TEST_F(TableTest, KeGongLeavesOutPairsWithoutAChairOrACard) {
    _tagJinGong records = noTribute();
    _tagJINGONG_ENTRY& giver = records.entries[2];
    giver.flag = 1;
    giver.receivers[0] = 0, giver.cards[0] = card(1, 3);
    giver.receivers[1] = 5, giver.cards[1] = card(1, 2);  // no such chair
    giver.receivers[2] = 1, giver.cards[2] = 216;         // no such card
    giver.receivers[3] = 4, giver.cards[3] = card(1, 1);
    manager->createKeGongCards(&records);
    engine::SpriteBatchNode* batch = manager->getKeGongBatch(2);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batchIds(batch), (std::vector<int>{card(1, 3), card(1, 1)}));
    EXPECT_EQ(batch->getChildren()[1]->getPosition(), Vec2(29 * 3, 55));  // its slot kept
    // The width follows the two cards laid out, 29 x (2 - 1) + 80 = 109, and not the four slots.
    EXPECT_EQ(batch->getContentSize(), engine::Size(29 + 80, 110));

    Notices notices;
    manager->DealKeGong(&records);
    EXPECT_EQ(notices.posted["KeGongOver"], 1);
    EXPECT_EQ(handIds(), (std::vector<int>{card(1, 3)}));  // the user received pair 0
    for (engine::Node* flying : batch->getChildren()) {
        EXPECT_GT(flying->numberOfRunningActions(), 0u);
    }
}

TEST_F(TableTest, EveryExchangePostsOnceEvenWithNothingFlagged) {
    Notices notices;
    _tagBuy3 none{};
    _tagJinGong tribute = noTribute();
    manager->BuyCard3(&none);
    manager->DealMengGong(&tribute);
    manager->DealKeGong(&tribute);
    manager->DealMengGong(nullptr);
    manager->DealKeGong(nullptr);
    // Two each for the tributes: one for the unflagged record and one for null.
    EXPECT_EQ(notices.posted, (std::map<std::string, int>{
                                  {"Buy3Over", 1}, {"MengGongOver", 2}, {"KeGongOver", 2}}));
}

// Regression: given no record the buy three posted nothing, and a scene waiting for
// "Buy3Over" waited for ever.
TEST_F(TableTest, BuyThreeWithoutARecordPostsAtOnce) {
    Notices notices;
    manager->BuyCard3(nullptr);
    EXPECT_EQ(notices.posted["Buy3Over"], 1);
}

// Regression: exchange chairs from the peer indexed the seat batches unchecked.
TEST_F(TableTest, ExchangeChairsAndCardsOutsideTheirRangeAreLeftOut) {
    _tagBuy3 records{};
    // One bad chair drops the whole entry, including its good side: nothing appears at seat 3
    // here, nor at seat 1 for the next entry. Each entry logs one line.
    records.entries[0] = {1, 7, 3, card(2, 1), card(1)};
    records.entries[1] = {1, 1, -2, card(2, 1), card(1)};
    {
        enginetest::LogCapture log;
        manager->createAllBuyCards(&records);
        EXPECT_EQ(log.lines.size(), 2u);
    }
    for (int seat = 0; seat < 5; ++seat) EXPECT_EQ(manager->getBuy3Batch(seat), nullptr);
    manager->BuyCard3(&records);
    _tagJinGong tribute = noTribute();
    tribute.entries[1].flag = 1;
    tribute.entries[1].receivers[0] = 9;
    tribute.entries[1].cards[0] = 300;
    manager->createMengGongCards(&tribute);
    manager->DealMengGong(&tribute);
    EXPECT_EQ(manager->getMengGongBatch(1), nullptr);
    // Chairs just past either end, 5 and -1; the calls only have to return.
    manager->ClearBuy3BatchByChairNo(5);
    manager->OPE_ShowKeGongBatchByChairNo(-1, true);
    // The earlier capture ended with its block, so this one holds just the two lines for the null
    // records.
    enginetest::LogCapture log;
    manager->createAllBuyCards(nullptr);
    manager->createKeGongCards(nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"No BuyCards3Info,return!",
                                                   "No JingGongCardsInfo,return!"}));
}

// Regression: the seats' counts stayed where the deal left them when a buyer paid nothing back
// or a tribute moved cards, so the table showed other chairs one card off for the whole hand.
TEST_F(TableTest, RegressionEverySeatCountsTheCardsAnExchangeMovedOneWay) {
    struct Case {
        const char* exchange;
        std::function<void(GameManager*)> run;
        // The expected change in each chair's count, not the count itself, so the cases do not
        // depend on how many cards a chair starts with.
        std::vector<int> change;  // by chair
    };
    auto tribute = [](int giver, std::vector<std::pair<int, int>> pairs) {
        _tagJinGong records = noTribute();
        records.entries[giver].flag = 1;
        // Pair j fills slot j without a bounds check, so pass at most SK_TRIBUTE_SLOTS pairs.
        for (size_t j = 0; j < pairs.size(); ++j) {
            records.entries[giver].receivers[j] = pairs[j].first;
            records.entries[giver].cards[j] = pairs[j].second;
        }
        return records;
    };
    const Case cases[] = {
        {"buy three paid back with a two",
         [](GameManager* m) {
             _tagBuy3 records{};
             records.entries[3] = {1, 3, 4, card(2, 1), card(1, 0)};
             m->BuyCard3(&records);
         },
         {0, 0, 0, 0, 0}},
        {"buy three with nothing paid back",
         [](GameManager* m) {
             _tagBuy3 records{};
             records.entries[0] = {1, 0, 2, card(2, 1), -1};
             // Chair 4 buys from chair 1, the user's chair in this test, so the user's count must
             // drop as any other seller's does.
             records.entries[4] = {1, 4, 1, card(2, 2), -1};  // the user sells
             m->BuyCard3(&records);
         },
         {+1, -1, -1, 0, +1}},
        {"men gong",
         [tribute](GameManager* m) {
             const _tagJinGong records = tribute(4, {{1, card(1, 3)}});
             m->DealMengGong(&records);
         },
         {0, +1, 0, 0, -1}},
        {"ke gong, two cards to two chairs and one to nobody",
         [tribute](GameManager* m) {
             const _tagJinGong records =
                 tribute(3, {{0, card(1, 1)}, {2, card(1, 2)}, {5, card(1, 3)}});
             m->DealKeGong(&records);
         },
         {+1, 0, +1, -2, 0}},
    };
    for (const Case& c : cases) {
        // A fresh table for each case keeps one exchange's changes out of the next. The user's
        // chair 1 lands on seat (1 + 4) % 5 = 0.
        build(tabletest::Variant::BieSan, 1);  // chair c at seat (c + 4) % 5
        show({card(2, 2), card(9, 1)});
        // Counts are kept by seat while the records name chairs; with this build the two differ,
        // so mixing them up would show.
        auto count = [this](int chair) { return manager->getRemaining(manager->seatOf(chair)); };
        int before[5];
        for (int chair = 0; chair < 5; ++chair) before[chair] = count(chair);
        c.run(manager);
        for (int chair = 0; chair < 5; ++chair) {
            EXPECT_EQ(count(chair) - before[chair], c.change[chair])
                << c.exchange << ": chair " << chair;
        }
    }
}

TEST_F(TableTest, TheHuangPaiCardFliesBetweenTwoSeatsAndGoes) {
    Vec2 points[6];
    // Points 0 to 4 belong to the seats and 5 lies above the centre. The 60 moves the side seats'
    // points inwards, to x 190 and 1090, and the 28 lowers each seat's point.
    manager->GetKingCardMoviePosition(points, 60, 28);
    EXPECT_EQ(points[0], Vec2(640, 10 + 210 - 28));
    EXPECT_EQ(points[1], Vec2(10 + 120 + 60, 250 + 60 - 28));
    EXPECT_EQ(points[4], Vec2(1150 - 60, 250 + 60 - 28));
    EXPECT_EQ(points[5], Vec2(640, 360 + 100));
    size_t before = layer->getChildrenCount();
    manager->AddKingCardMovie(1, 0);
    ASSERT_EQ(layer->getChildrenCount(), before + 1);
    engine::Node* king = layer->getChildren().back();
    EXPECT_EQ(king->getZOrder(), 203);
    engine::FrameDriver::advance(1.2);
    EXPECT_EQ(layer->getChildrenCount(), before);
    // 6 is one past the last of the six points, so no card is added.
    manager->AddKingCardMovie(0, 6);
    EXPECT_EQ(layer->getChildrenCount(), before);
}

}  // namespace
