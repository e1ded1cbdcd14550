#pragma once

#include "tests/peers/Peer.h"
#include "tests/peers/hall/HallPeerData.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace peers {

struct HallPeerOptions {
    double seconds = 60;   // both listeners stop on their own after this long
    int versionState = 0;  // the fourth word of the version record
    std::string gameHost = "127.0.0.1";
    int gamePort = 0;          // the game server the rooms name
    std::string downloadHost;  // the download server of 30010 kind 3; none when empty
    int downloadPort = 0;
    std::string assistHost;  // the assist server of 30016; none when empty
    int assistPort = 0;
    bool verbose = false;  // every message received, on standard error
};

// A stand-in hall and room server on 127.0.0.1: two listeners speaking the frame format,
// answering the hall's and the room's requests from a fake world. Answers to waited requests
// are responses (type 2) with the request's session; the rest are notifications (type 1,
// session 0). Records are written by offset. Unknown or short requests are logged and
// refused with 10000.
//
// The public operations are safe to call from any thread.
class HallPeer {
public:
    HallPeer(HallWorld world, HallPeerOptions options);
    ~HallPeer();
    HallPeer(const HallPeer&) = delete;
    HallPeer& operator=(const HallPeer&) = delete;

    // 0: any free port. False when a port cannot be had.
    bool start(uint16_t hallPort = 0, uint16_t roomPort = 0);
    void stop();
    bool isRunning() const { return hall_.isRunning() && room_.isRunning(); }
    uint16_t hallPort() const { return hall_.port(); }
    uint16_t roomPort() const { return room_.port(); }
    // What a client stores to reach it: the base port (hall port - 1000).
    int hallBasePort() const { return hall_.port() - 1000; }

    // Tests: notifications to every open hall or room conversation, and the answer the next
    // request of an id gets instead of its usual one (a response with its session).
    void pushToHall(int requestId, const std::string& payload);
    void pushToRoom(int requestId, const std::string& payload);
    void scriptNext(int requestId, int answerId, const std::string& payload);
    // Tests: silver and score granted elsewhere (the web service), answered from now on.
    void grant(int userId, int deposit, int score);
    std::vector<PeerMessage> hallReceived() const { return hall_.received(); }
    std::vector<PeerMessage> roomReceived() const { return room_.received(); }

private:
    struct Scripted {
        int answerId;
        std::string payload;
    };
    void onHall(Conversation& conversation, const PeerMessage& message);
    void onRoom(Conversation& conversation, const PeerMessage& message);
    bool answerScripted(Conversation& conversation, const PeerMessage& message);
    void onLogon(Conversation& conversation, const PeerMessage& message);
    void onSignUp(Conversation& conversation, const PeerMessage& message);
    void onMoney(Conversation& conversation, const PeerMessage& message);
    void onEnterRoom(Conversation& conversation, const PeerMessage& message);
    void kickEarlierLogon(int conversationId);
    void refuse(Conversation& conversation, const PeerMessage& message, const char* why);

    HallPeerOptions options_;
    mutable std::mutex mutex_;  // guards everything below (both listeners' threads use it)
    HallWorld world_;
    std::map<std::string, int> logons_;  // account -> hall conversation of its logon
    std::map<std::string, int> wrongPasswords_;
    std::vector<std::string> signedUpDevices_;
    std::map<int, Scripted> scripted_;
    int nextUserId_ = 5000;
    int nextKey_ = 271828;
    std::map<int, int> keys_;         // user -> the random key last given by 30120
    std::vector<std::thread> kicks_;  // 80103 goes out from a thread of its own
    Peer hall_;
    Peer room_;
};

}  // namespace peers
