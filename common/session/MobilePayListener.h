#pragma once

// What the store's pay flow tells the screen it runs over (the table, the hall scenes, the
// store): the start and end of each network request of its own, by request kind, and the
// outcome of the payment.
//
// Main thread only.
class MobilePayListener {
public:
    virtual void onRequestStart(int kind) = 0;
    virtual void onRequestFinish(int kind) = 0;
    virtual void onSuccess(const char* text) = 0;
    virtual void onError(int code, const char* text) = 0;
    virtual void onCancel() = 0;
    // The store's layer has gone.
    virtual void onLayerRemoved() = 0;

protected:
    ~MobilePayListener() = default;
};
