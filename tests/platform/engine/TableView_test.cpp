/*
 * Scrolls a table of ten rows and checks which cells exist, where they stand and how often old
 * ones are reused. The table asks Rows for cells as indexes come into view, and Rows takes a
 * recycled cell before making a new one. Coordinates grow upwards, so row 0 has the highest y and
 * the top of the list is at offset -300. Touches reach Rows as log entries, which tell a tap from
 * a drag.
 */
#include "platform/engine/TableView.h"

#include <gtest/gtest.h>

#include "tests/platform/engine/EngineTest.h"
#include "tests/platform/engine/Fingers.h"

namespace {

using namespace engine;
using enginetest::EngineTest;
using enginetest::Fingers;

// Ten cells of 100 x 40 in a view of 100 x 100: two and a half show at a time.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    unsigned count = 10;
    std::vector<std::string> log;
    int made = 0;
    int reused = 0;

    Size cellSizeForTable(TableView*) override { return Size(100, 40); }
    unsigned numberOfCellsInTableView(TableView*) override { return count; }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned) override {
        // Asking for a recycled cell first is what keeps `made` at the number of cells visible at
        // once. The index is not set here; the table gives it to the cell.
        if (TableViewCell* cell = table->dequeueCell()) {
            ++reused;
            return cell;
        }
        ++made;
        return TableViewCell::create();
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        log.push_back("touched " + std::to_string(cell->getIdx()));
    }
    void tableCellHighlight(TableView*, TableViewCell* cell) override {
        log.push_back("highlight " + std::to_string(cell->getIdx()));
    }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override {
        log.push_back("unhighlight " + std::to_string(cell->getIdx()));
    }
};

class TableViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        table = TableView::create(&rows, Size(100, 100));
        table->setDelegate(&rows);
        table->setPosition(0, 0);
        scene->addChild(table);
    }
    std::vector<unsigned> shown() const {
        std::vector<unsigned> indexes;
        // Taken in iteration order, so the comparisons below rely on getCellsUsed() running by
        // ascending index.
        for (const auto& entry : table->getCellsUsed()) indexes.push_back(entry.first);
        return indexes;
    }
    Rows rows;
    TableView* table = nullptr;
};

TEST_F(TableViewTest, CellsFillTopDownFromTheDataSource) {
    EXPECT_EQ(table->getContentSize(), Size(100, 400));
    // View height minus content height: 100 - 400 = -300.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -300));  // cell 0 at the top of the view
    // The window covers y 300 to 400 of the container. Cell 2 spans 280 to 320 and counts although
    // it is only half visible.
    EXPECT_EQ(shown(), (std::vector<unsigned>{0, 1, 2}));
    // The position is the lower edge: 400 - 40 = 360 for cell 0, 400 - 3 * 40 = 280 for cell 2.
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 360));
    EXPECT_EQ(table->cellAtIndex(2)->getPosition(), Vec2(0, 280));
    EXPECT_EQ(table->indexFromOffset(Vec2(50, 390)), 0u);
    EXPECT_EQ(table->indexFromOffset(Vec2(50, 10)), 9u);
}

TEST_F(TableViewTest, ScrollingRecyclesCellsAndAsksForTheNewOnes) {
    table->setContentOffset(Vec2(0, -200));  // rows 100..200 from the top
    EXPECT_EQ(shown(), (std::vector<unsigned>{2, 3, 4}));
    // Cells 0 and 1 left the view before 3 and 4 were asked for, and served them.
    EXPECT_EQ(rows.made, 3);
    // Cell 2 is visible before and after, so it is not asked for again; only 3 and 4 are.
    EXPECT_EQ(rows.reused, 2);
    table->setContentOffset(Vec2(0, 0));  // the bottom
    EXPECT_EQ(shown(), (std::vector<unsigned>{7, 8, 9}));
    EXPECT_EQ(rows.made, 3);
    // None of 2, 3 and 4 stays in view, so three more are reused on top of the two.
    EXPECT_EQ(rows.reused, 5);
    rows.count = 1;
    // The table takes up the changed count here, and the content shrinks to one row, lower than
    // the view.
    table->reloadData();
    EXPECT_EQ(shown(), (std::vector<unsigned>{0}));
    EXPECT_EQ(table->getContentSize(), Size(100, 40));
}

TEST_F(TableViewTest, AnimatedOffsetsArriveOnTheVirtualClock) {
    table->setContentOffset(Vec2(0, -100), true);
    // An animated call moves nothing by itself; the offset changes only as frames run.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -300));
    frames(3);
    EXPECT_NE(table->getContentOffset(), Vec2(0, -100));
    enginetest::EngineTest::frames(10);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -100));
    // The window covers 200 to 300 from the top. Cell 4 ends exactly at 200 and is not shown, as
    // touching the edge does not count.
    EXPECT_EQ(shown(), (std::vector<unsigned>{5, 6, 7}));
}

TEST_F(TableViewTest, ATapTouchesACellAndADragScrollsInstead) {
    Fingers::tap(Vec2(50, 90));  // cell 0 spans 60..100 in the view
    EXPECT_EQ(rows.log, (std::vector<std::string>{"highlight 0", "unhighlight 0", "touched 0"}));
    rows.log.clear();
    TouchDispatcher& touches = TouchDispatcher::shared();
    touches.touchBegan(1, Vec2(50, 50));
    // Cell 1 spans 20 to 60 in the view, so the touch highlights it. The move of 40 turns it into
    // a scroll: the highlight goes, no "touched" follows, and the offset becomes -300 + 40 = -260.
    touches.touchMoved(1, Vec2(50, 90));
    touches.touchEnded(1, Vec2(50, 90));
    EXPECT_EQ(rows.log, (std::vector<std::string>{"highlight 1", "unhighlight 1"}));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -260));
    // A drag past the end springs back.
    Fingers::drag(Vec2(50, 90), Vec2(50, 10));
    frames(20);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -300));
    // A touch outside the view is not the table's.
    EXPECT_FALSE(table->touchBegan(Touch(2, Vec2(150, 50))));
}

TEST_F(TableViewTest, HorizontalTablesRunLeftToRight) {
    Rows wide;
    TableView* strip = TableView::create(&wide, Size(250, 40));
    strip->setDirection(ScrollView::Direction::Horizontal);
    // Needed after the change of direction, so that the cells are laid out again along x.
    strip->reloadData();
    EXPECT_EQ(strip->getContentSize(), Size(1000, 40));
    // 250 / 100 = 2.5, and the half-visible third cell counts.
    EXPECT_EQ(strip->getCellsUsed().size(), 3u);
    EXPECT_EQ(strip->getContentOffset(), Vec2(0, 0));
    ASSERT_NE(strip->cellAtIndex(1), nullptr);
    EXPECT_EQ(strip->cellAtIndex(1)->getPosition(), Vec2(100, 0));
}

}  // namespace
