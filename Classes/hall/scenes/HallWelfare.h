#pragma once

#include "Classes/hall/scenes/WelfareLayer.h"
#include "Classes/hall/scenes/WelfareState.h"

#include <functional>
#include <string>

class BaseScene;

namespace engine {
class HttpResponse;
class Node;
}  // namespace engine

// The lobby's side of relief money: the chain of checks (GetPresent, GetFAConfig, the safe
// box over the hall, the decision), the notice beside the welfare button, the dialog and the
// receive request. The lobby owns one and hands it the safe-box answers no plane took. Each
// request keeps the lobby alive until its answer or its failure, and then lets it go.
//
// The lobby's children: the dialog (tag 16, z 4), the notice (tag 17, z 1).
//
// Main thread only.
class HallWelfare : public WelfareListener {
public:
    static constexpr int kLayerTag = 16;
    static constexpr int kLayerZ = 4;
    static constexpr int kNoticeTag = 17;
    static constexpr int kLayerPriority = -130;
    static constexpr int kPresentRequest = 14;
    static constexpr int kApplyRequest = 16;

    explicit HallWelfare(BaseScene* lobby) : lobby_(lobby) {}

    // The welfare button (after the lobby's gate): the checks, then the dialog.
    void onWelfareClicked();
    // The background check after each arrival of the user's game information.
    void OnGetWelfareConfig();
    // The safe-box deposit for the decision.
    void onQueryWelfareConfigSucceed(int safeDeposit);
    void OnApplyWelfare() override;
    // The button the notice shows beside (the lobby's welfare button); may be null.
    void setWelfareButton(engine::Node* button) { button_ = button; }

    const welfare::Welfare& state() const { return welfare_; }
    bool noticeShown() const;

private:
    using Answer = std::function<void(const std::string& body)>;
    // A GET of the relief service keeping the lobby until its answer; `then` only with a body.
    void send(const char* path, const char* tag, Answer then);
    void queryWelfarePresentCount();
    void queryWelfareConfig();
    void onQueryWelfareConfigComplete(int status);
    void onQueryApplyWelfareComplete(int status);
    void createWelfareLayer();
    void createWelfareNotice();
    void hideWelfareNotice();

    BaseScene* lobby_;
    engine::Node* button_ = nullptr;
    welfare::Welfare welfare_;
};
