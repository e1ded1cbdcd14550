#pragma once

#include "platform/engine/LayerColor.h"

namespace engine {
class MenuItemImage;
class Node;
}  // namespace engine

// The gift deposit plane over the safe box: asks the hall for the salary silver kept for the
// user when it enters the stage, shows it, and collects it when there is at least 1. A charge
// button shows beside it (disabled without payment). Modal: it takes every touch.
//
// The amount group's labels by tag: the prefix (1), the amount (2), the unit (3).
//
// Main thread only.
class DepositGetPlane : public engine::LayerColor {
public:
    static constexpr int kTouchPriority = -138;
    static constexpr int kMenuPriority = -139;
    static constexpr int kAmountTag = 2;

    static DepositGetPlane* create();

    // The hall's answer: collecting is possible exactly when the amount is above 0.
    void setSalaryEnable(int amount);
    void salaryCallback(engine::Ref* sender);
    void chargeCallback(engine::Ref* sender);
    void closeCallback(engine::Ref* sender);

    bool collectEnabled() const;
    bool chargeEnabled() const;
    int amount() const { return amount_; }

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool touchBegan(const engine::Touch&) override { return true; }

private:
    DepositGetPlane() = default;
    bool init() override;
    bool buildButtons(engine::Node* board);
    void layOutAmount();

    engine::MenuItemImage* collect_ = nullptr;  // in the menu
    engine::MenuItemImage* charge_ = nullptr;   // in the menu
    engine::Node* amountGroup_ = nullptr;       // a child
    int amount_ = 0;
};
