#pragma once

#include "platform/engine/TableView.h"

// A table view that never scrolls by dragging: a strip of tabs that only the code moves
// (a touch still highlights and picks a cell). The caller sets its delegate.
//
// Main thread only.
class UnmovableTableView : public engine::TableView {
public:
    static UnmovableTableView* create(engine::TableViewDataSource* dataSource, engine::Size size,
                                      engine::Node* container);
    static UnmovableTableView* create(engine::TableViewDataSource* dataSource, engine::Size size) {
        return create(dataSource, size, nullptr);
    }

    void touchMoved(const engine::Touch&) override {}
};
