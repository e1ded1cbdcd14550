#pragma once

// Told when a waiting layer's time-out passed before the awaited answer came.
class UnexpectionListener {
public:
    virtual void onUnexpectionListener() = 0;

protected:
    ~UnexpectionListener() = default;
};
