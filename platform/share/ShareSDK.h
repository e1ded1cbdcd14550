#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// The social-sharing SDK as the game calls it through its native bridge: opened once with the
// application's key, then asked to share a dictionary of content to a platform. Each share's
// result reaches its handler on the main thread in a later frame, as the real SDK's callback
// does.
//
// This machine has no SDK: the stand-in records every share and answers with the state its
// owner chose (`setNextResult`; success unless told otherwise). Nothing leaves the process.
//
// Main thread only.
namespace share {

// Platform numbers of the SDK.
enum Platform {
    kSinaWeibo = 1,
    kSms = 19,
    kWeChatSession = 22,
    kWeChatTimeline = 23,
};

// Result states of the SDK.
enum State {
    kBegin = 0,
    kSuccess = 1,
    kFail = 2,
    kCancel = 3,
};

using Content = std::map<std::string, std::string>;
// (state, platform, user information, error information).
using ResultHandler = std::function<void(int, int, const Content&, const Content&)>;

class ShareSDK {
public:
    struct Share {
        int platform;
        Content content;
    };

    static ShareSDK& shared();

    // Opens the SDK with the application's key (kept, never logged).
    void open(const std::string& appKey);
    bool isOpen() const { return !appKey_.empty(); }

    // Shares the content to the platform; the handler (may be empty) gets the result later.
    void shareContent(int platform, const Content& content, ResultHandler handler);

    // --- the stand-in's owner ---------------------------------------------------------------
    // The state (and error text for a failure) the following shares answer.
    void setNextResult(int state, const std::string& error = {});
    const std::vector<Share>& shares() const { return shares_; }
    // Whether results wait for their frame.
    bool hasPending() const { return !pending_.empty(); }
    // Tests: closed, nothing shared, nothing pending, success again.
    void reset();

private:
    ShareSDK() = default;
    void deliver();

    struct Pending {
        int platform;
        int state;
        std::string error;
        ResultHandler handler;
    };
    std::string appKey_;
    std::vector<Share> shares_;
    std::vector<Pending> pending_;
    int nextState_ = kSuccess;
    std::string nextError_;
};

}  // namespace share
