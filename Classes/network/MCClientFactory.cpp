/*
 * Hands out a client only once its init has succeeded, so a caller gets an initialised connection
 * or null; purging goes straight to the worker class.
 */
#include "Classes/network/MCAsyncNobTask.h"
#include "Classes/network/MCClient.h"
#include "Classes/network/MCClientImpl.h"

namespace mc {

MCClient* MCClientFactory::createClient(const char* host, const char* port,
                                        MCClientNotify* notify) {
    auto* client = new MCClientImpl();
    if (!client->init(host, port, notify)) {
        delete client;
        return nullptr;
    }
    return client;
}

void MCLibaray::pugeMcLibaray() {
    MCAsyncNobTask::purge();
}

}  // namespace mc
