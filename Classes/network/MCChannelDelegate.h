#pragma once

// The listener of one channel's events. The worker calls it on its own thread; the pump
// (MCNetworkTask) replays each call on the main thread to the connection.
class MCChannelDelegate {
public:
    virtual ~MCChannelDelegate() = default;

    // Bytes received on the channel: at most 2,047 at a time, valid only during the call.
    virtual int onDataRecived(const char* data, int length, int channelId) = 0;
    // A whole frame of the send queue has been written.
    virtual void onDataSent(int channelId) = 0;
    // The channel failed: 1 error, 2 closed by the peer, -1 the connect's outcome was unknown.
    virtual void onException(int channelId, int code) = 0;
    virtual void onConnected(int channelId) = 0;
    // The worker has freed the channel; it sends nothing more about it.
    virtual void onChannelRemoved(int channelId) = 0;
    virtual void onResume() = 0;
    virtual void onPause() = 0;
    virtual bool isPaused() = 0;
    // The worker has handled every message posted before the detach request that named this
    // delegate or its send queue, and will touch neither again.
    virtual void onDetached() = 0;
};
