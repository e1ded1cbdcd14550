#pragma once

#include "common/session/Installable.h"

class BaseGame;

// The store's quick pay as the table asks for it: an order of silver for a price in yuan,
// placed while the table shows its trade waiting layer. The store installs its object at
// start-up; until then `shared()` is null and the table says that quick pay is not available.
//
// The store reports its own requests to the table (`onRequestStart`, `onRequestFinish`) and
// ends the order with the table's `createTradeSuccess` or `createTradeFailed(text)`.
//
// Main thread only.
class QuickPay : public Installable<QuickPay> {
public:
    virtual void placeOrder(int price, BaseGame* table) = 0;
    // The table is going: nothing is reported to it any more.
    virtual void forgetTable(BaseGame* table) = 0;

protected:
    ~QuickPay() = default;  // owned by the store
};
