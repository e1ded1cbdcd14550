/*
 * Creates autoreleased table views that are already loaded with data, registers them for touches
 * and records where the last touch ended.
 */
#include "common/MyTableView.h"

#include "platform/engine/TouchDispatcher.h"

MyTableView* MyTableView::create(engine::TableViewDataSource* dataSource, engine::Size size,
                                 engine::Node* container) {
    auto* table = new MyTableView();
    if (!table->initWithViewSize(size, container)) {
        // Not yet autoreleased at this point, so it is deleted directly.
        delete table;
        return nullptr;
    }
    table->autorelease();
    table->setDataSource(dataSource);
    table->reloadData();
    return table;
}

void MyTableView::registerWithTouchDispatcher() {
    engine::TouchDispatcher::shared().addTargetedHandler(this, getTouchPriority(), true);
}

void MyTableView::touchEnded(const engine::Touch& touch) {
    // Stored first, so code run by the base handler already sees the new location.
    lastTouchEnd_ = touch.getLocation();
    engine::TableView::touchEnded(touch);
}
