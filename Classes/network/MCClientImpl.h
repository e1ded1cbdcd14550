#pragma once

#include "Classes/network/MCAsyncNobDataSource.h"
#include "Classes/network/MCChannelDelegate.h"
#include "Classes/network/MCClient.h"
#include "Classes/network/protobuf_codec.h"
#include "Classes/network/protobuf_codec_delegate.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>

class MCAsyncNobTask;
class MCNetworkTask;

// The connection behind mc::MCClient. It never touches a socket: it posts to the worker and
// hears back through its pump, once per frame.
//
// Life: creation leaves one reference for the owner; each channel the connection adds holds
// one more until the worker reports it removed. destroy() asks the worker to confirm that it
// has let go of the send queue and the pump, and gives up the owner's reference then.
//
// Main thread only.
class MCClientImpl : public engine::Ref,
                     public mc::MCClient,
                     public zr::mobile_proxy::protobuf_codec_delegate,
                     public MCChannelDelegate {
public:
    static constexpr int kDefaultMaxAttempts = 3;
    // The delay before a reconnection attempt, by the number of attempts made so far; later
    // attempts wait as long as the last.
    static constexpr float kAttemptDelays[] = {0.0f, 2.0f, 5.0f};

    MCClientImpl();
    ~MCClientImpl() override;

    bool init(const char* host, const char* port, mc::MCClientNotify* notify);

    // mc::MCClient
    int sendRequest(int requestId, char* data, int length, bool needEcho) override;
    int reconnection(int maxAttempts) override;
    int disconnect() override;
    int destroy() override;
    int resume() override;
    int pause() override;

    // The codec's delegate.
    int onProtobufDecodeSuccess(int msgType, CBuffer* payload, int requestId, int session,
                                bool needEcho) override;
    int onProtobufEncodeSuccess(CBuffer* frame) override;

    // The channel's delegate, called by the pump on the main thread.
    int onDataRecived(const char* data, int length, int channelId) override;
    void onDataSent(int channelId) override;
    void onException(int channelId, int code) override;
    void onConnected(int channelId) override;
    void onChannelRemoved(int channelId) override;
    void onDetached() override;
    void onResume() override {}
    void onPause() override {}
    bool isPaused() override { return false; }

    int channelId() const { return channelId_; }
    // A reconnection attempt waits on its timer.
    bool attemptScheduled() const;

private:
    void addChannel();
    void removeChannel();
    void scheduleAttempt();
    void cancelAttempt();
    void onAttempt();
    void deliverEvent(int event);

    std::unique_ptr<MCAsyncNobDataSource> sendQueue_;
    MCNetworkTask* pump_ = nullptr;
    int channelId_ = -1;
    zr::mobile_proxy::protobuf_codec codec_;
    mc::MCClientNotify* notify_ = nullptr;
    int serial_ = 0;
    int attempts_ = 0;
    int maxAttempts_ = kDefaultMaxAttempts;
    bool pending_ = false;
    int connected_ = 0;
    bool destroyed_ = false;
    std::string host_;
    std::string port_;
    MCAsyncNobTask* worker_ = nullptr;
};
