#pragma once

#include "Classes/network/MCChannelDelegate.h"
#include "Classes/network/MCHandler.h"
#include "Classes/network/MCLooper.h"
#include "platform/engine/Ref.h"

#include <atomic>

// A connection's pump. The worker calls its channel-delegate operations on the worker thread;
// each posts one message to the pump's own looper. Once per frame the engine's scheduler calls
// update on the main thread, which replays, in order, every message that was queued when the
// update began; what arrives meanwhile waits for the next frame. So a failure is heard within
// a frame of reaching the queue, and the queue never holds more than one frame's arrivals
// however small the pieces a peer's bytes come in.
class MCNetworkTask : public engine::Ref, public MCHandler, public MCChannelDelegate {
public:
    enum MessageType {
        kDataRecived = 1,
        kDataSent = 2,
        kException = 3,
        kConnected = 4,
        kChannelRemoved = 5,
        kDetached = 6,
    };

    // Main thread: an autoreleased pump that replays to the delegate.
    static MCNetworkTask* create(MCChannelDelegate* delegate);

    // Main thread, once per frame. Stops early when the connection lets go of its pump
    // (unschedules the update) while it hears an event.
    void update(float dt);
    // Main thread: replays one message to the delegate.
    int32_t handleMessage(MCMessage* message) override;

    // Worker thread: queue the event for the main thread. onDataRecived copies the bytes and
    // returns 1 (nothing queued) when the copy cannot be made.
    int onDataRecived(const char* data, int length, int channelId) override;
    void onDataSent(int channelId) override;
    void onException(int channelId, int code) override;
    void onConnected(int channelId) override;
    void onChannelRemoved(int channelId) override;
    void onDetached() override;
    // Worker thread: the paused flag (nothing reads it; traffic goes on while paused).
    void onResume() override { paused_ = false; }
    void onPause() override { paused_ = true; }
    bool isPaused() override { return paused_; }

    ~MCNetworkTask() override;

private:
    MCNetworkTask() : MCHandler(&events_) {}
    bool init(MCChannelDelegate* delegate);
    void post(int type, int arg1, int arg2 = 0, void* object = nullptr);

    MCLooper events_;
    MCChannelDelegate* delegate_ = nullptr;
    std::atomic<bool> paused_{false};
};
