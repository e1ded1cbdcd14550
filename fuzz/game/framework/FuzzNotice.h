#pragma once

// What the table fuzzers share: the receiver over the table state, and the message an input
// stands for. Byte 0 picks the id from the fuzzer's list, byte 1 the waiting state (bit 7: a
// game runs), byte 2 the message type (bit 0) and whether the head carries the waited session
// (bit 1); the rest is the payload.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/framework/MyGameWinApp.h"
#include "game/framework/SKGameNotify.h"

namespace fuzznotice {

constexpr int kWaitedSession = 7;

struct FuzzNotify : CSKGameNotify {
    CGameWinApp* GetGameWinApp() override { return CMyGameWinApp::sharedGpGameWinApp(); }
};

inline void quiet(const char*) {}

// Sets the table state as the input says and hands its message to the receiver (size >= 3);
// any receiver of the game connection.
template <class Notify, size_t N>
void deliver(Notify& notify, mc::MCClient* client, const int (&ids)[N], const uint8_t* data,
             size_t size) {
    CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
    app->GetResponse()->wait(kWaitedSession, data[1] % 24);
    if (data[1] & 0x80) app->GameRun();
    std::vector<char> payload(data + 3, data + size);
    REQUEST message;
    message.nRequestID = ids[data[0] % N];
    message.nMsgType = (data[2] & 1) ? 2 : 1;
    message.nDataLen = static_cast<int>(payload.size());
    message.pData = payload.empty() ? nullptr : payload.data();
    _tagCONTEXT_HEAD head;
    head.nSessionId = (data[2] & 2) ? kWaitedSession : 0;
    notify.onDataReceived(client, &head, &message);
}

}  // namespace fuzznotice
