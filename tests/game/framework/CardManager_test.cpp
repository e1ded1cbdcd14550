/*
 * Checks how the card manager orders a hand, lays it out, reacts to fingers and deals. The sorting
 * tests call static functions on plain id arrays, while the others run a manager on a layer and
 * read the cards back from its hand. Moves are animated, so those tests step frames before they
 * rely on a position. Many cases pass counts and ids that do not fit the hand, to show that they
 * are bounded before use. A last group rejoins a running game through a subclass that records
 * redraws instead of drawing.
 */
#include "common/ui/NumberLabel.h"
#include "game/framework/MyGameWinApp.h"
#include "platform/engine/Action.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/SpriteBatchNode.h"
#include "platform/engine/TouchDispatcher.h"
#include "tests/game/framework/FrameworkTest.h"
#include "tests/platform/engine/Fingers.h"

namespace {

using engine::Vec2;
using frameworktest::card;
using frameworktest::FrameworkTest;
using frameworktest::unit;

constexpr int S = 3, H = 2, C = 1, D = 0;  // suits
// A card's position is its centre, so the row lies half the height of 173 above a margin of 5, at
// 91.5.
constexpr float kRowY = 5 + 173 / 2.0f;    // the hand row on a 1280 x 720 screen

// The output is as long as the input, so each id the sort leaves out shows up as a -1 at the end.
std::vector<int> sorted(std::vector<int> ids) {
    std::vector<int> out(ids.size());
    CCardManager::sortCardByValue(ids.data(), out.data(), static_cast<int>(ids.size()));
    return out;
}

TEST(CardSortTest, TheHandOrderRunsFromTheBigJokersDownToTheThrees) {
    struct Case {
        const char* what;
        std::vector<int> in;
        std::vector<int> out;
    };
    // The first number is a rank, not the printed face: 1 is the two, 2 the three, 13 the ace, and
    // 14 and 15 the jokers. The third is the pack. Each face has one slot for each of four packs,
    // 4 x 54 = 216 ids in all, which is why a fifth copy finds no room.
    const Case cases[] = {
        {"jokers, twos, aces down to threes",
         {card(2, D), card(14), card(1, C), card(13, H), card(15), card(7, S)},
         {card(15), card(14), card(1, C), card(13, H), card(7, S), card(2, D)}},
        {"within a rank spades, hearts, clubs, diamonds",
         {card(9, D), card(9, C), card(9, S), card(9, H)},
         {card(9, S), card(9, H), card(9, C), card(9, D)}},
        {"within a suit pack order; two big jokers of different packs keep a slot each",
         {card(15, 0, 3), card(5, H, 2), card(15, 0, 1), card(5, H, 0)},
         {card(15, 0, 1), card(15, 0, 3), card(5, H, 0), card(5, H, 2)}},
        {"empty slots and ids outside 0..215 are left out",
         {-1, card(4, S), 216, -7, card(6, D)},
         {card(6, D), card(4, S), -1, -1, -1}},
        {"a repeated id takes a free slot beside its first copy",
         {card(8, C, 1), card(8, C, 1), card(8, C, 1)},
         {card(8, C, 1), card(8, C, 1), card(8, C, 1)}},
        {"five copies of one id: the fifth finds no slot left and is dropped",
         {card(3, S), card(3, S), card(3, S), card(3, S), card(3, S)},
         {card(3, S), card(3, S), card(3, S), card(3, S), -1}},
    };
    for (const Case& c : cases) EXPECT_EQ(sorted(c.in), c.out) << c.what;
}

TEST(CardSortTest, AThreeWithAPairIsShownTripleFirstAndOtherFivesAreLeftAlone) {
    std::vector<int> full = {card(6, D), card(9, S), card(6, S), card(9, H), card(6, H)};
    // The array is sorted in place: the three sixes come before the pair of nines although nine
    // ranks higher, and suits keep their hand order within each group.
    ASSERT_TRUE(CCardManager::sortCardByNum(full.data(), 5));
    EXPECT_EQ(full, (std::vector<int>{card(6, S), card(6, H), card(6, D), card(9, S), card(9, H)}));

    // Four of a kind with a single, five different ranks, and two pairs with an empty slot: none
    // is a triple with a pair, so the call returns false and must not touch the array.
    for (std::vector<int> notFull :
         {std::vector<int>{card(6, D), card(6, S), card(6, H), card(6, C), card(9, H)},
          std::vector<int>{card(2), card(3), card(4), card(5), card(6)},
          std::vector<int>{card(6, D), card(6, S), card(9, H), card(9, S), -1}}) {
        std::vector<int> before = notFull;
        EXPECT_FALSE(CCardManager::sortCardByNum(notFull.data(), 5));
        EXPECT_EQ(notFull, before);
    }
}

TEST(CardSortTest, ThrownUnitsAreShownInTheirOrder) {
    int out[SK_HAND_SLOTS];
    // A straight A 2 3 4 5 (with the two): the sort puts the two first, the show puts it last.
    _tagUNITE_TYPE straight = unit(UNITE_TYPE_ABT_SINGLE, 0,
                                   {card(2, S), card(1, H), card(4, D), card(13, C), card(3, H)});
    ASSERT_EQ(CCardManager::sortThrowCards(straight, out), 5);
    // By rank alone the order would be 1, 13, 4, 3, 2; the leading two moves to the end so that
    // the straight reads A 5 4 3 2. The sixth slot is read as well, to see that unused slots are
    // filled with -1.
    EXPECT_EQ(std::vector<int>(out, out + 6),
              (std::vector<int>{card(13, C), card(4, D), card(3, H), card(2, S), card(1, H), -1}));

    _tagUNITE_TYPE full = unit(UNITE_TYPE_THREE_COUPLE, 0,
                               {card(12, D), card(5, S), card(12, S), card(5, H), card(12, H)});
    ASSERT_EQ(CCardManager::sortThrowCards(full, out), 5);
    EXPECT_EQ(std::vector<int>(out, out + 5),
              (std::vector<int>{card(12, S), card(12, H), card(12, D), card(5, S), card(5, H)}));

    // A count from a peer is bounded before it indexes the cards.
    _tagUNITE_TYPE hostile = unit(UNITE_TYPE_COUPLE, 0, {card(3), card(3, S)});
    hostile.count = 100000;
    // The result is the number of real cards found, not the count that was claimed.
    EXPECT_EQ(CCardManager::sortThrowCards(hostile, out), 2);
    hostile.count = -5;
    EXPECT_EQ(CCardManager::sortThrowCards(hostile, out), 0);
    // A negative count is taken as none, and the output is still cleared: the card from the call
    // before is gone.
    EXPECT_EQ(out[0], -1);
}

class CardManagerTest : public FrameworkTest {
protected:
    // Gives where the card is now, which during a move is not yet where it will come to rest.
    Vec2 cardAt(int i) const { return manager->getHand()[static_cast<size_t>(i)]->getPosition(); }
    // Press, move and lift share touch id 1, so the dispatcher sees them as one finger. A press
    // has to come first.
    static void press(Vec2 at) { engine::TouchDispatcher::shared().touchBegan(1, at); }
    static void move(Vec2 at) { engine::TouchDispatcher::shared().touchMoved(1, at); }
    static void lift(Vec2 at) { engine::TouchDispatcher::shared().touchEnded(1, at); }
    std::vector<bool> masks() const {
        std::vector<bool> shown;
        for (CCard* c : manager->getHand()) shown.push_back(c->isMaskShown());
        return shown;
    }
    // Five cards, 3 to 7 of spades: shown left to right 7 6 5 4 3.
    void showFive() { show({card(3, S), card(4, S), card(5, S), card(6, S), card(7, S)}); }
};

// Eleven cards are the first to be squeezed: 11 x 119 = 1309 is wider than 1266, so the interval
// becomes (1280 - 142) / 10 = 113.8. Ten take 1190, fit, and start at (1280 - 1190) / 2 = 45.
TEST_F(CardManagerTest, TheIntervalSqueezesALongRowAndCentresAShortOne) {
    struct Case {
        int n;
        float start, interval;
    };
    // 41 cards do not fit 119 points apart in 1280 - 14: (1280 - 142) / 40 from the margin.
    // 5 cards do: 5 x 119 = 595 wide, centred.
    for (Case c : {Case{41, 7, 28.45f}, Case{11, 7, 113.8f}, Case{10, 45, 119},
                   Case{5, 342.5f, 119}, Case{1, 580.5f, 119}}) {
        float start = 0, interval = 0;
        manager->computeCardinterval(c.n, start, interval);
        EXPECT_FLOAT_EQ(start, c.start) << c.n;
        EXPECT_FLOAT_EQ(interval, c.interval) << c.n;
    }
}

TEST_F(CardManagerTest, ShowSelfCardsLaysTheSortedHandOutInTheBatch) {
    show({card(5, D), -1, card(15), card(1, S)});
    EXPECT_EQ(handIds(), (std::vector<int>{card(15), card(1, S), card(5, D)}));
    engine::Node* batch = layer->getChildByTag(CCardManager::kHandBatchTag);
    ASSERT_NE(batch, nullptr);
    float start = 0, interval = 0;
    // The layout is for the three real cards, not the four slots passed in: 3 x 119 = 357 wide,
    // starting at 461.5, with the first centre 64 further right.
    manager->computeCardinterval(3, start, interval);
    for (int i = 0; i < 3; ++i) {
        CCard* c = manager->getHand()[static_cast<size_t>(i)];
        EXPECT_EQ(c->getParent(), batch);
        EXPECT_EQ(c->getZOrder(), 2 * 216);
        EXPECT_EQ(c->getPosition(), Vec2(start + i * interval + 64, kRowY)) << i;
        // The origin is the card's place in the row when not raised, so for an unselected card it
        // equals the position.
        EXPECT_EQ(c->getOrigin(), c->getPosition());
        EXPECT_FALSE(c->isSelected());
    }
    int ids[64];
    ASSERT_EQ(manager->RUL_GetInHandCards(ids), 3);
    EXPECT_EQ(frameworktest::idsOf(manager->getArrayByIDs(ids, 3)), handIds());
}

TEST_F(CardManagerTest, LayoutAndSelectionMovesCarryTheirTagsAndTimes) {
    showFive();
    CCard* raised = manager->getHand()[1];
    manager->selectCards({raised});
    EXPECT_NE(raised->getActionByTag(CCardManager::kSelectionMoveTag), nullptr);
    frames(3);  // 0.05 s of 0.1 s: half way up
    EXPECT_NEAR(raised->getPositionY(), kRowY + 7.5f, 0.5f);
    // Seven frames make about 0.117 s, past the 0.1 s of the move, so the card has reached its
    // full 15 points.
    frames(4);
    EXPECT_FLOAT_EQ(raised->getPositionY(), kRowY + 15);
    EXPECT_EQ(raisedIds(), (std::vector<int>{card(6, S)}));

    int gone[] = {card(7, S), card(3, S)};
    // Taking cards out does not close the gap; the adjust call after it starts the moves to the
    // new places, so the two belong in this order.
    manager->removeThrowCards(gone, 2);
    manager->adjustPostionAfterThrow();
    EXPECT_EQ(handIds(), (std::vector<int>{card(6, S), card(5, S), card(4, S)}));
    EXPECT_NE(raised->getActionByTag(CCardManager::kLayoutMoveTag), nullptr);
    frames(13);  // 0.2 s
    float start = 0, interval = 0;
    manager->computeCardinterval(3, start, interval);
    EXPECT_EQ(raised->getPosition(), Vec2(start + 64, kRowY + 15));  // moved along, still raised
    // The origin stays at row height while the card stands 15 points higher.
    EXPECT_EQ(raised->getOrigin(), Vec2(start + 64, kRowY));
}

TEST_F(CardManagerTest, TapsAndDragsRaiseAndDropCards) {
    showFive();
    Vec2 third = cardAt(2);
    enginetest::Fingers::tap(third);
    EXPECT_EQ(raisedIds(), (std::vector<int>{card(5, S)}));
    // Lets the 0.1 s move finish, so that the next tap reads the card's final place.
    frames(7);
    enginetest::Fingers::tap(cardAt(2));  // the raised card's new place
    EXPECT_EQ(raisedIds(), (std::vector<int>{}));
    frames(7);

    // A drag masks the cards it passes and toggles them when it lifts.
    press(cardAt(0));
    move(cardAt(3));
    EXPECT_EQ(masks(), (std::vector<bool>{true, true, true, true, false}));
    lift(cardAt(3));
    EXPECT_EQ(masks(), (std::vector<bool>(5, false)));
    EXPECT_EQ(raisedIds(), (std::vector<int>{card(7, S), card(6, S), card(5, S), card(4, S)}));
    frames(7);

    // Right of the row but in its band: the drag ends at the last card.
    press(cardAt(2));
    lift(Vec2(1250, kRowY + 40));
    // The drag covers the third to the fifth card and toggles each: 5 and 4 were raised and drop,
    // 3 rises, and 7 and 6 are not touched. The row ends at 342.5 + 4 x 119 + 128 = 946.5, well
    // left of the lift at 1250.
    EXPECT_EQ(raisedIds(), (std::vector<int>{card(7, S), card(6, S), card(3, S)}));
    frames(7);
}

TEST_F(CardManagerTest, ATouchEndingOutsideEveryCardAndTheBandDropsAll) {
    showFive();
    manager->selectCards({manager->getHand()[0], manager->getHand()[4]});
    frames(7);
    struct Case {
        const char* what;
        Vec2 from, to;
    };
    for (Case c :
         {Case{"from a card to the table", cardAt(1), Vec2(640, 500)},
          Case{"from outside the cards into the band", Vec2(30, kRowY), Vec2(1250, kRowY)}}) {
        // Selected afresh for each case, because the case before dropped every card.
        manager->selectCards({manager->getHand()[0], manager->getHand()[4]});
        // In the second case the press at 30 is left of the first card, which begins at 342.5. A
        // lift in the band counts as the end of a drag only if the press hit a card, so here it
        // drops all.
        press(c.from);
        lift(c.to);
        EXPECT_EQ(raisedIds(), (std::vector<int>{})) << c.what;
    }
}

TEST_F(CardManagerTest, CountsOfOtherChairsAndThrownBatches) {
    NumberLabel* right =
        static_cast<NumberLabel*>(layer->getChildByTag(CCardManager::kRightCountTag));
    NumberLabel* left =
        static_cast<NumberLabel*>(layer->getChildByTag(CCardManager::kLeftCountTag));
    // The second number is taken from the 41 cards of a full hand: 40 leaves 1, and 42 gives -1,
    // which is kept as the remaining count but not shown.
    manager->updateOtherCards(1, 40);
    EXPECT_TRUE(left->isVisible());
    EXPECT_EQ(left->getDigits(), (std::vector<char>{'1'}));
    manager->updateOtherCards(2, 42);  // below zero: hidden
    EXPECT_EQ(manager->getRemaining(2), -1);
    EXPECT_FALSE(right->isVisible());

    manager->clearThrowCards(-1);  // none yet: nothing happens
    engine::SpriteBatchNode* thrown = engine::SpriteBatchNode::create(CCardManager::kCardTexture);
    layer->addChild(thrown);
    manager->setThrownBatch(3, thrown);
    // Here -1 stands for all chairs, so the batch set for chair 3 is taken off the layer and
    // forgotten.
    manager->clearThrowCards(-1);
    EXPECT_EQ(manager->getThrownBatch(3), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 5u);  // the hand batch, two backs, two labels
}

TEST_F(CardManagerTest, RemovingThrownCardsIsBoundedByTheHand) {
    showFive();
    // A thrown unit from a peer: a count past the 64 slots is taken as 64, a repeated id takes
    // one card only.
    std::vector<int> thrown(SK_HAND_SLOTS, card(5, S));
    // 63 slots name the same card and one names another, so exactly two of the five cards in the
    // hand go.
    thrown[1] = card(3, S);
    manager->removeThrowCards(thrown.data(), 100000);
    EXPECT_EQ(handIds(), (std::vector<int>{card(7, S), card(6, S), card(4, S)}));
    // A negative count removes nothing, so the three cards stay.
    manager->removeThrowCards(thrown.data(), -3);
    EXPECT_EQ(handIds().size(), 3u);
    // A start record's hand: never more than its 64 slots are read.
    std::vector<int> start(SK_HAND_SLOTS, -1);
    start[0] = card(9, H);
    manager->showSelfCards(start.data(), 1 << 30);
    EXPECT_EQ(handIds(), (std::vector<int>{card(9, H)}));
    manager->setUserCards(start.data(), 1 << 30);
    manager->dealDone(start.data(), 1 << 30);
    EXPECT_EQ(handIds(), (std::vector<int>{card(9, H)}));
}

TEST_F(CardManagerTest, TheBaseDealFliesTheDeckAndPostsDealDoneWhenTheLastCardArrives) {
    CCardManager* small = new CCardManager(layer, 64, 6, 3, 1, 0, 128, 173, 80, 110, 29, 2);
    // Clears the nodes of the fixture's own manager, so lookups by tag cannot find them in place
    // of the new ones.
    layer->removeAllChildren();
    small->init();
    small->createCards();
    std::vector<int> mine = {card(9, H), card(4, C)};
    small->setUserCards(mine.data(), 2);
    int done = 0;
    engine::NotificationCenter::shared().addObserver(this, "DealDone",
                                                     [&](engine::Ref*) { ++done; });
    small->beginDeal(0);
    bool last = false;
    // The deck has six cards, so six steps are enough; the loop stops early once the last card is
    // reported.
    for (int step = 0; step < 6 && !last; ++step) last = small->dealCards(0);
    EXPECT_TRUE(last);
    EXPECT_EQ(done, 0);  // still flying
    // Being dealt is not the end: the notice is posted when the last card lands, about 0.2 s
    // later, which 13 frames cover.
    frames(13);
    EXPECT_EQ(done, 1);
    std::vector<int> dealt;
    for (CCard* c : small->getHand()) dealt.push_back(c->getId());
    EXPECT_EQ(dealt, mine);
    small->dealDone(mine.data(), 2);
    dealt.clear();
    for (CCard* c : small->getHand()) dealt.push_back(c->getId());
    EXPECT_EQ(dealt, (std::vector<int>{card(9, H), card(4, C)}));
    // The observer refers to a local variable, so it must be removed before the test returns; a
    // later post would write to a dead stack frame.
    engine::NotificationCenter::shared().removeAllObservers(this);
    small->release();
}

// A manager of a game that supplies its table state, recording the units it redraws.
class RejoiningManager : public CCardManager {
public:
    RejoiningManager(engine::Layer* layer, CSKGameWinApp* app)
        : CCardManager(layer, 64, 216, 5, 4, 0, 128, 173, 80, 110, 29, 41), app_(app) {}
    CSKGameWinApp* getGameWinApp() override { return app_; }
    // Keeps the chair and the card count in place of drawing, so a test can tell both whether and
    // what was redrawn.
    void createThrowCards(int chair, const _tagUNITE_TYPE& unit) override {
        redrawn.push_back({chair, unit.count});
    }
    std::vector<std::pair<int, int>> redrawn;

private:
    // Not owned: the test releases the manager first and purges the shared app after it.
    CSKGameWinApp* app_;
};

TEST_F(CardManagerTest, RejoiningRedrawsTheStandingUnitWhileTheTableWaitsForAThrow) {
    CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
    RejoiningManager* rejoin = new RejoiningManager(layer, app);
    rejoin->init();
    rejoin->opeGameDXXW(2);  // no game running: nothing
    EXPECT_TRUE(rejoin->redrawn.empty());
    app->GameRun();
    app->GetPublicInfo()->unite = unit(UNITE_TYPE_COUPLE, 5, {card(5), card(5, H)});
    rejoin->opeGameDXXW(2);  // not waiting for a throw: the backs only
    EXPECT_TRUE(rejoin->redrawn.empty());
    EXPECT_TRUE(layer->getChildByTag(CCardManager::kLeftBackTag)->isVisible());
    // The bit is added to the status and leaves the others as they are. With a game running it is
    // the last condition for the redraw, which then reports chair 2 and the unit's two cards.
    app->GetStartInfo()->status |= SK_STATUS_THROW;
    rejoin->opeGameDXXW(2);
    EXPECT_EQ(rejoin->redrawn, (std::vector<std::pair<int, int>>{{2, 2}}));
    rejoin->release();
    CMyGameWinApp::purgeGpGameWinApp();
}

}  // namespace
