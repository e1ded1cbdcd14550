/*
 * Runs a thread that connects, serves and frees network channels. Requests from outside become
 * messages, which handleMessage carries out on that thread, so the channel map and the stop flag
 * need no lock. Each turn of run handles messages first and then either idles or makes one select
 * pass over the channels. Shutting down takes a stop message followed by the join in the
 * destructor.
 */
#include "Classes/network/MCAsyncNobTask.h"

#include "Classes/network/MCAsyncNobDataSource.h"
#include "Classes/network/MCChannelDelegate.h"
#include "Classes/network/MCMessage.h"
#include "Classes/network/MCNoBlockTcpChannel.h"

#include <sys/select.h>

#include <chrono>

namespace {
MCAsyncNobTask* sharedTask = nullptr;
}

std::atomic<int> MCAsyncNobTask::selectTimeoutMs_{Tuning().selectTimeoutMs};
std::atomic<int> MCAsyncNobTask::idleSleepMs_{Tuning().idleSleepMs};
std::atomic<int> MCAsyncNobTask::connectTimeoutMs_{Tuning().connectTimeoutMs};
std::atomic<int> MCAsyncNobTask::sendBufferBytes_{Tuning().sendBufferBytes};

// The values are stored one by one, so a concurrent reader may see old and new ones mixed. The
// waits are read again whenever the loop waits, the other two when a channel is added, so existing
// channels keep theirs.
void MCAsyncNobTask::setTuning(const Tuning& tuning) {
    selectTimeoutMs_ = tuning.selectTimeoutMs;
    idleSleepMs_ = tuning.idleSleepMs;
    connectTimeoutMs_ = tuning.connectTimeoutMs;
    sendBufferBytes_ = tuning.sendBufferBytes;
}

MCAsyncNobTask::Tuning MCAsyncNobTask::tuning() {
    Tuning tuning;
    tuning.selectTimeoutMs = selectTimeoutMs_;
    tuning.idleSleepMs = idleSleepMs_;
    tuning.connectTimeoutMs = connectTimeoutMs_;
    tuning.sendBufferBytes = sendBufferBytes_;
    return tuning;
}

MCAsyncNobTask* MCAsyncNobTask::getSharedAsyncNobTask() {
    if (!sharedTask) sharedTask = new MCAsyncNobTask();
    return sharedTask;
}

void MCAsyncNobTask::purge() {
    if (!sharedTask) return;
    // Must come before the delete: the destructor joins the thread, which leaves its loop only
    // after the stop message.
    sharedTask->stopAsync();
    delete sharedTask;  // joins the thread
    sharedTask = nullptr;
}

MCAsyncNobTask::MCAsyncNobTask() : MCHandler(&messages_) {
    // Started in the constructor's body, when the looper, the wake-up and the map that run uses
    // already exist.
    thread_ = std::thread([this] { run(); });
}

MCAsyncNobTask::~MCAsyncNobTask() {
    if (thread_.joinable()) thread_.join();
}

int MCAsyncNobTask::addChannelAsync(const char* host, const char* port, MCChannelDelegate* delegate,
                                    MCDataSource* dataSource) {
    int channelId = ++lastChannelId_;
    auto channel = MCNoBlockTcpChannel::createWithHostPort(channelId, host, port);
    channel->setDelegate(delegate);
    channel->setDataSource(dataSource);
    // The message carries the channel as a bare pointer, and addChannel takes ownership again.
    // Delegate and data source are set before posting, because the worker may use the channel at
    // once.
    post(kAddChannel, 0, channel.release());
    return channelId;
}

void MCAsyncNobTask::removeChannelAsync(int channelId) {
    post(kRemoveChannel, channelId);
}

void MCAsyncNobTask::stopAsync() {
    post(kStop);
}

void MCAsyncNobTask::notifyPauseAsync(MCChannelDelegate* delegate) {
    post(kPause, 0, delegate);
}

void MCAsyncNobTask::notifyResumeAsync(MCChannelDelegate* delegate) {
    post(kResume, 0, delegate);
}

void MCAsyncNobTask::detachAsync(MCChannelDelegate* delegate) {
    post(kDetach, 0, delegate);
}

void MCAsyncNobTask::post(int type, int arg, void* object) {
    auto* message = new MCMessage;
    message->type = type;
    message->arg1 = arg;
    message->obj1 = object;
    sendMessage(message);
}

int32_t MCAsyncNobTask::handleMessage(MCMessage* message) {
    switch (message->type) {
        case kAddChannel:
            addChannel(static_cast<MMCcpChannel*>(message->obj1));
            break;
        case kRemoveChannel:
            removeChannel(message->arg1);
            break;
        case kPushData:
            static_cast<MCDataSource*>(message->obj1)
                ->dataPushBack(static_cast<CBuffer*>(message->obj2));
            break;
        case kClearData:
            static_cast<MCDataSource*>(message->obj1)->clear();
            break;
        case kStop:
            stop_ = true;
            break;
        case kPause:
            static_cast<MCChannelDelegate*>(message->obj1)->onPause();
            break;
        case kResume:
            static_cast<MCChannelDelegate*>(message->obj1)->onResume();
            break;
        case kDetach:
            static_cast<MCChannelDelegate*>(message->obj1)->onDetached();
            break;
        default:
            break;
    }
    return 0;
}

void MCAsyncNobTask::addChannel(MMCcpChannel* channel) {
    // Owned before the id check, so a channel whose id is already in the map is freed on return.
    std::unique_ptr<MMCcpChannel> owned(channel);
    int channelId = channel->channelId();
    if (channels_.count(channelId)) return;
    channels_[channelId] = std::move(owned);
    MMCcpChannel::ConnectOptions options{std::chrono::milliseconds(connectTimeoutMs_.load()),
                                         sendBufferBytes_.load()};
    // A result of 1 is reported at once as an error; otherwise the channel is left to the select
    // loop.
    if (channel->connect(options) == 1) {
        channel->exception(MMCcpChannel::kError);
    }
}

void MCAsyncNobTask::removeChannel(int channelId) {
    auto found = channels_.find(channelId);
    if (found == channels_.end()) return;
    // Read before the erase, which frees the channel. The delegate hears of the removal only
    // afterwards; an unknown id brings no call.
    MCChannelDelegate* delegate = found->second->delegate();
    channels_.erase(found);
    if (delegate) delegate->onChannelRemoved(channelId);
}

void MCAsyncNobTask::run() {
    while (!stop_) {
        messages_.excute(this);
        // Checked again here so that a stop just handled does not first wait in idle or select.
        if (stop_) break;
        if (channels_.empty()) {
            idle();
            continue;
        }
        serveChannels();
    }
}

// A message posted after the check below signals the wake-up, which ends the wait.
void MCAsyncNobTask::idle() {
    if (hasMessages()) return;
    wakeup_.wait(idleSleepMs_.load());
}

namespace {

struct WatchSets {
    fd_set readable;
    fd_set writable;
    fd_set exceptional;
    int highest = -1;

    WatchSets() {
        FD_ZERO(&readable);
        FD_ZERO(&writable);
        FD_ZERO(&exceptional);
    }

    // Connecting: writable. Connected: readable (a close or data may come at any time), and
    // writable while frames wait. Write blocked: both. Failed: not watched.
    void watch(const MMCcpChannel& channel) {
        int descriptor = channel.descriptor();
        int state = channel.state();
        if (descriptor < 0 || state == MMCcpChannel::kFailed) return;
        // A connected channel with an empty queue is not watched for writing: an idle socket is
        // nearly always writable, and select would return at once on every turn.
        bool queued = channel.dataSource() && !channel.dataSource()->isEmpty();
        if (state == MMCcpChannel::kConnected || state == MMCcpChannel::kWriteBlocked) {
            FD_SET(descriptor, &readable);
        }
        if (state == MMCcpChannel::kConnecting || state == MMCcpChannel::kWriteBlocked ||
            (state == MMCcpChannel::kConnected && queued)) {
            FD_SET(descriptor, &writable);
        }
        FD_SET(descriptor, &exceptional);
        if (descriptor > highest) highest = descriptor;
    }

    void serve(MMCcpChannel& channel) {
        int descriptor = channel.descriptor();
        // Repeats the test made in watch, so that a negative descriptor never reaches FD_ISSET.
        if (descriptor < 0 || channel.state() == MMCcpChannel::kFailed) return;
        channel.serve(FD_ISSET(descriptor, &readable), FD_ISSET(descriptor, &writable),
                      FD_ISSET(descriptor, &exceptional));
    }
};

}  // namespace

void MCAsyncNobTask::serveChannels() {
    WatchSets sets;
    for (auto& entry : channels_) sets.watch(*entry.second);
    // Channels exist but none can be watched, for instance when all have failed; idling keeps the
    // loop from spinning until a message removes them.
    if (sets.highest < 0) {
        idle();
        return;
    }
    int wake = wakeup_.descriptor();
    // Without a wake-up descriptor the select still works, but a new message waits until it
    // returns.
    if (wake >= 0) {
        FD_SET(wake, &sets.readable);
        if (wake > sets.highest) sets.highest = wake;
    }
    // With messages queued, select only polls, so sockets are still served between messages.
    int waitMs = hasMessages() ? 0 : selectTimeoutMs_.load();
    // Splits milliseconds into seconds and microseconds: 1500 becomes 1 and 500000, 10 becomes 0
    // and 10000.
    timeval timeout{waitMs / 1000, (waitMs % 1000) * 1000};
    int ready =
        ::select(sets.highest + 1, &sets.readable, &sets.writable, &sets.exceptional, &timeout);
    // The wake-up is cleared, or the next select would return at once. It is also taken off the
    // count, so a turn woken by a message alone leaves 0 and skips the channels.
    if (ready > 0 && wake >= 0 && FD_ISSET(wake, &sets.readable)) {
        wakeup_.clear();
        --ready;
    }
    // After an error the sets hold nothing reliable, and after a timeout nothing is ready, so they
    // are read only for a positive count.
    if (ready > 0) {
        for (auto& entry : channels_) sets.serve(*entry.second);
    }
    auto now = std::chrono::steady_clock::now();
    // Runs even when nothing was ready, since a connect that just hangs gives no socket event to
    // act on.
    for (auto& entry : channels_) entry.second->estimateConnectingTime(now);
}
