/*
 * Points each message back at its handler, then queues it on that handler's looper.
 */
#include "Classes/network/MCHandler.h"

#include "Classes/network/MCLooper.h"
#include "Classes/network/MCMessage.h"

int32_t MCHandler::handleMessage(MCMessage*) {
    return 0;
}

int32_t MCHandler::sendMessage(MCMessage* message) {
    message->target = this;
    looper_->pushMessage(message);
    return 0;
}
