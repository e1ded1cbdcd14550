/*
 * Carries channel events from the worker thread to the main thread. Each event is packed by post
 * into the pump's looper; update later drains it, and handleMessage unpacks the arguments into the
 * matching delegate call. Received bytes are copied when posted, because the channel reuses its
 * buffer, and freed after their replay.
 */
#include "Classes/network/MCNetworkTask.h"

#include "Classes/network/MCMemory.h"
#include "Classes/network/MCMessage.h"
#include "platform/engine/Scheduler.h"

MCNetworkTask* MCNetworkTask::create(MCChannelDelegate* delegate) {
    auto* task = new MCNetworkTask();
    return engine::finishCreate(task, task->init(delegate));
}

bool MCNetworkTask::init(MCChannelDelegate* delegate) {
    delegate_ = delegate;
    // A null delegate is refused here, so handleMessage can call it unchecked.
    return delegate_ != nullptr;
}

MCNetworkTask::~MCNetworkTask() {
    // Only received data carries an object of its own.
    while (MCMessage* message = events_.popMessage()) {
        if (message->type == kDataRecived) delete[] static_cast<char*>(message->obj1);
        delete message;
    }
}

void MCNetworkTask::update(float) {
    retain();  // the connection may release its pump while it hears an event
    for (size_t left = events_.size(); left > 0; --left) {
        events_.excute(this);
        // Once the connection has unscheduled its pump, delegate_ may point to a dead object, so
        // the messages left over are not replayed; the destructor frees them.
        if (!engine::Scheduler::shared().isUpdateScheduled(this)) break;
    }
    release();
}

int32_t MCNetworkTask::handleMessage(MCMessage* message) {
    switch (message->type) {
        case kDataRecived: {
            char* data = static_cast<char*>(message->obj1);
            delegate_->onDataRecived(data, message->arg1, message->arg2);
            delete[] data;
            break;
        }
        case kDataSent:
            delegate_->onDataSent(message->arg1);
            break;
        case kException:
            // A failure is packed with the code in arg1 and the channel in arg2, the reverse of
            // the delegate's parameter order. Change this only together with the post in
            // onException.
            delegate_->onException(message->arg2, message->arg1);
            break;
        case kConnected:
            delegate_->onConnected(message->arg1);
            break;
        case kChannelRemoved:
            delegate_->onChannelRemoved(message->arg1);
            break;
        case kDetached:
            delegate_->onDetached();
            break;
        default:
            break;
    }
    return 0;
}

void MCNetworkTask::post(int type, int arg1, int arg2, void* object) {
    auto* message = new MCMessage;
    message->type = type;
    message->arg1 = arg1;
    message->arg2 = arg2;
    message->obj1 = object;
    sendMessage(message);
}

int MCNetworkTask::onDataRecived(const char* data, int length, int channelId) {
    char* copy = mc_memndup(data, length);
    if (!copy) return 1;
    post(kDataRecived, length, channelId, copy);
    return 0;
}

void MCNetworkTask::onDataSent(int channelId) {
    post(kDataSent, channelId);
}

void MCNetworkTask::onException(int channelId, int code) {
    post(kException, code, channelId);
}

void MCNetworkTask::onConnected(int channelId) {
    post(kConnected, channelId);
}

void MCNetworkTask::onChannelRemoved(int channelId) {
    post(kChannelRemoved, channelId);
}

void MCNetworkTask::onDetached() {
    post(kDetached, 0);
}
