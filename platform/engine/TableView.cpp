/*
 * Lays cells along one axis and keeps those in view as children of the scroll container.
 * reloadData measures every cell into positions_, sizes the content, and calls onScroll, which
 * recycles cells that left the view and asks the data source for those that entered. Cells move
 * between used_, whose pointers rely on the container's reference, and freed_, which owns one
 * reference per cell until dequeueCell hands it on. Touch handlers track one highlighted cell, and
 * recycling that cell clears the pointer.
 */
#include "platform/engine/TableView.h"

#include <algorithm>

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, Size viewSize, Node* container) {
    auto* table = new TableView();
    return finishCreate(table, table->initWithDataSource(dataSource, viewSize, container));
}

bool TableView::initWithDataSource(TableViewDataSource* dataSource, Size viewSize,
                                   Node* container) {
    // The view comes first: it sets up the container and the vertical axis, both of which
    // reloadData needs to measure and place cells.
    if (!initWithViewSize(viewSize, container)) return false;
    setDataSource(dataSource);
    reloadData();
    return true;
}

bool TableView::initWithViewSize(Size viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    ScrollView::setDirection(Direction::Vertical);
    return true;
}

TableView::~TableView() {
    // Gives back the queue's references; cells in used_ are not released here because the table
    // took none for them.
    for (TableViewCell* cell : freed_) cell->release();
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    // Cell places depend on the fill order, so shown cells are laid out again, which also moves
    // the scroll offset back to the start.
    if (!used_.empty()) reloadData();
}

void TableView::setDirection(Direction direction) {
    // Any direction other than horizontal becomes vertical, since cells run along a single axis.
    ScrollView::setDirection(direction == Direction::Horizontal ? direction : Direction::Vertical);
}

void TableView::reloadData() {
    // Goes before the recycling so that the delegate hears of the unhighlight; recycle would just
    // clear touched_ silently.
    unhighlightTouched();
    while (!used_.empty()) recycle(used_.begin()->first);
    updatePositions();
    updateContentSize();
    if (dataSource_ && dataSource_->numberOfCellsInTableView(this) > 0) onScroll();
}

// Hands out the cell that has waited longest. It stays alive until the autorelease pool drains, so
// the caller must add it to a parent or retain it before then.
TableViewCell* TableView::dequeueCell() {
    if (freed_.empty()) return nullptr;
    TableViewCell* cell = freed_.front();
    freed_.erase(freed_.begin());
    cell->autorelease();  // the queue's reference
    return cell;
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const {
    auto found = used_.find(idx);
    return found == used_.end() ? nullptr : found->second;
}

void TableView::updateCellAtIndex(unsigned idx) {
    // positions_ holds one entry more than there are cells, so with three cells it has four and
    // index 3 is refused.
    if (!dataSource_ || idx + 1 >= positions_.size()) return;
    // Recycling first lets the data source dequeue this very cell for its new content. The
    // measured positions are kept, so a cell whose size changed needs reloadData.
    if (cellAtIndex(idx)) recycle(idx);
    showCell(idx);
}

// Builds running totals: cells 40, 60 and 50 high give 0, 40, 100, 150. Cell i spans entries i to
// i + 1, and the last entry is the whole length. Without a data source a single 0 remains.
void TableView::updatePositions() {
    positions_.assign(1, 0);
    if (!dataSource_) return;
    unsigned count = dataSource_->numberOfCellsInTableView(this);
    for (unsigned i = 0; i < count; ++i) {
        Size size = dataSource_->tableCellSizeForIndex(this, i);
        positions_.push_back(positions_.back() + (vertical() ? size.height : size.width));
    }
}

void TableView::updateContentSize() {
    float total = positions_.back();
    Size view = getViewSize();
    ScrollView::setContentSize(vertical() ? Size(view.width, total) : Size(total, view.height));
    bool topFirst = vertical() && fillOrder_ == VerticalFillOrder::TopDown;
    // While set, onScroll returns before touching cells, so moving the offset here loads nothing;
    // reloadData then fills the view once.
    updating_ = true;
    setContentOffset(topFirst ? minContainerOffset() : maxContainerOffset());
    updating_ = false;
}

Vec2 TableView::offsetFromIndex(unsigned idx) const {
    if (idx + 1 >= positions_.size()) return Vec2();
    if (!vertical()) return Vec2(positions_[idx], 0);
    if (fillOrder_ == VerticalFillOrder::BottomUp) return Vec2(0, positions_[idx]);
    // Container y grows upwards, so top-down tables measure from the top edge. With cells of 40,
    // 60 and 50, cell 1 ends at 100 and its bottom lies at 150 - 100 = 50.
    return Vec2(0, getContentSize().height - positions_[idx + 1]);
}

unsigned TableView::indexFromOffset(Vec2 offset) const {
    if (positions_.size() < 2) return TableViewCell::kInvalidIndex;
    float along = vertical() ? offset.y : offset.x;
    if (vertical() && fillOrder_ == VerticalFillOrder::TopDown) {
        along = getContentSize().height - along;
    }
    if (along < 0 || along > positions_.back()) return TableViewCell::kInvalidIndex;
    // Finds the first start beyond the point; the cell before it holds the point. With starts 0,
    // 40, 100, 150, a distance of 90 stops at 100 and gives index 1, while a point exactly on 40
    // belongs to cell 1.
    auto at = std::upper_bound(positions_.begin(), positions_.end(), along);
    unsigned idx = static_cast<unsigned>(at - positions_.begin()) - 1;
    // A point exactly on the far end would give one index too many, so it counts as the last cell.
    return std::min(idx, static_cast<unsigned>(positions_.size() - 2));
}

void TableView::showCell(unsigned idx) {
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
    // With no cell the index stays out of used_, and the data source is asked again at the next
    // scroll that shows it.
    if (!cell) return;
    cell->setIdx(idx);
    cell->setAnchorPoint(Vec2(0, 0));
    cell->setPosition(offsetFromIndex(idx));
    // A cell still in the container is just moved; one under another parent is detached first.
    if (cell->getParent() != getContainer()) {
        if (cell->getParent()) cell->removeFromParent(false);
        getContainer()->addChild(cell);
    }
    used_[idx] = cell;
}

void TableView::recycle(unsigned idx) {
    TableViewCell* cell = cellAtIndex(idx);
    if (!cell) return;
    // Taken out before the delegate is told, so cellAtIndex no longer returns it during that call.
    // The cell still has its index then, as reset comes later.
    used_.erase(idx);
    if (cell == touched_) touched_ = nullptr;
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    // The queue's reference must be taken before removeChild, which drops the container's and
    // could otherwise destroy the cell.
    cell->retain();
    freed_.push_back(cell);
    cell->reset();
    if (cell->getParent() == getContainer()) getContainer()->removeChild(cell, true);
}

void TableView::onScroll() {
    ScrollView::onScroll();
    if (updating_ || !dataSource_ || positions_.size() < 2) return;
    unsigned count = static_cast<unsigned>(positions_.size() - 1);
    // The container moves opposite to the view, so the negated offset is the view's lower left
    // corner in container coordinates.
    Vec2 offset = getContentOffset() * -1;
    Size view = getViewSize();
    // The visible span along the axis, measured from the first cell's edge.
    float from, to;
    if (!vertical()) {
        from = offset.x;
        to = offset.x + view.width;
    } else if (fillOrder_ == VerticalFillOrder::BottomUp) {
        from = offset.y;
        to = offset.y + view.height;
    } else {
        float height = getContentSize().height;
        // Flips the span to count from the top. With content 150 high, a view of 80 and a content
        // offset of -70, the span is 0 to 80, showing cells 0 and 1 of heights 40, 60 and 50.
        from = height - (offset.y + view.height);
        to = height - offset.y;
    }
    // Collected first, since recycle erases from used_ during what would be its own iteration.
    // Recycling before showing also lets the data source reuse these cells at once.
    std::vector<unsigned> leaving;
    for (const auto& entry : used_) {
        unsigned idx = entry.first;
        if (idx >= count || positions_[idx + 1] <= from || positions_[idx] >= to) {
            leaving.push_back(idx);
        }
    }
    for (unsigned idx : leaving) recycle(idx);
    // The cells that show: from the first that ends after `from` to the last that starts
    // before `to`.
    auto first = std::upper_bound(positions_.begin() + 1, positions_.end(), from);
    // `end` points at a cell's end and the entry before it at its start, so the loop stops at the
    // first cell starting at or past `to`.
    for (auto end = first; end != positions_.end() && *(end - 1) < to; ++end) {
        unsigned idx = static_cast<unsigned>(end - positions_.begin()) - 1;
        if (!cellAtIndex(idx)) showCell(idx);
    }
}

void TableView::unhighlightTouched() {
    if (!touched_) return;
    TableViewCell* cell = touched_;
    // Cleared before the call, so a delegate that reloads the table from inside it does not
    // trigger a second unhighlight.
    touched_ = nullptr;
    if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
}

bool TableView::touchBegan(const Touch& touch) {
    if (!ScrollView::touchBegan(touch)) return false;
    Vec2 point = getContainer()->convertToNodeSpace(touch.getLocation());
    unsigned idx = indexFromOffset(point);
    // Stays null where no cell is shown, and the touch then still scrolls.
    touched_ = idx == TableViewCell::kInvalidIndex ? nullptr : cellAtIndex(idx);
    if (touched_ && tableDelegate_) tableDelegate_->tableCellHighlight(this, touched_);
    return true;
}

void TableView::touchMoved(const Touch& touch) {
    ScrollView::touchMoved(touch);
    // Read after the base class has handled the move. Once unhighlighted, the cell is no longer
    // tracked, so lifting the finger does not report it.
    if (isTouchMoved()) unhighlightTouched();
}

void TableView::touchEnded(const Touch& touch) {
    RefGuard keepTable(this);  // the delegate may let the table go when a cell is touched
    TableViewCell* cell = touched_;
    // The lift must also fall inside the clip rectangle; outside it the cell is unhighlighted and
    // not reported.
    if (cell && !isTouchMoved() && getClipRect().containsPoint(touch.getLocation())) {
        // Either delegate call may recycle or drop the cell, so it is held until both have
        // returned.
        RefGuard keep(cell);
        unhighlightTouched();
        if (tableDelegate_) tableDelegate_->tableCellTouched(this, cell);
    } else {
        unhighlightTouched();
    }
    // Comes last because the drag state is read above, before the base class ends the touch.
    ScrollView::touchEnded(touch);
}

void TableView::touchCancelled(const Touch& touch) {
    // A cancelled touch unhighlights its cell without reporting it touched.
    unhighlightTouched();
    ScrollView::touchCancelled(touch);
}

}  // namespace engine
