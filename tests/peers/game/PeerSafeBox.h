#pragma once

#include <string>

namespace peers {

// The stand-in game server's safe box and relief money for its one client: the box and the
// client's game deposit, moved by the client's takes and saves.
//
//     request                       reply (id 10 unless said)
//     look 200040 / 200044          32 bytes: user, box deposit, password-needed flag
//     random key 200043             24 bytes: user, the key
//     take 200041 / 200045          none; failure 60005 when the box holds less than asked
//     save 200042 / 200046          none; failure 60005 when the game deposit is short
//     relief config 214010          124 bytes of configuration
//     apply relief 214001           4 bytes: the amount granted, added to the game deposit
//
// Failures go out as message type 2 with the code as the id. Peer thread only.
class PeerSafeBox {
public:
    static constexpr int kRandomKey = 0x5a17;
    static constexpr int kRelief = 2000;

    struct Answer {
        int id = 10;
        std::string payload;
        bool failed = false;
    };

    PeerSafeBox(int box, bool password, int deposit)
        : box_(box), password_(password), deposit_(deposit) {}

    static bool serves(int requestId);
    // The answer to a request of the client with user id userId.
    Answer answer(int requestId, const std::string& payload, int userId);
    int deposit() const { return deposit_; }

private:
    Answer move(const std::string& payload, bool take);

    int box_;
    bool password_;
    int deposit_;
};

}  // namespace peers
