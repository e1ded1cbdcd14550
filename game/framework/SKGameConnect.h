#pragma once

#include "game/framework/GameConnect.h"
#include "game/rules/HandRecords.h"

// Request ids of the climbing game.
enum SkRequestId {
    GR_THROW_CARDS = 221080,
    GR_PASS_CARDS = 223000,
    GR_AUCTION_BANKER = 221070,
    GR_SENDMSG_TO_SERVER = 229510,
};

// The game message header of 229510, before the inner body.
constexpr int kGameMsgHeaderBytes = 20;

// The climbing game's requests: throws, passes, the banker auction and the game messages.
class CSKGameConnect : public CGameConnect {
public:
    using CGameConnect::CGameConnect;

    int GetWaitSecondByRequest(int) override { return 0; }
    int GC_ClientCrash() override { return 0; }
    int GC_AllowCardView() override { return 0; }
    void PR_EnterGameOK(const char*, int) override {}

    virtual int GC_AskCardView() { return 0; }
    // Sends the first 64 + 4 x count bytes of the throw, waited; a count outside 0..64 or a
    // pending request sends nothing.
    virtual int ThrowCard(const char* text, const _tagCARDS_THROW* thrown);
    virtual int PassCard(const char* text, const _tagCARDS_PASS* pass);
    virtual int AuctionBanker(int flag, int value);

    // A game message: the 20-byte header, then length bytes of body (none when 0).
    int SendMsgToServer(int innerId, int length, const void* body, bool wait);
    int SendMsgToServerEx() { return 0; }
};
