#pragma once

#include "common/ui/DialogBase.h"

// What the relief-money dialog asks of the lobby: to send the receive request.
class WelfareListener {
public:
    virtual void OnApplyWelfare() = 0;

protected:
    ~WelfareListener() = default;
};

// The relief-money dialog: the outcome of the checks by state (0 eligible, with "receive";
// 1 too much silver; 2 used up today; 3 none left today; a state above 3 shows as 2) with the
// limits and counts set into its texts, an OK or receive button and a close button that works
// while the dialog is clickable.
//
// Main thread only.
class WelfareLayer : public DialogBase {
public:
    static constexpr int kButtonPriority = -1000128;
    static constexpr int kMenuPriority = -100128;
    static constexpr int kButtonTag = 3;

    static WelfareLayer* create(int state, int lowerLimit, int upperLimit, int n,
                                int floorRewardCount, int dailyLimit);

    void setWelfareListener(WelfareListener* listener) { listener_ = listener; }
    void setClickable(bool clickable) { clickable_ = clickable; }
    int shownState() const { return state_; }
    virtual void exitLayer();
    virtual void onClickReceiceMoney();
    void onButtonClicked(engine::Ref* sender, unsigned event);
    void onCloseMenuClicked(engine::Ref* sender);
    void keyBackClicked() override;
    void onExit() override;

private:
    WelfareLayer() = default;
    using DialogBase::init;
    bool init(int state, int lowerLimit, int upperLimit, int n, int dailyLimit);
    void buildTexts(int lowerLimit, int upperLimit, int n, int dailyLimit);
    bool buildButtons(engine::Node* background);

    bool clickable_ = true;
    int state_ = 0;
    WelfareListener* listener_ = nullptr;  // not owned
};
