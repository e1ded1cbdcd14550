#pragma once

#include <vector>

#include "platform/engine/TableView.h"

// A ready-made data source and delegate that serves a list of pre-built nodes as the cells of
// a table view: cell i holds item i itself, in a fresh cell at every request (cells are never
// reused). Every item is moved by the offset while it is in the list. The list holds one
// reference to each item. The delegate calls do nothing; subclasses override what they need.
//
// Main thread only.
class ScrollListDelegate : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    ~ScrollListDelegate() override;

    void addItem(engine::Node* item);
    // The last item, taken off the list and out of its cell (alive until the frame ends);
    // null when the list is empty.
    engine::Node* popItem();
    void removeAllItems();
    void setOffset(engine::Vec2 offset);
    engine::Vec2 getOffset() const { return offset_; }
    const std::vector<engine::Node*>& getItems() const { return items_; }
    void releaseItems();

    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    void tableCellHighlight(engine::TableView*, engine::TableViewCell*) override {}
    void tableCellUnhighlight(engine::TableView*, engine::TableViewCell*) override {}
    void tableCellWillRecycle(engine::TableView*, engine::TableViewCell*) override {}
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

private:
    engine::Node* detach(engine::Node* item);

    std::vector<engine::Node*> items_;
    engine::Vec2 offset_;
};
