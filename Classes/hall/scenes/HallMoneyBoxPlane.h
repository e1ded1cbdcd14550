#pragma once

#include "Classes/hall/scenes/PasswordListener.h"
#include "game/framework/MoneyBoxPlane.h"
#include "platform/engine/EditBox.h"

#include <string>

class SafeBoxListener;

namespace engine {
class Label;
}

// The safe-box plane of the lobby and the table: a veiled panel showing the safe-box deposit
// and the carried deposit, an amount box, and save, take-out and close buttons. It does no
// networking: it asks its listener (the hall core in the lobby, the table at a table) and its
// owner drives it with the server's answers. Taking out with a password asks for it on a
// password plane first, then for a random key, and sends the key result.
//
// A touch ending outside the panel closes the plane; touches never pass through it.
// Children by tag: safe-box deposit (3), carried deposit (4), panel (5), amount box (6), the
// password plane (10), the gift deposit plane (11).
//
// Main thread only.
class HallMoneyBoxPlane : public MoneyBoxPlane,
                          public engine::EditBoxDelegate,
                          public PasswordListener {
public:
    static constexpr int kBoxDepositTag = 3;
    static constexpr int kGameDepositTag = 4;
    static constexpr int kPanelTag = 5;
    static constexpr int kAmountTag = 6;
    static constexpr int kPasswordTag = 10;
    static constexpr int kGiftTag = 11;
    static constexpr int kPasswordZ = 10;
    static constexpr int kGiftZ = 100;
    static constexpr int kTouchPriority = -10001;
    static constexpr int kReportedPriority = -10128;
    static constexpr int kControlPriority = -10129;
    static constexpr int kSaveEvent = 43;
    static constexpr int kTakeEvent = 44;
    static constexpr int kCloseEvent = 45;
    static constexpr int kPasswordLength = 16;

    // The safe-box deposit shown first, the carried deposit, a preset amount and a preset cap
    // (the amount box starts with the amount when above 0, else with the smaller of the cap
    // and the carried deposit when the cap is above 0). Null when building fails.
    static HallMoneyBoxPlane* create(int boxDeposit, int gameDeposit, int amount, int cap,
                                     SafeBoxListener* listener);
    // Makes `MoneyBoxPlane::create` open this plane, at the table as in the lobby.
    static void install();

    void updateBoxDeposit(int deposit, int needsPassword) override;
    void updateMoveDeposit() override;
    void updateTransferDeposit() override;
    void moveDeposit(int randomKey) override;
    void updateEditDeposit(int amount) override;
    void updatePlaneSalary(int amount) override;
    // The keep-deposit dialog's amount, put into the amount box as it is.
    void updateTransferDeposit(int amount);
    // Asks the listener for the safe-box deposit again (the gift plane closing).
    void queryMoneybox();
    void onPasswordListener(const std::string& password) override;

    void sureSave(engine::Ref* sender);
    void sureDeposit(engine::Ref* sender);
    void closeBox(engine::Ref* sender);
    // The gift deposit plane; no button opens it.
    void getDeposit(engine::Ref* sender);
    void charge(engine::Ref*) {}

    int boxDeposit() const { return boxDeposit_; }
    bool needsPassword() const { return needsPassword_ != 0; }
    const std::string& amountText() const;

    void registerWithTouchDispatcher() override;
    int getTouchPriority() const override { return kReportedPriority; }
    bool touchBegan(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void onExit() override;
    void editBoxReturn(engine::EditBox* box) override;

private:
    explicit HallMoneyBoxPlane(SafeBoxListener* listener) : listener_(listener) {}
    using MoneyBoxPlane::init;
    bool init(int boxDeposit, int gameDeposit, int amount, int cap);
    bool buildPanel();
    bool buildButtons(engine::Node* panel);
    bool buildAmountBox(engine::Node* panel, int gameDeposit, int amount, int cap);
    void buildTexts(engine::Node* panel, int gameDeposit);
    void showBoxDeposit();
    void showGameDeposit(int deposit);
    void succeed();
    void toast(const char* key, engine::Node* on);

    SafeBoxListener* listener_;  // not owned
    int needsPassword_ = 0;
    int saveAmount_ = 0;
    int takeAmount_ = 0;
    int boxDeposit_ = 0;
    std::string password_;
    engine::EditBox* amountBox_ = nullptr;  // a child
};
