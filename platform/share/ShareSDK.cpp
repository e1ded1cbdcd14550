/*
 * Records each share and queues its result, which a timer hands to the caller's handler in a later
 * frame. The state and error text are copied into the queue when the share is made, so choosing
 * another result afterwards affects only later shares. A share made before opening is logged but
 * otherwise treated alike.
 */
#include "platform/share/ShareSDK.h"

#include "platform/base/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Scheduler.h"

namespace share {

namespace {
constexpr const char* kDeliverKey = "ShareSDK::deliver";
}

ShareSDK& ShareSDK::shared() {
    static ShareSDK sdk;
    return sdk;
}

void ShareSDK::open(const std::string& appKey) {
    engine::assertMainThread("ShareSDK::open");
    appKey_ = appKey;
}

void ShareSDK::shareContent(int platform, const Content& content, ResultHandler handler) {
    engine::assertMainThread("ShareSDK::shareContent");
    if (!isOpen()) platform::log("ShareSDK: share to %d before open: open the SDK first", platform);
    shares_.push_back({platform, content});
    pending_.push_back({platform, nextState_, nextError_, std::move(handler)});
    // A timer scheduled now first runs in the next frame.
    engine::Scheduler::shared().scheduleOnce(this, kDeliverKey, [this](float) { deliver(); }, 0);
}

void ShareSDK::deliver() {
    // The queue is swapped out first because a handler may share again: that result lands in the
    // emptied queue and waits for its own delivery, leaving this loop's vector untouched.
    std::vector<Pending> due;
    due.swap(pending_);
    for (Pending& result : due) {
        Content error;
        if (result.state == kFail) error["error_msg"] = result.error;
        if (result.handler) result.handler(result.state, result.platform, Content{}, error);
    }
}

void ShareSDK::setNextResult(int state, const std::string& error) {
    nextState_ = state;
    nextError_ = error;
}

void ShareSDK::reset() {
    engine::Scheduler::shared().unschedule(this, kDeliverKey);
    appKey_.clear();
    shares_.clear();
    pending_.clear();
    nextState_ = kSuccess;
    nextError_.clear();
}

}  // namespace share
