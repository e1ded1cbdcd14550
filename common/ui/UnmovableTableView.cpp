/*
 * Builds the table in two steps, plain construction and then `initWithDataSource`, and returns
 * what `engine::finishCreate` makes of the outcome.
 */
#include "common/ui/UnmovableTableView.h"

UnmovableTableView* UnmovableTableView::create(engine::TableViewDataSource* dataSource,
                                               engine::Size size, engine::Node* container) {
    auto* table = new UnmovableTableView();
    return engine::finishCreate(table, table->initWithDataSource(dataSource, size, container));
}
