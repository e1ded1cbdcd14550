#include <gtest/gtest.h>

#include "common/ui/ScrollListDelegate.h"
#include "common/ui/UnmovableTableView.h"
#include "tests/common/ui/UiKitTest.h"
#include "tests/platform/engine/Fingers.h"

namespace {

using namespace engine;

class UnmovableTableViewTest : public uikittest::UiKitTest {};

// A strip of five 200-wide tabs in a 400-wide view: a drag leaves it where it is, only the
// code scrolls it, and a tap still picks a tab.
TEST_F(UnmovableTableViewTest, TheStripNeverScrollsByDraggingButStillTakesTaps) {
    struct Tabs : ScrollListDelegate {
        unsigned touched = 99;
        void tableCellTouched(TableView*, TableViewCell* cell) override { touched = cell->getIdx(); }
    } tabs;
    for (int i = 0; i < 5; ++i) {
        Node* tab = Node::create();
        tab->setContentSize(Size(200, 60));
        tabs.addItem(tab);
    }
    UnmovableTableView* strip = UnmovableTableView::create(&tabs, Size(400, 60));
    strip->setDirection(ScrollView::Direction::Horizontal);
    strip->setDelegate(&tabs);
    strip->reloadData();
    scene->addChild(strip);
    enginetest::Fingers::drag(Vec2(350, 30), Vec2(50, 30));
    EXPECT_EQ(strip->getContentOffset(), Vec2(0, 0));
    strip->setContentOffset(Vec2(-200, 0));
    EXPECT_EQ(strip->getContentOffset(), Vec2(-200, 0));
    enginetest::Fingers::tap(Vec2(100, 30));
    EXPECT_EQ(tabs.touched, 1u);
}

}  // namespace
