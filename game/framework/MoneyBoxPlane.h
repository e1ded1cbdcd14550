#pragma once

#include "platform/engine/Layer.h"

class SafeBoxListener;

// The hall's safe-box plane as the table opens it: a full-screen layer that moves silver
// between the game deposit and the safe box through its listener, and is told the server's
// answers. The hall scenes make the plane and install its factory at start-up; until then
// `create` gives null and the table opens no plane.
//
// The plane calls its listener: `onTransferDeposit(amount)` to save into the box;
// `onMoveSaveDeposit(amount, 0)` to take out when no password is needed; with one,
// `onGetRndKey()` first and, once the key has come (`moveDeposit`), `onMoveSaveDeposit`
// with the key result.
//
// Main thread only.
class MoneyBoxPlane : public engine::Layer {
public:
    using Factory = MoneyBoxPlane* (*)(int kind, int deposit, int shortfall, int excess,
                                       SafeBoxListener* listener);

    // An autoreleased plane of the kind for a game deposit, with the shortfall and the excess
    // of a deposit outside the room's range (or 0 and 0); null when none can be made.
    static MoneyBoxPlane* create(int kind, int deposit, int shortfall, int excess,
                                 SafeBoxListener* listener);
    // Null uninstalls.
    static void installFactory(Factory factory);

    // The box deposit and whether taking out needs the password.
    virtual void updateBoxDeposit(int deposit, int needsPassword) = 0;
    // A take-out succeeded: the box loses the amount, the listener's game deposit gains it
    // (`onUpdateDeposit(amount, 0)`); the plane says so and removes itself.
    virtual void updateMoveDeposit() = 0;
    // A save succeeded: the box gains the amount, the game deposit loses it
    // (`onUpdateDeposit(amount, 1)`); the plane says so and removes itself.
    virtual void updateTransferDeposit() = 0;
    // The random key has come: the key result of it and the entered password goes to
    // `onMoveSaveDeposit`.
    virtual void moveDeposit(int randomKey) = 0;
    // Puts the amount, capped at the box deposit, into the amount field.
    virtual void updateEditDeposit(int amount) = 0;
    // The daily salary, for the plane's salary panel when it has one.
    virtual void updatePlaneSalary(int amount) = 0;

protected:
    MoneyBoxPlane() = default;
};
