#pragma once

#include "Classes/hall/core/UserData.h"
#include "platform/engine/Layer.h"
#include "platform/engine/TableView.h"

class OnDropDownBoxListener;
class MyTableView;

// The list of stored accounts under the login form's name field: one to three rows of
// 440 x 78, each with the name and a delete button. Touching a row hands its account to the
// listener and closes the box; deleting a row removes the account from the stored list and
// rebuilds the box at its new size.
//
// Children by tag: 1 background, 2 the list.
//
// Main thread only.
class DropDownBox : public engine::Layer,
                    public engine::TableViewDataSource,
                    public engine::TableViewDelegate {
public:
    static constexpr float kWidth = 440;
    static constexpr float kRowHeight = 78;
    static constexpr float kListRowHeight = 68;
    static constexpr int kMaxRows = 3;
    static constexpr int kNameTag = 123;
    static constexpr int kDeleteTag = 124;

    // `accounts` is the form's buffer of UserData::kMaxUsers records, filled here.
    static DropDownBox* create(OnDropDownBoxListener* listener, _tagUSERLIST_USER20* accounts);
    void setTouchPriority(int priority) override;
    bool touchBegan(const engine::Touch& touch) override;
    int getCount() const { return count_; }
    static int rowsFor(int count);

    unsigned numberOfCellsInTableView(engine::TableView*) override { return unsigned(count_); }
    engine::Size cellSizeForTable(engine::TableView*) override { return {kWidth, kRowHeight}; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    // The row's delete button.
    void deleteItem(const std::string& name);

private:
    bool init(OnDropDownBoxListener* listener, _tagUSERLIST_USER20* accounts);
    using engine::Layer::init;
    void build();
    std::string nameAt(int index) const;

    OnDropDownBoxListener* listener_ = nullptr;
    _tagUSERLIST_USER20* accounts_ = nullptr;
    int count_ = 0;
};
