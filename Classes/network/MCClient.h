#pragma once

#include "common/kit/Request.h"

namespace mc {

// The events a connection reports to its listener: a REQUEST with nMsgType 1, no payload, a
// zeroed head, and one of these as nRequestID.
enum ConnectionEvent {
    kEventOutcomeUnknown = 0,  // the query of the connect's outcome failed
    kEventError = 2,           // connect failed or timed out, receive, send or socket error
    kEventConnected = 3,
    kEventClosed = 4,  // closed by the server
};

// One TCP conversation with a server. Made by MCClientFactory::createClient; the connect
// starts at once and its outcome arrives as an event. Every server message and every event
// goes to the listener given at creation.
//
// Main thread only: every operation, and every call of the listener.
class MCClient {
public:
    // Sends one message; returns its session number (1, 2, 3 ... for the life of the
    // connection, also across reconnections), or -1 and nothing sent while not connected.
    // The payload is copied before the call returns; data may be null (no payload).
    virtual int sendRequest(int requestId, char* data, int length, bool needEcho) = 0;
    // After a reported failure: connect again, up to maxAttempts times (after 0, 2 and 5 s),
    // reporting only the failure of the last attempt. Nothing changes while an attempt is
    // scheduled or under way.
    virtual int reconnection(int maxAttempts) = 0;
    // Drops the channel and the frames not yet written; no event follows.
    virtual int disconnect() = 0;
    // Gives up the owner's reference: no event is delivered afterwards, and the object is
    // freed once the worker has let go of it. The pointer must not be used again.
    virtual int destroy() = 0;
    virtual int resume() = 0;
    virtual int pause() = 0;

protected:
    ~MCClient() = default;
};

// The listener of a connection. head and request (and the payload) are valid only during
// the call; copy what is needed later.
class MCClientNotify {
public:
    virtual void onDataReceived(MCClient* client, _tagCONTEXT_HEAD* head, REQUEST* request) = 0;

protected:
    ~MCClientNotify() = default;
};

class MCClientFactory {
public:
    MCClientFactory() = delete;
    // Main thread. host is a name or dotted address, port decimal text. Null, with a log line
    // and nothing opened, while the settings hold no usable codec key.
    static MCClient* createClient(const char* host, const char* port, MCClientNotify* notify);
};

// The process-wide network library.
class MCLibaray {
public:
    MCLibaray() = delete;
    // Main thread: stops the network worker and frees it. Nothing calls it while the process
    // runs; every connection must be gone first.
    static void pugeMcLibaray();
};

}  // namespace mc
