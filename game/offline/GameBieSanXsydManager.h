#pragma once

#include "game/offline/GameXsydManager.h"

// Script 1: the BieSan tutorial hand. The player buys a three from chair 3, receives the
// throne after two yields, calls the fives with a hidden bao and wins first place for the
// king's side with the guard (chair 2).
class CGameBieSanXsydManager : public CGameXsydManager {
public:
    CGameBieSanXsydManager();

    void GetBuy3Data(_tagBuy3& buy3) override;
    void GetWinResult(_tagGAME_WIN_RESULT& result, int chair) override;
    int GetBaseScore() override { return 1; }
    int GetSoldierCardId() override { return 29; }
    float GetWaitTimeLong() override { return 5.0f; }
    float GetWaitTimeShort() override { return 2.0f; }
    std::string GetHintPrefix() override { return "G_TUTORIALS_BIE3_HINTS_"; }
    int GetGuardChair() override { return 2; }

    static constexpr int kSteps = 60;
};
