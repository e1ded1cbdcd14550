#pragma once

#include "game/rules/GameBieLiuRuleManager.h"

// WeiHai BieLiu rooms (room option 0x8): BieLiu with 168 cards (34 for chairs 0 to 2, 33 for
// chairs 3 and 4), the rob, bu chu, a single yield, and the HuangPai mark hidden.
class CGameWeiHaiBieLiuRuleManager : public CGameBieLiuRuleManager {
public:
    int GetChairCardsWhenDeal(int chair) override;
    int GetTotalCardsToDeal() override { return 168; }
    int GetTotalCardsCount() override { return 168; }
    bool ShowRemainCards(int&, int&) override { return false; }
    const char* GetRoomLogoStr() override;
    int UnShowHuangPaiFlag() override { return 1; }
    int IsSupportQiangDu() override { return 1; }
    int GetRoomOptions() override { return 8; }
    int IsGameClockZeroDengJiFirst() override { return 1; }
    int CanPlaySoundRemain10() override { return 0; }
    int IsSupportBuChu() override { return 1; }
    int IsRangWeiOnlyOnce() override { return 1; }
    const char* GetRuleTitleStr() override;
    const char* GetRuleSubTitleCountStr() override;
    const char* GetRuleSubTitleStr() override;
    const char* GetRuleSubContentStr() override;
    const char* GetRuleSubTitleOneRoleStr() override;
};
