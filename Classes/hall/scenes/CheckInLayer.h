#pragma once

#include "common/ui/DialogBase.h"

class BaseScene;
class CheckIn;

namespace engine {
class HttpResponse;
class Menu;
}  // namespace engine

// The daily check-in dialog over the lobby: the status text, a page of five day cells from
// the check-in record, the claim button while today's reward can be claimed, and the sorry
// view of a refused claim. A claim goes to the activity service with the lobby's waiting
// layer; its answer goes to the lobby's check-in flow.
//
// Children by tag: the cells (2 to 6); the menu holds the claim button (7).
//
// Main thread only.
class CheckInLayer : public DialogBase {
public:
    static constexpr int kFirstCellTag = 2;
    static constexpr int kClaimTag = 7;
    static constexpr int kMenuTag = 8;
    static constexpr int kTouchPriority = DialogBase::kTouchPriority - 100;

    // The dialog of the shared record over the lobby (not owned). Null when it cannot be made.
    static CheckInLayer* create(BaseScene* lobby);

    // The claim request, with the lobby's waiting layer; the dialog lives until the answer.
    void addCheckIn();
    void onAddCheckInCompleted(const engine::HttpResponse& response);
    // The refused claim: the cells and the claim button give way to the text and an OK.
    void showSorry(const char* text);
    bool isSorryShown() const { return sorry_; }

    void menuCloseCallback(engine::Ref* sender);
    void menuOkCallback(engine::Ref* sender);
    void menuReceiveCallback(engine::Ref* sender);

    int getTouchPriority() const override { return kTouchPriority; }
    bool touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;

private:
    explicit CheckInLayer(BaseScene* lobby) : lobby_(lobby) {}
    bool init() override;
    bool buildFrame();
    void buildCells(const CheckIn& record);
    bool buildButtons(const CheckIn& record);

    BaseScene* lobby_;
    engine::Menu* menu_ = nullptr;  // a child
    int held_ = -1;  // the touch the menu took
    bool sorry_ = false;
};
