/*
 * Turns the player's moves into fixed-layout records and sends them. Throws and passes are refused
 * while the shared Response still waits, so a second move can't overtake the first. ThrowCard and
 * PassCard return 0 on every path, so the result does not tell whether anything was sent.
 */
#include "game/framework/SKGameConnect.h"

#include "common/kit/RecordWriter.h"
#include "game/framework/GameWinApp.h"
#include "platform/base/Log.h"

namespace {

constexpr int kAuctionBytes = 40;
// The throw and pass ids as their log lines have always written them.
constexpr int kThrowLogId = 21080;
constexpr int kPassLogId = 23000;

}  // namespace

int CSKGameConnect::ThrowCard(const char*, const _tagCARDS_THROW* thrown) {
    Response* response = GetGameWinApp()->GetResponse();
    if (response->isWaiting()) {
        platform::log(" ThrowCard ,ProcessRequest ,getResponse() = %d", response->getResponse());
        return 0;
    }
    // A null throw becomes count -1 and fails the same range test as a bad count, so `thrown` is
    // known to be valid below it.
    int count = thrown ? thrown->unite.count : -1;
    if (count < 0 || count > SK_HAND_SLOTS) {
        platform::log(" ThrowCard , card count %d outside 0..%d, nothing sent", count,
                      SK_HAND_SLOTS);
        return 0;
    }
    // Only the used card slots travel: 5 cards make 64 + 4 x 5 = 84 bytes.
    RecordWriter record(SK_ThrowWireBytes(count));
    record.bytes(0, thrown, record.size());
    int session = sendWaited(GR_THROW_CARDS, record, WAITING_THROW_CARDS);
    platform::log(" ProcessRequest , ThrowCard chairno = %d , nRequest =%d ,session = %d",
                  thrown->chair, kThrowLogId, session);
    return 0;
}

int CSKGameConnect::PassCard(const char*, const _tagCARDS_PASS* pass) {
    if (!pass || GetGameWinApp()->GetResponse()->isWaiting()) return 0;
    RecordWriter record(sizeof *pass);
    record.bytes(0, pass, sizeof *pass);
    int session = sendWaited(GR_PASS_CARDS, record, WAITING_PASS_CARDS);
    platform::log(" ProcessRequest , PassCard chairno = %d , nRequest =%d, nSession = %d",
                  pass->chair, kPassLogId, session);
    return 0;
}

int CSKGameConnect::AuctionBanker(int flag, int value) {
    RecordWriter record = tableKey(kAuctionBytes);
    record.word(16, flag).word(20, value);
    sendWaited(GR_AUCTION_BANKER, record, WAITING_AUCTIONBANKER);
    return 1;
}

int CSKGameConnect::SendMsgToServer(int innerId, int length, const void* body, bool wait) {
    // A negative length must stop here, since it would shrink the record below its header or wrap
    // to a huge size.
    if (length < 0 || (length > 0 && !body)) return 0;
    CGameWinApp* app = GetGameWinApp();
    // The word at offset 12 is never written and stays zero. A body of 8 bytes makes a 28-byte
    // record.
    RecordWriter record(kGameMsgHeaderBytes + length);
    record.word(0, app->GetRoomID())
        .word(4, app->GetUserID())
        .word(8, innerId)
        .word(16, length)
        .bytes(kGameMsgHeaderBytes, body, length);
    ProcessRequest(nullptr, GR_SENDMSG_TO_SERVER, record.size(), record.data(), wait);
    return 0;
}
