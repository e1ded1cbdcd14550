/*
 * Taps and drags on a shown hand go through the card manager here, and the tests check which cards
 * it chooses and in what order. Touches are placed on a card's own position, so an index into the
 * hand stands for a finger. The manager remembers raised and hint cards between calls, so cases
 * that must not influence each other show the hand afresh or reset that memory. The drag test
 * swaps in a manager that has a rule table of its own.
 */
#include "game/rules/SkTable.h"
#include "tests/game/framework/FrameworkTest.h"

namespace {

using frameworktest::card;
using frameworktest::FrameworkTest;
using frameworktest::idsOf;
using frameworktest::unit;

class SmartSelectionTest : public FrameworkTest {
protected:
    // Indexes run from the left of the shown hand, highest card first. The index isn't checked, so
    // it must lie within the hand.
    engine::Touch on(int i) const {
        return engine::Touch(1, manager->getHand()[static_cast<size_t>(i)]->getPosition());
    }
    CardList tapAnswering(const _tagUNITE_TYPE& standing, int i) {
        // The begin must come before the end, and both use the same point, which makes this a tap
        // and not a drag.
        manager->testBeganMask(on(i));
        return manager->opeTouchEnded(standing, on(i));
    }
};

TEST_F(SmartSelectionTest, ATapAnswersAPairOrATripleOnTheTable) {
    // Shown: 9 9 9 | 7 7 7 7 | 5 5 | 4
    show({card(8, 0), card(8, 1), card(8, 2), card(6, 0), card(6, 1), card(6, 2), card(6, 3),
          card(4, 0), card(4, 1), card(3, 0)});
    _tagUNITE_TYPE pairOfFours = unit(UNITE_TYPE_COUPLE, 3, {card(3, 2), card(3, 3)});
    struct Case {
        const char* what;
        int tapped;
        std::vector<int> chosen;
    };
    // Tapped indexes follow the hand above: 0 to 2 are the nines, 3 to 6 the sevens, 7 and 8 the
    // fives, 9 the four. The chosen lists are compared in order, so the order of the ids matters
    // too.
    const Case pairs[] = {
        {"a pair: both", 7, {card(4, 1), card(4, 0)}},
        {"three: the tapped one and its right neighbour", 0, {card(8, 2), card(8, 1)}},
        {"the last of three: its left neighbour", 2, {card(8, 0), card(8, 1)}},
        {"four: all four", 4, {card(6, 3), card(6, 2), card(6, 1), card(6, 0)}},
        {"a single card is no pair", 9, {}},
    };
    for (const Case& c : pairs) {
        // Forgets the last answer, so each tap is judged as the first one and not as a repeat.
        manager->resetReMind();
        EXPECT_EQ(idsOf(tapAnswering(pairOfFours, c.tapped)), c.chosen) << c.what;
    }
    // The fives have index 4 and the nines on the table index 8, so the tapped pair is too low and
    // nothing is chosen.
    _tagUNITE_TYPE pairOfNines = unit(UNITE_TYPE_COUPLE, 8, {card(8, 3), card(8, 0, 1)});
    EXPECT_TRUE(tapAnswering(pairOfNines, 7).empty()) << "a lower pair does not beat";
    show({card(8, 0), card(8, 1), card(8, 2), card(6, 0), card(6, 1), card(6, 2), card(6, 3),
          card(4, 0), card(4, 1), card(3, 0)});  // afresh: no hint cards
    _tagUNITE_TYPE threeFours = unit(UNITE_TYPE_THREE, 3, {card(3, 1), card(3, 2), card(3, 3)});
    // The middle nine brings in its neighbours on both sides, listed from right to left.
    EXPECT_EQ(idsOf(tapAnswering(threeFours, 1)),
              (std::vector<int>{card(8, 2), card(8, 1), card(8, 0)}));
    EXPECT_TRUE(tapAnswering(threeFours, 7).empty()) << "two fives are no three";
    // The temporary vector lives until the end of the whole statement, so the pointer from data()
    // stays valid during the call.
    manager->selectAICards(
        manager->getArrayByIDs(std::vector<int>{card(8, 0), card(8, 1), card(8, 2)}.data(), 3));
    EXPECT_EQ(raisedIds(), (std::vector<int>{card(8, 2), card(8, 1), card(8, 0)}));
}

TEST_F(SmartSelectionTest, ATapFarFromOneRaisedCardCompletesAStraightOrARunOfPairs) {
    // Shown: 10 9 8 7 6 5 (one each) 3
    show({card(9), card(8), card(7), card(6), card(5), card(4), card(2)});
    manager->selectCards({manager->getHand()[5]});  // the five
    // The raised five has index 4 and the tapped ten index 9. The four ranks between them, 5 to 8,
    // fill the gap and make a straight of six.
    CardList straight = manager->opeSelectFirstCardsWithoutMove(on(0), manager->getHand()[0]);
    // The raised and the tapped card, then the inner cards from the right.
    EXPECT_EQ(idsOf(straight),
              (std::vector<int>{card(4), card(9), card(5), card(6), card(7), card(8)}));
    EXPECT_TRUE(manager->containsArrayInAI(straight));
    // Too close: nothing.
    EXPECT_TRUE(manager->opeSelectFirstCardsWithoutMove(on(3), manager->getHand()[3]).empty());

    // Shown: 9 9 8 8 7 7 6 6 5 5
    show({card(8), card(8, 1), card(7), card(7, 1), card(6), card(6, 1), card(5), card(5, 1),
          card(4), card(4, 1)});
    // Raises the rightmost five; the tap on the leftmost nine then spans five ranks with two cards
    // each, so ten cards are expected.
    manager->selectCards({manager->getHand()[9]});
    CardList pairs = manager->opeSelectFirstCardsWithoutMove(on(0), manager->getHand()[0]);
    EXPECT_EQ(pairs.size(), 10u);
    EXPECT_TRUE(manager->getHintCards().empty());  // a run of pairs is not kept as hint cards

    // Two raised cards of consecutive indexes and a tap on the next: two more make five.
    show({card(9), card(8), card(7), card(6), card(5), card(4), card(2)});
    manager->selectCards({manager->getHand()[5], manager->getHand()[4]});  // 5 and 6
    // Five and six are raised and the seven is tapped. Three in a row are too few, so the eight
    // and the nine are added upwards. The six comes before the five although the five was raised
    // first.
    CardList five = manager->opeSelectFirstCardsWithoutMove(on(3), manager->getHand()[3]);
    EXPECT_EQ(idsOf(five), (std::vector<int>{card(5), card(4), card(6), card(7), card(8)}));
}

// A manager with a rule table, as a game's manager has for drag selection.
class DraggingManager : public CCardManager {
public:
    explicit DraggingManager(engine::Layer* layer)
        : CCardManager(layer, 64, 216, 5, 4, 0, 128, 173, 80, 110, 29, 41),
          table_(-1, -1, 1, 8, 0, 0, 3, 216, 4, 64, 0, 0, 0, 0, nullptr, 30, 4, 2, 400, 0, 100,
                 SK_GetCardIndex, SK_GetCardShape, SK_GetCardValue, SK_GetCardScore, SK_GetCardPRI,
                 SK_GetIndexPRI) {}
    // The table is a member, so the pointer stays good for as long as the manager lives, and
    // callers must not free it.
    CSkTable* getTable() override { return &table_; }

private:
    CSkTable table_;
};

TEST_F(SmartSelectionTest, ADragChoosesTheStraightItPasses) {
    DraggingManager* dragging = new DraggingManager(layer);
    dragging->init();
    // The layer has to point to the new manager while the drag runs. It gets the old one back
    // before release(), so it never holds a pointer to a destroyed manager.
    layer->manager = dragging;
    // Shown: K Q J 10 9 9 8 3
    std::vector<int> ids = {card(12), card(11),   card(10), card(9),
                            card(8),  card(8, 1), card(7),  card(2)};
    dragging->showSelfCards(ids.data(), static_cast<int>(ids.size()));
    auto at = [&](int i) {
        return engine::Touch(1, dragging->getHand()[static_cast<size_t>(i)]->getPosition());
    };
    dragging->testBeganMask(at(0));
    // The finger passes seven cards from the king to the eight, two of them nines. A straight
    // takes one card of each rank, so six are chosen, with the second nine; the three lies beyond
    // the drag.
    dragging->testTouchMoved(at(6), false);
    CardList chosen = dragging->opeSelectFirstCards(at(6));
    EXPECT_EQ(idsOf(chosen),
              (std::vector<int>{card(12), card(11), card(10), card(9), card(8, 1), card(7)}));
    // The same choice again clears it.
    dragging->testBeganMask(at(0));
    EXPECT_TRUE(dragging->opeSelectFirstCardsWithMove(at(6)).empty());
    EXPECT_TRUE(dragging->getHintCards().empty());
    layer->manager = manager;
    dragging->release();
}

}  // namespace
