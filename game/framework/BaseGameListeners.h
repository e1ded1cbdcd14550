#pragma once

#include "common/ui/OnNegativeClickListener.h"
#include "common/ui/OnPositiveClickListener.h"

class BaseGame;

// The table's message-box listeners: each holds the table it was made for (and up to two
// numbers) and calls one of its operations on a click; a listener without a table does
// nothing. `create` gives an autoreleased listener.
class BaseGamePositiveListener : public OnPositiveClickListener {
public:
    explicit BaseGamePositiveListener(BaseGame* table, int first = 0, int second = 0)
        : table_(table), first_(first), second_(second) {}
    void onPositiveClick() override {}

protected:
    BaseGame* table_;
    int first_;
    int second_;
};

class BaseGameNegativeListener : public OnNegativeClickListener {
public:
    explicit BaseGameNegativeListener(BaseGame* table) : table_(table) {}
    void onNegativeClick() override {}

protected:
    BaseGame* table_;
};

// OK goes back to the lobby.
class GameStartedErrorListener : public BaseGamePositiveListener {
public:
    using BaseGamePositiveListener::BaseGamePositiveListener;
    static GameStartedErrorListener* create(BaseGame* table);
    void onPositiveClick() override;
};

// OK goes to the login.
class SocketGracefullyErrorListener : public BaseGamePositiveListener {
public:
    using BaseGamePositiveListener::BaseGamePositiveListener;
    static SocketGracefullyErrorListener* create(BaseGame* table);
    void onPositiveClick() override;
};

// OK goes to the login.
class GameKickedOff : public BaseGamePositiveListener {
public:
    using BaseGamePositiveListener::BaseGamePositiveListener;
    static GameKickedOff* create(BaseGame* table);
    void onPositiveClick() override;
};

// OK disconnects and goes back to the lobby.
class GameKickedOffIdlePlayer : public BaseGamePositiveListener {
public:
    using BaseGamePositiveListener::BaseGamePositiveListener;
    static GameKickedOffIdlePlayer* create(BaseGame* table);
    void onPositiveClick() override;
};

// OK runs the table's abort handling (back to the lobby).
class GameAbortListener : public BaseGamePositiveListener {
public:
    using BaseGamePositiveListener::BaseGamePositiveListener;
    static GameAbortListener* create(BaseGame* table);
    void onPositiveClick() override;
};

// OK offers the safe box for the amount left of the daily limit.
class GameDepositLimitDaily : public BaseGamePositiveListener {
public:
    using BaseGamePositiveListener::BaseGamePositiveListener;
    static GameDepositLimitDaily* create(BaseGame* table, int amount);
    void onPositiveClick() override;
};

// OK opens the safe box with the shortfall and the excess.
class GameMoveSafeBoxDeposit : public BaseGamePositiveListener {
public:
    using BaseGamePositiveListener::BaseGamePositiveListener;
    static GameMoveSafeBoxDeposit* create(BaseGame* table, int shortfall, int excess);
    void onPositiveClick() override;
};

// Cancel leaves the table.
class GameNegativeSafeBoxDeposit : public BaseGameNegativeListener {
public:
    using BaseGameNegativeListener::BaseGameNegativeListener;
    static GameNegativeSafeBoxDeposit* create(BaseGame* table);
    void onNegativeClick() override;
};

// Cancel runs the table's quick-pay refusal.
class GameStartupSkyPay : public BaseGameNegativeListener {
public:
    using BaseGameNegativeListener::BaseGameNegativeListener;
    static GameStartupSkyPay* create(BaseGame* table);
    void onNegativeClick() override;
};
