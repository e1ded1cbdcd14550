#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "common/text/StringUtils.h"
#include "common/ui/Toast.h"
#include "game/framework/BaseGame.h"
#include "game/framework/MoneyBoxPlane.h"
#include "game/framework/QuickPay.h"
#include "game/framework/SafeBoxListener.h"
#include "platform/engine/Ref.h"

// The hall's safe-box plane and the store's quick pay as the table meets them.
namespace moneyfakes {

// The plane as the hall's behaves towards its listener; the test plays its user (`save`,
// `take`). The key result of a password take is the key plus the password's length, the
// stand-in for the hall core's calculation.
class FakeMoneyBoxPlane : public MoneyBoxPlane {
public:
    struct Made {
        int kind, deposit, shortfall, excess;
    };
    static inline std::vector<Made> made;  // every plane the factory made

    static MoneyBoxPlane* make(int kind, int deposit, int shortfall, int excess,
                               SafeBoxListener* listener) {
        made.push_back({kind, deposit, shortfall, excess});
        auto* plane = new FakeMoneyBoxPlane(listener);
        plane->gameDeposit = deposit;
        return engine::finishCreate(plane, plane->init());
    }

    // The user saves into the box, or takes out of it.
    void save(int amount) {
        amount_ = amount;
        listener_->onTransferDeposit(amount);
    }
    void take(int amount, const std::string& enteredPassword = {}) {
        amount_ = amount;
        password_ = enteredPassword;
        if (needsPassword) return listener_->onGetRndKey();
        listener_->onMoveSaveDeposit(amount, 0);
    }

    void updateBoxDeposit(int deposit, int password) override {
        boxDeposit = deposit;
        needsPassword = password != 0;
        ++boxDepositsShown;
    }
    void updateMoveDeposit() override {
        boxDeposit -= amount_;
        gameDeposit = listener_->onUpdateDeposit(amount_, 0);
        succeed();
    }
    void updateTransferDeposit() override {
        boxDeposit += amount_;
        gameDeposit = listener_->onUpdateDeposit(amount_, 1);
        succeed();
    }
    void moveDeposit(int randomKey) override {
        listener_->onMoveSaveDeposit(amount_, randomKey + static_cast<int>(password_.size()));
    }
    void updateEditDeposit(int amount) override { editAmount = std::min(amount, boxDeposit); }
    void updatePlaneSalary(int amount) override { salary = amount; }

    int gameDeposit = 0;
    int boxDeposit = 0;
    bool needsPassword = false;
    int boxDepositsShown = 0;
    int editAmount = -1;
    int salary = -1;

private:
    explicit FakeMoneyBoxPlane(SafeBoxListener* listener) : listener_(listener) {}
    void succeed() {
        if (engine::Node* parent = getParent()) {
            Toast::show(StringUtils::getStringById("HLS_OPERATE_SUCCEED"), Toast::kShort, parent);
        }
        removeFromParent();
    }

    SafeBoxListener* listener_;
    int amount_ = 0;
    std::string password_;
};

// Installs the fake plane's factory while it lives.
struct PlaneFactory {
    PlaneFactory() {
        FakeMoneyBoxPlane::made.clear();
        MoneyBoxPlane::installFactory(&FakeMoneyBoxPlane::make);
    }
    ~PlaneFactory() { MoneyBoxPlane::installFactory(nullptr); }
};

// The store's quick pay: it keeps each order and answers it when the test says, reporting
// its own request (kind 1) to the table the way the store does. Installs itself while it
// lives.
struct FakeQuickPay : QuickPay {
    FakeQuickPay() { QuickPay::install(this); }
    ~FakeQuickPay() { QuickPay::install(nullptr); }
    FakeQuickPay(const FakeQuickPay&) = delete;
    FakeQuickPay& operator=(const FakeQuickPay&) = delete;

    void placeOrder(int price, BaseGame* table) override {
        prices.push_back(price);
        table_ = table;
        table->onRequestStart(kOrderKind);
    }
    void forgetTable(BaseGame* table) override {
        if (table_ == table) table_ = nullptr;
    }
    void succeed() {
        if (!table_) return;
        table_->onRequestFinish(kOrderKind);
        table_->createTradeSuccess();
    }
    void fail(const char* text) {
        if (!table_) return;
        table_->onRequestFinish(kOrderKind);
        table_->createTradeFailed(text);
    }

    static constexpr int kOrderKind = 1;
    std::vector<int> prices;

private:
    BaseGame* table_ = nullptr;
};

}  // namespace moneyfakes
