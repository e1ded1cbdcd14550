/*
 * Holds outgoing frames in order and frees them as they are popped. The asynchronous calls only
 * post a message with a bare pointer to this queue, and MCAsyncNobTask then runs dataPushBack or
 * clear on it, so the queue must outlive those messages.
 */
#include "Classes/network/MCAsyncNobDataSource.h"

#include "Classes/network/MCAsyncNobTask.h"
#include "Classes/network/MCHandler.h"
#include "Classes/network/MCMessage.h"
#include "common/kit/CBuffer.h"

MCAsyncNobDataSource::~MCAsyncNobDataSource() {
    clear();
}

void MCAsyncNobDataSource::dataPushBackAsync(CBuffer* buffer) {
    auto* message = new MCMessage;
    message->type = MCAsyncNobTask::kPushData;
    message->obj1 = this;
    message->obj2 = buffer;
    worker_->sendMessage(message);
}

void MCAsyncNobDataSource::clearAsync() {
    auto* message = new MCMessage;
    message->type = MCAsyncNobTask::kClearData;
    message->obj1 = this;
    worker_->sendMessage(message);
}

CBuffer* MCAsyncNobDataSource::waitingData() {
    return buffers_.empty() ? nullptr : buffers_.front();
}

bool MCAsyncNobDataSource::isEmpty() {
    return buffers_.empty();
}

// Returns 1 for a null frame, which is not queued, and 0 once the frame is taken.
int MCAsyncNobDataSource::dataPushBack(CBuffer* buffer) {
    if (!buffer) return 1;
    buffers_.push_back(buffer);
    return 0;
}

void MCAsyncNobDataSource::dataPopFront() {
    if (buffers_.empty()) return;
    delete buffers_.front();
    buffers_.pop_front();
    // The next frame starts unwritten.
    written_ = 0;
}

void MCAsyncNobDataSource::clear() {
    while (!buffers_.empty()) dataPopFront();
}
