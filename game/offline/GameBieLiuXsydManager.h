#pragma once

#include "game/offline/GameXsydManager.h"

// Script 2: the BieLiu tutorial hand. The player receives the throne after two yields and
// calls; chair 2 declares revolution, the guard (chair 3, holder of card 214) shows itself
// and goes out first; the king follows.
class CGameBieLiuXsydManager : public CGameXsydManager {
public:
    CGameBieLiuXsydManager();

    void GetBuy3Data(_tagBuy3&) override {}  // BieLiu has no buy-three
    void GetWinResult(_tagGAME_WIN_RESULT& result, int chair) override;
    int GetBaseScore() override { return 1; }
    int GetSoldierCardId() override { return 214; }
    float GetWaitTimeLong() override { return 5.0f; }
    float GetWaitTimeShort() override { return 2.0f; }
    std::string GetHintPrefix() override { return "G_TUTORIALS_BIE6_HINTS_"; }
    int GetGuardChair() override { return 3; }

    static constexpr int kSteps = 53;
};
