/*
 * Registers the table as a swallowing touch handler and notes where a touch ended before the base
 * class handles it.
 */
#include "common/ui/MyTableView.h"

#include "platform/engine/TouchDispatcher.h"

MyTableView* MyTableView::create(engine::TableViewDataSource* dataSource, engine::Size size,
                                 engine::Node* container) {
    auto* table = new MyTableView();
    return engine::finishCreate(table, table->initWithDataSource(dataSource, size, container));
}

void MyTableView::registerWithTouchDispatcher() {
    engine::TouchDispatcher::shared().addTargetedHandler(this, getTouchPriority(), true);
}

void MyTableView::touchEnded(const engine::Touch& touch) {
    // Stored first, so a callback made during the base call already reads this touch's position.
    lastTouchEnd_ = touch.getLocation();
    engine::TableView::touchEnded(touch);
}
