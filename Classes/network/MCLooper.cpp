/*
 * Passes owned messages between threads: a push appends and then signals, while excute pops one
 * message, has it handled and frees it.
 */
#include "Classes/network/MCLooper.h"

#include "Classes/network/MCHandler.h"
#include "Classes/network/MCMessage.h"
#include "Classes/network/MCWakeup.h"

MCLooper::~MCLooper() {
    for (MCMessage* message : messages_) delete message;
}

void MCLooper::pushMessage(MCMessage* message) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        messages_.push_back(message);
    }
    // Signalled after the append and outside the lock, so a woken thread finds the message and
    // need not wait for this one.
    if (wakeup_) wakeup_->signal();
}

MCMessage* MCLooper::popMessage() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (messages_.empty()) return nullptr;
    MCMessage* message = messages_.front();
    messages_.pop_front();
    return message;
}

int MCLooper::excute(MCHandler* handler) {
    MCMessage* message = popMessage();
    if (!message) return 0;
    // The mutex is free here, so a handler may push to this same looper without deadlock.
    int result = handler->handleMessage(message);
    delete message;
    return result;
}

size_t MCLooper::size() {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_.size();
}

bool MCLooper::isEmpty() {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_.empty();
}
