/*
 * Describes the QingDao variant to the table engine as a set of constant answers, with the few
 * longer ones defined out of line. The engine picks this class from the room's option word, then
 * asks it for deal sizes, switches and card strength. The answers depend on one another, so the
 * strength flags, the soldier bonus and the comparison have to change together.
 */
#pragma once

#include "game/rules/GameRuleManager.h"

// QingDao BuBie rooms (room option 0x20): all 216 cards, 43 a chair, no special card, the rob,
// a card added to the king after deng ji; the big joker is the highest card.
class CGameQingDaoBuBieRuleManager : public CGameRuleManager {
public:
    int GetChairCardsWhenDeal(int) override { return 43; }
    // Five chairs of 43 cards make 215, one less than the full deck of 216, so one card stays out
    // of the deal.
    int GetTotalCardsToDeal() override { return 215; }
    int GetTotalCardsCount() override { return 216; }
    void SortCardByValue(const int* in, int* out, int n, int soldierCard) override;
    bool ShowRemainCards(int& fewest, int& most) override;
    // Only 0 and negative values pass; 1 already fails.
    bool CanBuildCard(int value) override { return value <= 0; }
    bool CanSelectRemain(int a, int b, int c, int d, int e) override;
    int EnableSelectCardsForDengJi() override { return 1; }
    int SeclectMinUniteHasMinIndex() override { return 0; }
    int SeclectMinUniteMinIndex() override { return 1; }
    // Every place gets its flag here, whereas BieSan stops after the third.
    bool CanShowWinPlaceFlag(int) override { return true; }
    int GetCompareMainValue() override { return 21; }
    int GetCompareIndex() override { return 14; }
    int GetSeclectMinUniteMinCardCount() override { return 1; }
    const char* GetRoomLogoStr() override;
    int GetSoliderCardIdWhenGameBegining() override { return -1; }
    float GetDealCardInterval() override;
    int GetPlayerWinOrLose(int chair, const _tagGAME_WIN_RESULT* result) override;
    int UnShowHuangPaiFlag() override { return 0; }
    int IsSupportQiangDu() override { return 1; }
    int GetLaoHuaIdForShowInPlane(int card) override { return card; }
    // This is 0x20 in decimal and must equal CGameTable::kRoomQingDaoBuBie. CreateGameRuleManager
    // compares it with the wanted kind to decide whether the present manager can stay; another
    // number would make it build a new one at each call.
    int GetRoomOptions() override { return 32; }
    // The index and count below are 0 to match this answer.
    int HasSpecialCard() override { return 0; }
    int GetSpecialCardIndex() override { return 0; }
    int GetSpecialCardCount(int) override { return 0; }
    int IsGameClockZeroDengJiFirst() override { return 0; }
    int IsSupportGeMing() override { return 0; }
    int CanMieBaoAndWang() override { return 0; }
    int CanPlaySoundRemain10() override { return 1; }
    int CanAutoThrowTheLastCard() override { return 0; }
    int IsSupportBie3() override { return 0; }
    int IsSupportBie6() override { return 0; }
    int IsSupportBuChu() override { return 0; }
    const char* GetGuiZeCountStr() override;
    const char* GetGuiZeStr() override;
    int IsDeleSpecialKingWhenRangWei() override { return 1; }
    int IsLaoHuaBiggest() override { return 0; }
    // These flags describe one ranking and must agree: the big joker stands above the soldier
    // card, and neither three nor four twos overturn that.
    int IsBigKingBiggest() override { return 1; }
    int IsBigKingBiggerThanLaoHua() override { return 1; }
    int IsFour2BiggerThanLaoHua() override { return 0; }
    int IsThree2BiggerThanBigKing() override { return 0; }
    int IsLaoHuaBiggerThanSmallKing() override { return 0; }
    int GetPlayerWinOrLose(const _tagGAME_WIN_RESULT* result, int chair) override;
    int IsShowLaoHuaOnInfoPlane() override { return 1; }
    int IsDengJiMustBeNotJuePai() override { return 0; }
    int IsSelectGeMingAndMingAnBaoTogether() override { return 0; }
    int IsRangWeiOnlyOnce() override { return 0; }
    int IsNeedAddCardAfterDengJi() override { return 1; }
    // Zero makes the table clear m_soldierApart, so SoldierOrNone yields no card and none is
    // counted apart from its ordinary kind. A positive bonus would switch that on.
    int GetSoliderPriAdd() override { return 0; }
    int GetBaoZiFlagIsBig() override { return 0; }
    bool CompareCards(const _tagCARDSCOUNT_EACHTYPE* a, const _tagCARDSCOUNT_EACHTYPE* b) override;
    const char* GetRuleTitleStr() override;
    const char* GetRuleSubTitleCountStr() override;
    const char* GetRuleSubTitleStr() override;
    const char* GetRuleSubContentStr() override;
    const char* GetRuleSubTitleOneRoleStr() override;
};
