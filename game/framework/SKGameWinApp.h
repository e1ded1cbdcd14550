#pragma once

#include "game/framework/GameWinApp.h"
#include "game/rules/TableImage.h"

// The table state's climbing-game hooks: the public information, the per-chair blocks and the
// start record of the hand, and whether the table waits for a throw.
class CSKGameWinApp : public CGameWinApp {
public:
    static constexpr int kDefaultThrowWait = 20;
    static constexpr int kChairCardsCount = 64;

    virtual void CheckReplayMode() {}
    virtual void UpdateTableInfo() {}
    virtual int IsRejectKanPaiAsk() const { return 0; }
    virtual int GetThrowWait() { return kDefaultThrowWait; }
    virtual int GetCurrentRank() { return 0; }
    virtual int GetChairCardsCount() const { return kChairCardsCount; }
    virtual int IsSaveReplay() const { return 0; }
    virtual _tagGAME_PUBLIC_INFO* GetPublicInfo() { return nullptr; }
    // The 36-byte block of a chair 0..4; null for any other chair.
    virtual _tagGAME_PLAYER_INFO* GetPlayerInfo(int) { return nullptr; }
    virtual _tagGAME_START_INFO* GetStartInfo() { return nullptr; }

    // Status bit 8 of the hand: the table waits for a throw.
    bool IsWaittingThrow();
};
