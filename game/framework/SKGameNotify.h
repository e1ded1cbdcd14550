#pragma once

#include "game/framework/GameNotify.h"
#include "game/rules/HandRecords.h"

// Notification ids of the climbing game.
enum SkNotifyId {
    SN_START_GAME = 201160,
    SN_START_FAILED_NOT_ENOUGH = 210541,
    SN_START_FAILED_TOO_HIGH = 210542,
    SN_PLAYER_OFFLINE = 211240,
    SN_WAIT_ARRAGE_TABLE = 211300,
    SN_BANKER_AUCTION = 221165,
    SN_AUCTION_FINISHED = 221168,
    SN_CARDS_THROW = 221170,
    SN_CARDS_PASS = 223100,
    SN_GAME_MSG = 229500,
    SN_ASK_CARD_VIEW = 229550,
    SN_CARD_VIEW_ALLOWED = 229570,
    SN_CARDS_INFO = 229580,
};

// The climbing game's receiver: the ready, throw, pass and auction notices and its own way of
// closing the waited request. While the table resumes from the background it drops the play
// notices that the table information it asked for will replace.
class CSKGameNotify : public CGameNotify {
public:
    using CGameNotify::CGameNotify;

    void OnNotifyReceived(_tagCONTEXT_HEAD* head, REQUEST* request) override;
    bool discardOutdateNotify(int requestId) override;
    void SaveLastNotify(const REQUEST*) override {}
    void NTF_AllStandBy() override {}
    void NTF_PlayerEnter(const _tagSOLO_PLAYER* player) override;
    void NTF_PlayerAbort(const _tagGAME_ABORT* record) override;
    void NTF_OperateFailed(_tagCONTEXT_HEAD* head, REQUEST* request) override;
    void NTF_OperateSucceeded(_tagCONTEXT_HEAD* head, REQUEST* request) override;

    virtual void NTF_StartGame(const _tagSTART_GAME* record);
    virtual void NTF_GameMsg(const char*, int) {}
    virtual void NTF_PlayerOffline(const char*, int) {}
    virtual void NTF_AskCardView() {}
    virtual void NTF_CardViewAllowed() {}
    virtual void NTF_CardsInfo() {}
    virtual void NTF_CardPass(_tagCARDS_PASS* pass);
    virtual void NTF_CardsThrow(_tagCARDS_THROW* thrown);
    virtual void NTF_BankerAuction(const char* record, int length);
    virtual void NTF_AuctionFinished(const char* record, int length);
    virtual void NTF_WaitArrageTable();
    virtual void NTF_StartFailedNotEnough(int atLeast, int deposit);
    virtual void NTF_StartFailedTooHigh(int deposit, int atMost);

    // A received throw as a whole record: its chair and card count bounded by the table and
    // the payload. False (logged) when the notice cannot be one.
    static bool ReadThrow(const REQUEST* request, _tagCARDS_THROW* thrown);
    static bool ReadPass(const REQUEST* request, _tagCARDS_PASS* pass);

protected:
    int handleResponse(int waiting);
    int handleFailedResponse(int waiting, const REQUEST* request, const _tagCONTEXT_HEAD* head);
    bool isOwnChair(int chair);
    // The id is one this class dispatches itself.
    bool dispatch(_tagCONTEXT_HEAD* head, REQUEST* request);
};
