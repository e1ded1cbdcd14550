#pragma once

#include "platform/engine/TableView.h"

// The hall's table view: it swallows the touches it takes, so nothing below answers, and
// remembers where the last touch ended (in world coordinates). The caller sets its delegate.
//
// Main thread only.
class MyTableView : public engine::TableView {
public:
    static MyTableView* create(engine::TableViewDataSource* dataSource, engine::Size size,
                               engine::Node* container);
    static MyTableView* create(engine::TableViewDataSource* dataSource, engine::Size size) {
        return create(dataSource, size, nullptr);
    }

    void registerWithTouchDispatcher() override;
    void touchEnded(const engine::Touch& touch) override;
    engine::Vec2 getLastTouchEnd() const { return lastTouchEnd_; }

private:
    engine::Vec2 lastTouchEnd_;
};
