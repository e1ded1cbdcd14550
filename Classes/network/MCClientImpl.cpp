/*
 * Turns client calls into posts to the network worker, and the pump's replayed events into
 * listener notifications. Requests run from sendRequest through the codec to
 * onProtobufEncodeSuccess, which queues the frame; received bytes run from onDataRecived through
 * the codec to onProtobufDecodeSuccess and the listener. The two directions share channelId_,
 * which is -1 while no channel is held: data, connect and failure events with another id are
 * dropped. init must succeed before the client is used, since it sets up the worker, queue and
 * pump.
 */
#include "Classes/network/MCClientImpl.h"

#include "Classes/network/MCAsyncNobTask.h"
#include "Classes/network/MCNetworkTask.h"
#include "Classes/network/MMCcpChannel.h"
#include "common/kit/CBuffer.h"
#include "platform/base/Log.h"
#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <iterator>

namespace {

const char kAttemptKey[] = "MCClientImpl::onAttempt";
constexpr int kVersion = 1;
constexpr int kMessageType = 1;

// A code outside the two definite failures means the result of the connect could not be read, so
// the listener hears that the outcome is unknown.
int eventForCode(int code) {
    switch (code) {
        case MMCcpChannel::kError:
            return mc::kEventError;
        case MMCcpChannel::kClosedByPeer:
            return mc::kEventClosed;
        default:
            return mc::kEventOutcomeUnknown;
    }
}

}  // namespace

MCClientImpl::MCClientImpl() : codec_(this) {}

MCClientImpl::~MCClientImpl() {
    // The timer and the update callback hold raw pointers, so both are unscheduled before the
    // memory goes. pump_ is null when init stopped early.
    cancelAttempt();
    if (pump_) {
        engine::Scheduler::shared().unscheduleUpdate(pump_);
        pump_->release();
    }
}

bool MCClientImpl::init(const char* host, const char* port, mc::MCClientNotify* notify) {
    host_ = host ? host : "";
    port_ = port ? port : "";
    notify_ = notify;
    if (!codec_.keyed()) {
        platform::log("MCClient: no connection to %s:%s opens without a usable codec_key "
                      "setting; load the settings file first",
                      host_.c_str(), port_.c_str());
        return false;
    }
    worker_ = MCAsyncNobTask::getSharedAsyncNobTask();
    sendQueue_ = std::make_unique<MCAsyncNobDataSource>(worker_);
    pump_ = MCNetworkTask::create(this);
    if (!pump_) return false;
    // The pump comes autoreleased; this reference keeps it alive until the destructor.
    pump_->retain();
    MCNetworkTask* pump = pump_;
    engine::Scheduler::shared().scheduleUpdate(
        pump_, [pump](float dt) { pump->update(dt); }, 0);
    addChannel();
    return true;
}

void MCClientImpl::addChannel() {
    channelId_ = worker_->addChannelAsync(host_.c_str(), port_.c_str(), pump_, sendQueue_.get());
    retain();  // the channel's reference, given up when the worker reports it removed
}

// Only asks for the removal: the channel's reference stays until onChannelRemoved. Setting the id
// to -1 makes late events of the old channel fail the id checks.
void MCClientImpl::removeChannel() {
    if (channelId_ != -1) worker_->removeChannelAsync(channelId_);
    channelId_ = -1;
    connected_ = 0;
}

// Returns the session number, or -1 when nothing was sent. The number is used up only by a
// successful encode: with serial_ at 4, a failed encode of session 5 leaves 4, and the next
// request tries 5 again.
int MCClientImpl::sendRequest(int requestId, char* data, int length, bool needEcho) {
    if (channelId_ == -1 || !connected_) return -1;
    int session = serial_ + 1;
    if (!codec_.encode(kVersion, requestId, data, length, kMessageType, session, needEcho)) {
        return -1;
    }
    serial_ = session;
    return session;
}

int MCClientImpl::reconnection(int maxAttempts) {
    if (pending_ || destroyed_) return 0;
    maxAttempts_ = maxAttempts;
    scheduleAttempt();
    return 0;
}

void MCClientImpl::scheduleAttempt() {
    constexpr int lastDelay = static_cast<int>(std::size(kAttemptDelays)) - 1;
    // The index is the number of attempts already made: the delays are 0, 2 and 5 for counts 0, 1
    // and 2, and a count of 3 is clamped to 2, so it waits 5 again.
    float delay = kAttemptDelays[std::clamp(attempts_, 0, lastDelay)];
    engine::Scheduler::shared().scheduleOnce(
        this, kAttemptKey, [this](float) { onAttempt(); }, delay);
    // Outlives the timer: it stays true while the attempt's channel is connecting, so reconnection
    // ignores calls until onConnected, onException or cancelAttempt clears it.
    pending_ = true;
}

bool MCClientImpl::attemptScheduled() const {
    return engine::Scheduler::shared().isScheduled(this, kAttemptKey);
}

void MCClientImpl::cancelAttempt() {
    engine::Scheduler::shared().unschedule(this, kAttemptKey);
    pending_ = false;
}

void MCClientImpl::onAttempt() {
    ++attempts_;
    platform::log("MCClientImpl::onAttempt() %s:%s attempt %d of %d", host_.c_str(), port_.c_str(),
                  attempts_, maxAttempts_);
    removeChannel();
    addChannel();
}

int MCClientImpl::disconnect() {
    sendQueue_->clearAsync();
    removeChannel();
    // An attempt scheduled or under way would otherwise connect again, or stay pending.
    cancelAttempt();
    attempts_ = 0;
    return 0;
}

// A second call returns early, so the owner's reference is not given up twice. Clearing notify_
// silences events that the pump still replays before the worker confirms.
int MCClientImpl::destroy() {
    if (destroyed_) return 0;
    destroyed_ = true;
    if (channelId_ != -1) disconnect();
    // disconnect is skipped when no channel is held, yet an attempt may still wait on its timer.
    cancelAttempt();
    notify_ = nullptr;
    // The owner's reference goes once the worker has let go of the queue and the pump.
    worker_->detachAsync(pump_);
    return 0;
}

int MCClientImpl::resume() {
    worker_->notifyResumeAsync(pump_);
    return 0;
}

int MCClientImpl::pause() {
    worker_->notifyPauseAsync(pump_);
    return 0;
}

int MCClientImpl::onProtobufEncodeSuccess(CBuffer* frame) {
    sendQueue_->dataPushBackAsync(frame);
    return 1;
}

int MCClientImpl::onProtobufDecodeSuccess(int msgType, CBuffer* payload, int requestId, int session,
                                          bool) {
    // Frees the payload on each path, the early return included. pData points into it, so a
    // listener must copy what it wants to keep after the call.
    std::unique_ptr<CBuffer> owned(payload);
    // The listener may have given up the channel while an earlier frame of the same chunk
    // was delivered: the rest of that stream is no longer its.
    if (!notify_ || channelId_ == -1) return 1;
    _tagCONTEXT_HEAD head;
    head.nSessionId = session;
    REQUEST request;
    request.nMsgType = msgType;
    request.nRequestID = requestId;
    if (payload && payload->GetBufferLen() > 0) {
        request.nDataLen = static_cast<int32_t>(payload->GetBufferLen());
        request.pData = reinterpret_cast<char*>(payload->GetBuffer());
    }
    notify_->onDataReceived(this, &head, &request);
    return 1;
}

int MCClientImpl::onDataRecived(const char* data, int length, int channelId) {
    if (channelId_ == -1 || channelId != channelId_) return 0;
    // The id is compared again after decoding, because a listener called from inside it may have
    // dropped or replaced the channel, and the broken stream is then no longer the current one.
    if (codec_.decode(data, length) == zr::mobile_proxy::protobuf_codec::kStreamBroken &&
        channelId_ == channelId) {
        platform::log("MCClientImpl::onDataRecived() %s:%s sent a broken stream", host_.c_str(),
                      port_.c_str());
        onException(channelId, MMCcpChannel::kError);
    }
    return 0;
}

void MCClientImpl::onDataSent(int) {}

void MCClientImpl::onConnected(int channelId) {
    if (channelId != channelId_) return;  // a channel given up before it connected
    pending_ = false;
    // With the count at 0, a later loss of this channel is reported to the listener at once and
    // not retried by onException.
    attempts_ = 0;
    connected_ = 1;
    codec_.reset();  // a new stream: nothing of the old one may prefix it
    deliverEvent(mc::kEventConnected);
}

// Retries only continue a reconnection already begun: a first connect fails with attempts_ at 0
// and is reported. With maxAttempts_ at 3, failures at counts 1 and 2 schedule another attempt,
// and the failure at 3 resets the count and delivers the event.
void MCClientImpl::onException(int channelId, int code) {
    if (channelId_ == -1 || channelId != channelId_) return;  // already given up
    platform::log("MCClientImpl::onException() %s:%s channel %d code %d", host_.c_str(),
                  port_.c_str(), channelId, code);
    // Must come before the call to reconnection, which returns without scheduling while this is
    // true.
    pending_ = false;
    if (attempts_ > 0 && attempts_ < maxAttempts_) {
        reconnection(maxAttempts_);
        return;
    }
    attempts_ = 0;
    deliverEvent(eventForCode(code));
    // The listener may have disconnected, destroyed or reconnected from inside the event.
    if (channelId_ == channelId) removeChannel();
}

void MCClientImpl::onChannelRemoved(int) {
    // Balances the retain in addChannel. The release is deferred because the pump is still calling
    // into this object.
    autorelease();
}

void MCClientImpl::onDetached() {
    autorelease();
}

// Events share the listener's data callback: the event number travels in nRequestID.
void MCClientImpl::deliverEvent(int event) {
    if (!notify_) return;
    _tagCONTEXT_HEAD head;
    REQUEST request;
    request.nMsgType = kMessageType;
    request.nRequestID = event;
    notify_->onDataReceived(this, &head, &request);
}
