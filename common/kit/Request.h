#pragma once

#include <cstdint>

// One received message as it is handed to a connection's listener: a server message or one
// of the connection's own events (message type 1, the event number as request id).
// pData is a block of nDataLen bytes made with new char[] (null when there is no payload);
// whoever owns the record frees it with ZekClearRequest.
struct REQUEST {
    int32_t nMsgType = 0;
    int32_t nReserved0 = 0;
    int32_t nRequestID = 0;
    int32_t nReserved1[4] = {};
    int32_t nDataLen = 0;
    char* pData = nullptr;
};

// The context handed beside each REQUEST: the session number that the server echoes
// (0 for connection events).
struct _tagCONTEXT_HEAD {
    int32_t nReserved0 = 0;
    int32_t nSessionId = 0;
    int32_t nReserved1[4] = {};
};
static_assert(sizeof(_tagCONTEXT_HEAD) == 24, "six 32-bit words");

// Frees the payload and sets the pointer to null; nothing for a null request.
void ZekClearRequest(REQUEST* request);
// Copies every word; the copy gets its own payload block when nDataLen is not 0, else null.
void ZekCopyRequest(REQUEST* dest, const REQUEST* src);
