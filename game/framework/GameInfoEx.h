#pragma once

#include "game/framework/GameRecords.h"
#include "game/rules/TableImage.h"
#include "game/rules/WinResult.h"

// The generic game information: one status word.
class CGameInfo {
public:
    virtual ~CGameInfo() = default;

protected:
    int status_ = 0;
};

// What the game server told the table about the hand: the chairs' ready bits, the table image
// (the start of the hand first, then the public part), the last result and the enter
// information. The start-record words are read from the image.
//
// Main thread only.
class CGameInfoEx : public CGameInfo {
public:
    CGameInfoEx();
    ~CGameInfoEx() override = default;

    virtual bool IsGamePlaying() const;
    virtual int IsForbidDesert() const { return start().forbidDesert; }
    // Chairs 0..7; any other chair is not ready.
    virtual bool IsChairReady(int chair) const;
    virtual void SetChairReady(int chair, bool ready);
    // Word 15 of the start record.
    virtual unsigned GetStatus() const { return start().status; }
    virtual void SetStatus(unsigned status) { table_.start.status = status; }
    virtual int GetBoutCount() const { return start().boutCount; }
    virtual int GetBaseDeposit() const { return start().baseDeposit; }
    virtual int GetBaseScore() const { return start().baseScore; }
    virtual int GetCurrentChairNO() const { return start().currentChair; }
    virtual int GetBanker() const { return start().banker; }
    // Zeroes the table image; the bout count survives when asked to.
    virtual void ClearTableInfo(bool keepBouts = true);
    virtual void SetCurrentChairNO(int chair) { table_.start.currentChair = chair; }
    // A chair got ready (notice 201160).
    virtual void NTF_StartGame(const _tagSTART_GAME* record);
    virtual void ResetStatusWhenStart();
    virtual _tagGAME_WIN_RESULT* GetGameWin() { return &result_; }
    virtual _tagGAME_START_INFO* GetGameStartInfo() { return &table_.start; }
    virtual _tagGAME_TABLE_INFO* GetGameTableInfo() { return &table_; }
    virtual void SetBankerChairNO(int chair) { table_.start.banker = chair; }
    virtual int GetAutoPasTime() const { return start().autoPassTime; }
    virtual int GetOfflineTime() const { return start().offlineTime; }
    virtual int GetCurrentRank() const { return 1; }
    virtual int GetThrowWait() const { return start().throwWait; }
    virtual int GetFirstThrowWait() const { return start().firstThrowWait; }
    // A new hand: ready bits cleared, its start record copied, the result zeroed, nobody's
    // unit on the table.
    virtual void NTF_GameStart(const _tagGAME_START_INFO* start);
    // The hand's result: one more bout, the result kept.
    virtual void NTF_GameWin(const _tagGAME_WIN_RESULT* result);

    // The banker auction is over: the record's first word banks and acts.
    void NTF_AuctionFinished(const int* record);
    int GetFirstCatch() const { return 0; }
    int GetSvrTime() const { return serverTime_; }
    void SetSvrTime(int time) { serverTime_ = time; }
    GAME_ENTER_INFO* GetEnterInfo() { return &enterInfo_; }

private:
    const _tagGAME_START_INFO& start() const { return table_.start; }

    unsigned chairStatus_[SK_STATUS_WORDS] = {};
    int serverTime_ = 0;
    _tagGAME_TABLE_INFO table_;
    _tagGAME_WIN_RESULT result_;
    GAME_ENTER_INFO enterInfo_;
};
