#include <gtest/gtest.h>

#include "common/ui/MyTableView.h"
#include "common/ui/ScrollListDelegate.h"
#include "common/ui/ScrollableButton.h"
#include "platform/engine/Label.h"
#include "platform/engine/TouchDispatcher.h"
#include "tests/common/ui/UiKitTest.h"

namespace {

using namespace engine;
using uikittest::UiKitTest;

// Items of 200 x 60 as the cells.
class ListViewsTest : public UiKitTest {
protected:
    Node* item() {
        Node* node = Node::create();
        node->setContentSize(Size(200, 60));
        return node;
    }
    ScrollableButton* scrollableButton() {
        auto* button = new ScrollableButton();
        button->initWithLabelAndBackgroundSprite(
            Label::create("", "Arial", 20),
            Scale9Sprite::create("b.png", Rect(0, 0, 100, 50), Rect()));
        button->setAdjustBackgroundImage(false);
        button->addActionForControlEvents(
            this, [this](Ref*, unsigned) { record("fired"); }, ControlEvent::TouchUpInside);
        return autoreleased(button);
    }
    ScrollListDelegate list;
};

TEST_F(ListViewsTest, ItemsMoveWithTheOffset) {
    list.setOffset(Vec2(10, 0));
    Node* node = item();
    list.addItem(node);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    list.setOffset(Vec2(20, 5));
    EXPECT_EQ(node->getPosition(), Vec2(20, 5));
    EXPECT_EQ(list.popItem(), node);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(list.getItems().empty());
    EXPECT_EQ(list.popItem(), nullptr);
}

TEST_F(ListViewsTest, CellsHoldTheItemsThemselves) {
    for (int i = 0; i < 3; ++i) list.addItem(item());
    MyTableView* table = MyTableView::create(&list, Size(200, 300));
    table->setDelegate(&list);
    scene->addChild(table);
    EXPECT_EQ(table->getContentSize(), Size(200, 180));
    Node* second = list.getItems()[1];
    TableViewCell* cell = table->cellAtIndex(1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(second->getParent(), cell);
    // Asking again moves the item into the new cell and leaves the first empty.
    TableViewCell* again = list.tableCellAtIndex(table, 1);
    EXPECT_EQ(second->getParent(), again);
    EXPECT_EQ(cell->getChildrenCount(), 0u);
    // Popping an item that is on screen takes it out of its cell.
    Node* last = list.getItems()[2];
    ASSERT_NE(last->getParent(), nullptr);
    list.popItem();
    EXPECT_EQ(last->getParent(), nullptr);
    list.removeAllItems();
    EXPECT_TRUE(list.getItems().empty());
}

TEST_F(ListViewsTest, TheTableSwallowsAndRemembersWhereTheTouchEnded) {
    plainButton("below", Vec2(100, 100));
    for (int i = 0; i < 3; ++i) list.addItem(item());
    MyTableView* table = MyTableView::create(&list, Size(200, 300));
    table->setTouchPriority(-10);
    scene->addChild(table);
    tap(Vec2(100, 100));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(table->getLastTouchEnd(), Vec2(100, 100));
}

TEST_F(ListViewsTest, ADragPastTheThresholdScrollsTheListInsteadOfFiring) {
    for (int i = 0; i < 10; ++i) list.addItem(item());
    MyTableView* table = MyTableView::create(&list, Size(200, 300));
    scene->addChild(table);
    ScrollableButton* button = scrollableButton();
    button->setPosition(100, 150);
    button->setTouchPriority(-1);  // asked before the table, which sees the touch as well
    scene->addChild(button);
    Vec2 before = table->getContentOffset();

    TouchDispatcher& touches = TouchDispatcher::shared();
    touches.touchBegan(1, Vec2(100, 150));
    touches.touchMoved(1, Vec2(100, 170));
    touches.touchMoved(1, Vec2(100, 206));  // 56 from the start, still over the button's row
    EXPECT_TRUE(button->isMoved());
    touches.touchMoved(1, Vec2(100, 160));  // back inside the button
    touches.touchEnded(1, Vec2(100, 160));
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(button->isMoved());
    EXPECT_NE(table->getContentOffset(), before);

    // A short drag and a tap fire it.
    touches.touchBegan(1, Vec2(100, 150));
    touches.touchMoved(1, Vec2(100, 170));
    touches.touchEnded(1, Vec2(100, 170));
    enginetest::Fingers::tap(Vec2(100, 150));
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ListViewsTest, AButtonWhoseActionRemovesItFinishesItsTouchSafely) {
    // A list rebuilt from a button's own action lets the button go while it still handles the
    // touch that fired it: at the lift, and at a cancellation.
    TouchDispatcher& touches = TouchDispatcher::shared();
    for (bool lifted : {true, false}) {
        ScrollableButton* button = scrollableButton();
        button->addActionForControlEvents(
            nullptr, [](Ref* sender, unsigned) { static_cast<Node*>(sender)->removeFromParent(); },
            lifted ? ControlEvent::TouchUpInside : ControlEvent::TouchCancel);
        button->setPosition(100, 150);
        scene->addChild(button);
        frames(1);  // the scene holds the only reference
        touches.touchBegan(1, Vec2(100, 150));
        if (lifted) {
            touches.touchEnded(1, Vec2(100, 150));
        } else {
            touches.touchCancelled(1, Vec2(100, 150));
        }
        EXPECT_EQ(scene->getChildrenCount(), 0u) << lifted;
    }
    EXPECT_EQ(events.size(), 1u);
}

// A drop-down list that closes on the choice.
class ClosingList : public ScrollListDelegate {
public:
    void tableCellTouched(TableView* table, TableViewCell* cell) override {
        chosen = cell->getIdx();
        table->removeFromParent();
    }
    unsigned chosen = TableViewCell::kInvalidIndex;
};

TEST_F(ListViewsTest, ATableClosedByItsTouchedCellFinishesTheTouchSafely) {
    ClosingList closing;
    for (int i = 0; i < 3; ++i) closing.addItem(item());
    MyTableView* table = MyTableView::create(&closing, Size(200, 180));
    table->setDelegate(&closing);
    scene->addChild(table);
    frames(1);  // the scene holds the only reference
    tap(Vec2(100, 150));
    EXPECT_EQ(closing.chosen, 0u);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
