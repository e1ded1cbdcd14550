#pragma once

#include "game/rules/GameBieLiuRuleManager.h"

// The BieLiu tutorial: BieLiu rules on a hand of 15 cards a chair.
class CGameBieLiuXsydRuleManager : public CGameBieLiuRuleManager {
public:
    int GetChairCardsWhenDeal(int) override { return 15; }
    int GetTotalCardsToDeal() override { return 75; }
    int GetTotalCardsCount() override { return 75; }
    bool ShowRemainCards(int&, int&) override { return false; }
    int CanPlaySoundRemain10() override { return 0; }
};
