/*
 * Turns dialogs and service calls into the lines that tests compare. A dialog passes its listeners
 * to describe(), which tries the known listener types in turn through named() and yields a kind
 * with its value; the result goes through note() into the scene's list. RecordingServices
 * registers itself in four global slots on construction, after which the hall's forwarded calls
 * land in its own list.
 */
#include "tests/Classes/hall/core/HallSceneFakes.h"

namespace hallfakes {

namespace {

// The probe is the result of the dynamic_cast for one candidate type; null means no match and
// leaves out as it was. On a match the type's name replaces "plain", followed by the value when it
// isn't zero: a KeepDeposit carrying 500 becomes "KeepDeposit:500", one carrying 0 just
// "KeepDeposit".
template <class Listener>
bool named(std::string& out, const char* name, Listener* listener, const void* probe) {
    if (!probe) return false;
    out = name;
    if (auto* valued = dynamic_cast<BasePositiveListener*>(listener)) {
        if (valued->value()) out += ":" + std::to_string(valued->value());
    }
    if (auto* valued = dynamic_cast<BaseNegativeListener*>(listener)) {
        if (valued->value()) out += ":" + std::to_string(valued->value());
    }
    return true;
}

}  // namespace

// Uses the local names out and listener, so it works only in a function that has both. The type's
// spelling becomes the recorded text, so renaming a listener class changes the lines tests expect.
#define QUIB_NAMED(type) named(out, #type, listener, dynamic_cast<type*>(listener))

std::string describe(OnPositiveClickListener* listener) {
    std::string out = listener ? "plain" : "-";
    if (!listener) return out;
    // The || chain stops at the first type that matches, so a type derived from another in the
    // list has to come before it. A type not listed stays "plain".
    QUIB_NAMED(ConnectErrorListener) || QUIB_NAMED(HardidMismatchListener) ||
        QUIB_NAMED(LogonHardidMismatchListener) || QUIB_NAMED(UpdateListener) ||
        QUIB_NAMED(SignupOk) || QUIB_NAMED(QuickSignupOk) || QUIB_NAMED(KickedOff) ||
        QUIB_NAMED(GameExitListener) || QUIB_NAMED(CloseLoginErrBoxListener) ||
        QUIB_NAMED(MoveSafeBoxDeposit) || QUIB_NAMED(DepositOverFlow) || QUIB_NAMED(RoomNeedDXXW) ||
        QUIB_NAMED(DepositLimitDaily) || QUIB_NAMED(KeepDeposit) || QUIB_NAMED(ActiveListener);
    return out;
}

std::string describe(OnNegativeClickListener* listener) {
    std::string out = listener ? "plain" : "-";
    if (!listener) return out;
    QUIB_NAMED(StartupSkyPay) || QUIB_NAMED(GameContinueListener);
    return out;
}

#undef QUIB_NAMED

// note("f", {1, 2}) records "f(1,2)". A comma is left out while the line still ends in the opening
// bracket, and an empty list gives "f()".
void RecordingScene::note(const std::string& name, std::initializer_list<long long> values) {
    std::string call = name + "(";
    for (long long value : values) call += (call.back() == '(' ? "" : ",") + std::to_string(value);
    calls.push_back(call + ")");
}

void RecordingScene::showDialog(const char* text, OnPositiveClickListener* positive,
                                OnNegativeClickListener* negative) {
    lastPositive = positive;
    lastNegative = negative;
    note(std::string("showDialog(") + text + "|" + describe(positive) + "|" + describe(negative) +
         ")");
}

void RecordingScene::showDepositNotEnoughDialog(const char* text, OnPositiveClickListener* positive,
                                                OnNegativeClickListener* negative) {
    lastPositive = positive;
    lastNegative = negative;
    note(std::string("showDepositNotEnoughDialog(") + text + "|" + describe(positive) + "|" +
         describe(negative) + ")");
}

// Each slot holds one service, so a second instance would take over all four, and whichever is
// destroyed first would empty them for both.
RecordingServices::RecordingServices() {
    UpdateFiles::install(this);
    PushRegistry::install(this);
    PropService::install(this);
    PayWrapResultListener::install(this);
}

RecordingServices::~RecordingServices() {
    UpdateFiles::install(nullptr);
    PushRegistry::install(nullptr);
    PropService::install(nullptr);
    PayWrapResultListener::install(nullptr);
}

// Empties the pay listener's slot alone; the other three services go on recording.
void RecordingServices::stopListening() {
    PayWrapResultListener::install(nullptr);
}

void RecordingServices::cleanupDownloadPath(bool all) {
    calls.push_back("cleanupDownloadPath(" + std::to_string(all) + ")");
}
void RecordingServices::registerPush(const std::string& account) {
    calls.push_back("registerPush(" + account + ")");
}
void RecordingServices::renew(int count, const _tagASSIST_SERVER* servers) {
    std::string call = "renew(" + std::to_string(count);
    // Each address is read up to its terminator. With a count of 0 the array isn't touched and the
    // line is "renew(0)".
    for (int i = 0; i < count; ++i) call += "," + std::string(servers[i].szServerIP);
    calls.push_back(call + ")");
}
void RecordingServices::onQueryWealthResultSucceed(double value) {
    // The cast drops the fraction: 12.9 is recorded as 12.
    calls.push_back("onQueryWealthResultSucceed(" + std::to_string(static_cast<int>(value)) + ")");
}
void RecordingServices::onQueryWealthResultFailed(int code, const char* text) {
    calls.push_back("onQueryWealthResultFailed(" + std::to_string(code) + "," + text + ")");
}
void RecordingServices::onExchangeWealthResultSucceed() {
    calls.push_back("onExchangeWealthResultSucceed");
}
void RecordingServices::onExchangeWealthResultFailed(int code, const char* text) {
    calls.push_back("onExchangeWealthResultFailed(" + std::to_string(code) + "," + text + ")");
}
void RecordingServices::onBuyVipResultSucceed() {
    calls.push_back("onBuyVipResultSucceed");
}
void RecordingServices::onBuyVipResultFailed() {
    calls.push_back("onBuyVipResultFailed");
}

}  // namespace hallfakes
