/*
 * Answers the money requests of one client by changing two sums, the box and the game deposit, and
 * returns the reply for the caller to send. Callers must check serves() first, since answer()
 * treats an id it does not list as a relief request.
 */
#include "tests/peers/game/PeerSafeBox.h"

#include "tests/peers/game/GameBytes.h"

namespace peers {

namespace {

constexpr int kShort = 60005;
constexpr int kLookReplyBytes = 32;
constexpr int kKeyReplyBytes = 24;
constexpr int kReliefConfigBytes = 124;
constexpr int kAmountAt = 20;

PeerSafeBox::Answer failure(int code) {
    PeerSafeBox::Answer answer;
    answer.id = code;
    answer.failed = true;
    return answer;
}

}  // namespace

bool PeerSafeBox::serves(int requestId) {
    return (requestId >= 200040 && requestId <= 200046) || requestId == 214010 ||
           requestId == 214001;
}

PeerSafeBox::Answer PeerSafeBox::answer(int requestId, const std::string& payload, int userId) {
    Answer answer;
    switch (requestId) {
        case 200040:
        case 200044:
            answer.payload =
                GameBytes(kLookReplyBytes).word(0, userId).word(4, box_).word(8, password_).str();
            return answer;
        case 200043:
            answer.payload = GameBytes(kKeyReplyBytes).word(0, userId).word(4, kRandomKey).str();
            return answer;
        case 200041:
        case 200045:
            return move(payload, true);
        case 200042:
        case 200046:
            return move(payload, false);
        case 214010:
            answer.payload = std::string(kReliefConfigBytes, '\0');
            return answer;
        default:  // 214001
            // Relief is added on each request, so two requests give 4000.
            deposit_ += kRelief;
            answer.payload = GameBytes(4).word(0, kRelief).str();
            return answer;
    }
}

// With 500 in the box and 10000 on deposit, a take of 200 leaves 300 and 10200, while a take of
// 600 fails and changes nothing. An amount below 1 is refused, as a negative one would move money
// the other way.
PeerSafeBox::Answer PeerSafeBox::move(const std::string& payload, bool take) {
    int amount = GameBytes(payload).wordAt(kAmountAt);
    int& from = take ? box_ : deposit_;
    int& to = take ? deposit_ : box_;
    if (amount < 1 || amount > from) return failure(kShort);
    from -= amount;
    to += amount;
    return Answer();
}

}  // namespace peers
