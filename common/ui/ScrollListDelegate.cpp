/*
 * Keeps the nodes a table view displays and lends each to a new cell on request. addItem shifts a
 * node by the offset and retains it; detach undoes both for popItem and removeAllItems.
 * releaseItems, which the destructor also runs, only drops the references and leaves positions and
 * parents alone.
 */
#include "common/ui/ScrollListDelegate.h"

using namespace engine;

ScrollListDelegate::~ScrollListDelegate() {
    releaseItems();
}

void ScrollListDelegate::addItem(Node* item) {
    if (!item) return;
    item->setPosition(item->getPosition() + offset_);
    item->retain();
    items_.push_back(item);
}

Node* ScrollListDelegate::detach(Node* item) {
    if (item->getParent()) item->removeFromParent(true);
    item->setPosition(item->getPosition() - offset_);
    item->autorelease();  // the list's reference, given up at the end of the frame
    return item;
}

Node* ScrollListDelegate::popItem() {
    if (items_.empty()) return nullptr;
    Node* item = items_.back();
    items_.pop_back();
    return detach(item);
}

void ScrollListDelegate::removeAllItems() {
    std::vector<Node*> items;
    // The list is emptied before any node is detached, so code triggered by a removal never sees a
    // half-cleared list.
    items.swap(items_);
    for (Node* item : items) detach(item);
}

void ScrollListDelegate::setOffset(Vec2 offset) {
    // Items already carry the old offset, so only the difference is applied: going from (10, 0) to
    // (15, 5) moves them by (5, 5).
    Vec2 shift = offset - offset_;
    for (Node* item : items_) item->setPosition(item->getPosition() + shift);
    offset_ = offset;
}

void ScrollListDelegate::releaseItems() {
    std::vector<Node*> items;
    items.swap(items_);
    for (Node* item : items) item->release();
}

Size ScrollListDelegate::tableCellSizeForIndex(TableView*, unsigned idx) {
    return idx < items_.size() ? items_[idx]->getContentSize() : Size();
}

unsigned ScrollListDelegate::numberOfCellsInTableView(TableView*) {
    return static_cast<unsigned>(items_.size());
}

TableViewCell* ScrollListDelegate::tableCellAtIndex(TableView* table, unsigned idx) {
    if (idx >= items_.size()) return nullptr;
    Node* item = items_[idx];
    // A cell offered for reuse is only emptied, never returned. The items taken out of it survive
    // through the list's references.
    if (TableViewCell* offered = table->dequeueCell()) {
        if (Node* former = item->getParent()) former->removeAllChildren(true);
        offered->removeAllChildren(true);
    }
    // Asked again for a cell it still shows: the item moves into the new cell.
    if (item->getParent()) item->removeFromParent(true);
    TableViewCell* cell = TableViewCell::create();
    cell->addChild(item);
    return cell;
}
