#pragma once

#include "game/rules/GameBieSanRuleManager.h"

// The BieSan tutorial: BieSan rules on a hand of 12 cards a chair.
class CGameBieSanXsydRuleManager : public CGameBieSanRuleManager {
public:
    int GetChairCardsWhenDeal(int) override { return 12; }
    int GetTotalCardsToDeal() override { return 60; }
    int GetTotalCardsCount() override { return 60; }
};
