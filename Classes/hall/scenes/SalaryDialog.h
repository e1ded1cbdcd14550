#pragma once

#include "common/ui/DialogBase.h"

namespace engine {
class ControlButton;
class Label;
class Menu;
}  // namespace engine

// The daily salary dialog of the lobby: the salary waiting to be collected (as the hall
// answers it), the salary per game, and a receive button that asks the hall to pay it out
// (30182). Below 1 there is nothing to collect and the player is told so.
//
// The dialog takes every touch and hands it to the close menu or else the receive button;
// a touch ending outside the panel closes it, and a cancelled touch collects nothing.
// Child tag 1: the panel.
//
// Main thread only.
class SalaryDialog : public DialogBase {
public:
    static constexpr int kPanelTag = 1;
    static constexpr int kButtonPriority = -129;

    static SalaryDialog* create(int unitSalary);

    void setSalaryDeposit(int amount);
    int salaryDeposit() const { return amount_; }
    void menuSubmitCallback(engine::Ref* sender, unsigned event);
    void menuCloseCallback(engine::Ref* sender);

    bool touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;

private:
    SalaryDialog() = default;
    using DialogBase::init;
    bool init(int unitSalary);
    void buildTexts(engine::Node* panel, int unitSalary);
    bool buildButtons();

    int amount_ = 0;
    engine::Label* amountText_ = nullptr;       // a child
    engine::Menu* closeMenu_ = nullptr;         // a child
    engine::ControlButton* receive_ = nullptr;  // a child
    bool menuTouched_ = false;
    bool buttonTouched_ = false;
};
