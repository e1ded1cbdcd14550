#pragma once

// What the safe-box plane asks of its host (the table, over the game connection; the hall,
// over the hall connection): save into the box, take out of it (with the result of the
// random-key check), fetch a random key, update the carried deposit, and look at the box.
//
// Main thread only.
class SafeBoxListener {
public:
    virtual void onTransferDeposit(int amount) = 0;
    virtual void onMoveSaveDeposit(int amount, int keyResult) = 0;
    virtual void onGetRndKey() = 0;
    // Adds (direction 0) or takes (direction 1) the amount to the carried deposit; the new one.
    virtual int onUpdateDeposit(int amount, int direction) = 0;
    virtual void onQueryDeposit() = 0;

protected:
    ~SafeBoxListener() = default;
};
