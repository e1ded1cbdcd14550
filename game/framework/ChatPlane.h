#pragma once

#include <cstdint>

#include "game/framework/ChatBoardLayer.h"
#include "platform/engine/TableView.h"

class ChatDelegate;

// The table's chat panel: a modal board with a text field, a send button and a list of
// preset phrases ("G_CHAT_0" ...). What is sent goes to the delegate as GBK, cut at 60 bytes
// (250 for a member) on a whole character. Without the no-rate-limit flag a second message
// within a second of the last one sent is held back and the panel stays open. A touch that
// ends outside the board closes the panel.
//
// Main thread only.
class ChatPlane : public ChatBoardLayer,
                  public engine::TableViewDataSource,
                  public engine::TableViewDelegate {
public:
    static constexpr int kCellTextTag = 123;
    static constexpr int kCellLightTag = 124;

    static ChatPlane* create(bool noRateLimit, bool longText, int phrases);
    ChatPlane(bool noRateLimit, bool longText, int phrases)
        : noRateLimit_(noRateLimit), longText_(longText), phrases_(phrases) {}
    bool init() override;

    void setDelegate(ChatDelegate* delegate) { delegate_ = delegate; }
    void sendChatMessage(engine::Ref* sender);
    engine::EditBox* getEditBox() const { return editBox_; }
    engine::TableView* getTableView() const { return tableView_; }

    // --- the phrases ---------------------------------------------------------------------
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;

private:
    using engine::LayerColor::init;
    static std::string phrase(unsigned idx);

    engine::EditBox* editBox_ = nullptr;      // a child
    engine::TableView* tableView_ = nullptr;  // a child
    ChatDelegate* delegate_ = nullptr;
    int64_t lastSent_ = 0;  // whole seconds of the wall clock
    bool noRateLimit_;
    bool longText_;
    int phrases_;
};
