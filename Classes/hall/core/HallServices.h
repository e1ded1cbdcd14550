#pragma once

#include "Classes/hall/core/HallRecords.h"
#include "common/session/Installable.h"

#include <string>

// What the hall core reaches of folders built after it: the updater's files, the push
// service, the prop client and the store's wealth listener. Each is installed by its folder
// at start-up; until then `shared()` is null and the hall core's call does nothing.
//
// Main thread only.

// The updater: deletes the downloaded update files.
class UpdateFiles : public Installable<UpdateFiles> {
public:
    virtual void cleanupDownloadPath(bool all) = 0;

protected:
    ~UpdateFiles() = default;
};

// The push service: binds the device to an account ("" for none).
class PushRegistry : public Installable<PushRegistry> {
public:
    virtual void registerPush(const std::string& account) = 0;

protected:
    ~PushRegistry() = default;
};

// The prop client on the assist servers: drops the client it has, makes a new one and
// connects it. The servers are valid during the call only.
class PropService : public Installable<PropService> {
public:
    virtual void renew(int count, const _tagASSIST_SERVER* servers) = 0;

protected:
    ~PropService() = default;
};

// The store's listener of the platform-currency and membership answers, kept by the pay
// wrapper while the store shows them; null when nobody listens.
class PayWrapResultListener : public Installable<PayWrapResultListener> {
public:
    virtual void onQueryWealthResultSucceed(double value) = 0;
    virtual void onQueryWealthResultFailed(int code, const char* text) = 0;  // UTF-8
    virtual void onExchangeWealthResultSucceed() = 0;
    virtual void onExchangeWealthResultFailed(int code, const char* text) = 0;
    virtual void onBuyVipResultSucceed() = 0;
    virtual void onBuyVipResultFailed() = 0;

protected:
    ~PayWrapResultListener() = default;
};
