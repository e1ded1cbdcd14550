#pragma once

#include <map>
#include <vector>

#include "platform/engine/ScrollView.h"
#include "platform/engine/TableViewCell.h"

namespace engine {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size tableCellSizeForIndex(TableView* table, unsigned) {
        return cellSizeForTable(table);
    }
    virtual Size cellSizeForTable(TableView*) { return Size(); }
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

// A scroll view of cells from a data source, one after another along its direction
// (vertical unless set). Vertical tables fill top-down unless told otherwise: cell 0 at the
// top; `reloadData` shows the first cell at the top (or the left).
//
// Only the cells that show are in the container: as the offset changes, cells that leave the
// view are recycled (the delegate is told, and they wait in a queue for `dequeueCell`) and the
// data source is asked for the cells that come into view.
//
// Touches: a touch that begins on a cell highlights it; a drag unhighlights it; a lift that
// did not drag unhighlights it and reports it touched.
//
// Main thread only.
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    static TableView* create(TableViewDataSource* dataSource, Size viewSize,
                             Node* container = nullptr);
    bool initWithViewSize(Size viewSize, Node* container = nullptr) override;
    // The view's initialisation, then the data source, and the cells laid out at once.
    bool initWithDataSource(TableViewDataSource* dataSource, Size viewSize, Node* container);
    ~TableView() override;

    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDelegate* getTableDelegate() const { return tableDelegate_; }
    // Also the scroll delegate.
    void setDelegate(TableViewDelegate* delegate);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }
    void setVerticalFillOrder(VerticalFillOrder order);
    void setDirection(Direction direction) override;

    void reloadData();
    // A recycled cell, or null (the caller then makes one).
    TableViewCell* dequeueCell();
    // The cell shown for the index, or null.
    TableViewCell* cellAtIndex(unsigned idx) const;
    void updateCellAtIndex(unsigned idx);
    const std::map<unsigned, TableViewCell*>& getCellsUsed() const { return used_; }
    // The cell's bottom-left corner in the container.
    Vec2 offsetFromIndex(unsigned idx) const;
    // The index at a point of the container, or kInvalidIndex.
    unsigned indexFromOffset(Vec2 offset) const;

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

protected:
    void onScroll() override;

private:
    bool vertical() const { return getDirection() != Direction::Horizontal; }
    void updatePositions();
    void updateContentSize();
    void showCell(unsigned idx);
    void recycle(unsigned idx);
    void unhighlightTouched();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::TopDown;
    std::vector<float> positions_;             // start of each cell along the axis; one more
    std::map<unsigned, TableViewCell*> used_;  // children of the container
    std::vector<TableViewCell*> freed_;        // each held by one reference
    TableViewCell* touched_ = nullptr;
    bool updating_ = false;
};

}  // namespace engine
