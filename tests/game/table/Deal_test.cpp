/*
 * Exercises the table manager's deal, its rejoin from the table state and its check of the user's
 * hand. A deal runs in steps: setUserCards comes first, beginDeal starts it, then dealCards is
 * called until it returns true, with frames run in between so that the cards can arrive and the
 * notice can go out. The rejoin and check tests fill in the shared state or a record, make one
 * call, and compare the hand and the seats' counts.
 */
#include "platform/engine/SpriteBatchNode.h"
#include "tests/game/table/TableTest.h"

namespace {

using tabletest::card;
using tabletest::group;
using tabletest::TableTest;
using tabletest::Variant;

// The handler holds this object's address, so the destructor must remove it before the object
// goes; a copy would not be registered.
struct DealDone {
    DealDone() {
        engine::NotificationCenter::shared().addObserver(this, "DealDone",
                                                         [this](engine::Ref*) { ++posted; });
    }
    ~DealDone() { engine::NotificationCenter::shared().removeAllObservers(this); }
    int posted = 0;
};

std::vector<int> dealt41() {
    std::vector<int> ids;
    // 53 is prime, so the ids stay distinct unless SK_MAX_CARDS is a multiple of it: 11, 64, 117
    // and so on.
    for (int i = 0; i < 41; ++i) ids.push_back((i * 53 + 11) % SK_MAX_CARDS);
    return ids;
}

TEST_F(TableTest, TheDealHandsOutEveryCardFromTheFirstCatchSeatAndPostsOnce) {
    build(Variant::BieSan, 3);  // the first catch, chair 0, sits at seat 2
    std::vector<int> ids = dealt41();
    std::vector<int> withGaps = ids;
    // The second insert shifts the first, so the gaps end up at entries 0 and 6 of 43: one before
    // any card, one between cards.
    withGaps.insert(withGaps.begin() + 5, -1);
    withGaps.insert(withGaps.begin(), -1);
    manager->setUserCards(withGaps.data(), static_cast<int>(withGaps.size()));
    DealDone done;
    manager->beginDeal(0);
    for (int seat = 0; seat < 5; ++seat) EXPECT_EQ(manager->getRemaining(seat), 41);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(manager->dealCards(0));
    frames(2);
    EXPECT_TRUE(manager->getHand().empty());  // seats 2, 3 and 4 first
    EXPECT_FALSE(manager->dealCards(0));
    frames(2);
    EXPECT_EQ(handIds(), (std::vector<int>{ids[0]}));  // the fourth card is the user's
    int steps = 4;
    // Four calls are already made, and the call that returns true is not counted in the loop,
    // hence steps + 1 = 5 seats x 41 cards = 205.
    while (!manager->dealCards(0)) {
        ++steps;
        frames(1);
    }
    EXPECT_EQ(steps + 1, 205);
    EXPECT_EQ(done.posted, 0);
    frames(3);
    EXPECT_EQ(done.posted, 1);
    EXPECT_TRUE(manager->dealCards(0));
    frames(3);
    EXPECT_EQ(done.posted, 1);
    std::vector<int> sorted(41);
    rules->SortCardByValue(ids.data(), sorted.data(), 41, -1);
    EXPECT_EQ(handIds(), sorted);  // the -1 entries were skipped, the cards kept in order
    for (CCard* c : manager->getHand()) EXPECT_TRUE(c->isVisible());
}

TEST_F(TableTest, AtMostSixtyFourDealtIdsJoinTheHand) {
    std::vector<int> many;
    for (int i = 0; i < 100; ++i) many.push_back(i);
    manager->setUserCards(many.data(), 100);
    manager->beginDeal(0);
    while (!manager->dealCards(0)) frames(1);
    frames(3);
    EXPECT_EQ(manager->getHand().size(), 41u);  // one card a lap of 41
    manager->reset();
    // The same id 64 times over: repeated ids each take a place, so the second batch meets a full
    // hand.
    std::vector<int> ids(64, card(5));
    manager->OPE_AddCardByID(ids.data(), 64);
    manager->OPE_AddCardByID(ids.data(), 64);
    EXPECT_EQ(manager->getHand().size(), 64u);
}

TEST_F(TableTest, ARejoinWithoutAGameChangesNothingButTheHintCards) {
    show({card(5), card(5, 1), card(7)});
    manager->selectAICardsEx({manager->getHand()[0]});
    // GameRun was not called, so this card must stay out of the hand although chair 0 holds it.
    pub().cards[0] = {card(9), 0, 0, 0, SK_CARD_IN_HAND, 0, 0, 0};
    manager->opeGameDXXW(0);
    EXPECT_EQ(handIds(), (std::vector<int>{card(7), card(5, 1), card(5)}));
    EXPECT_TRUE(manager->getHintCards().empty());
    EXPECT_EQ(manager->getRemaining(1), 41);
}

TEST_F(TableTest, ARejoinRebuildsTheHandAndTheSeatsCountsFromTheTableImage) {
    app()->GameRun();
    start().status = SK_TABLE_PLAY;
    stand(2, group(9, {card(10), card(10, 1)}));
    SkCardEntry* cards = pub().cards;
    cards[0] = {card(8), 0, 0, 0, SK_CARD_IN_HAND, 0, 0, 0};
    cards[1] = {card(9), 0, 0, 0, SK_CARD_IN_HAND, 0, 0, 0};
    cards[2] = {card(4), 0, 0, 0, SK_CARD_IN_HAND, 1, 0, 0};
    cards[3] = {card(6), 0, 0, 0, SK_CARD_IN_HAND, 7, 0, 0};  // a holder beyond the chairs
    cards[4] = {card(2), 0, 0, 0, SK_CARD_GONE, 0, 0, 0};     // BieSan's kept three
    cards[5] = {card(2, 1), 0, 0, 0, SK_CARD_GONE, 0, 0, 0};
    cards[6] = {card(2, 2), 0, 0, 0, SK_CARD_GONE, 1, 0, 0};
    // With this word set the user's two gone threes count as held: 2 + 2 = 4 cards. Chair 1's gone
    // three stays out, leaving it 1.
    reinterpret_cast<int*>(app()->GetTableInfo())[2008] = 1;  // the user's kept-card word
    manager->opeGameDXXW(2);
    EXPECT_EQ(handIds(), (std::vector<int>{card(9), card(8), card(2, 1), card(2)}));
    EXPECT_EQ(manager->getRemaining(0), 4);
    EXPECT_EQ(manager->getRemaining(1), 1);
    for (int seat = 2; seat < 5; ++seat) EXPECT_EQ(manager->getRemaining(seat), 0) << seat;
    ASSERT_NE(manager->getThrownBatch(2), nullptr);
    EXPECT_EQ(manager->getThrownBatch(2)->getChildrenCount(), 2u);
}

TEST_F(TableTest, AHandCheckTakesTheUsersCardsAndCountsNoSeatForStrangers) {
    show({card(13)});
    auto record = std::make_unique<_tagCHECK_CARD>();
    // Zeroed entries would read as card 0 held by chair 0, the user, so the unused ones need -1.
    for (_tagCHECK_CARD_ENTRY& entry : record->entries) entry = {-1, 0, 0};
    record->entries[0] = {card(5), 0, 0};
    record->entries[1] = {card(6), 0, 3};
    record->entries[2] = {card(7), 0, 12};
    // An empty entry in the middle must not end the scan: the card after it still reaches the
    // hand.
    record->entries[3] = {-1, 0, 0};
    record->entries[4] = {card(12, 3), 0, 0};
    manager->CheckSelfCards(record.get());
    EXPECT_EQ(handIds(), (std::vector<int>{card(12, 3), card(5)}));
    EXPECT_EQ(manager->getRemaining(3), 41);  // the counts stay
    manager->CheckSelfCards(nullptr);
    EXPECT_EQ(manager->getHand().size(), 2u);
}

}  // namespace
