#pragma once

#include "game/rules/GameRuleManager.h"

// BieSan rooms (no variant option bit): 41 cards a chair from a deck with five threes, buy
// three and the tributes; the king names the card whose twin makes the guard and that card is
// the soldier card (LaoHua): it beats a small joker and falls to four twos; three twos beat a
// big joker.
class CGameBieSanRuleManager : public CGameRuleManager {
public:
    int GetChairCardsWhenDeal(int) override { return 41; }
    int GetTotalCardsToDeal() override { return 205; }
    int GetTotalCardsCount() override { return 205; }
    void SortCardByValue(const int* in, int* out, int n, int soldierCard) override;
    bool ShowRemainCards(int&, int&) override { return false; }
    bool CanBuildCard(int) override { return true; }
    bool CanSelectRemain(int a, int b, int c, int d, int e) override;
    int EnableSelectCardsForDengJi() override { return 1; }
    int SeclectMinUniteHasMinIndex() override { return 0; }
    int SeclectMinUniteMinIndex() override { return 2; }
    bool CanShowWinPlaceFlag(int place) override { return place <= 3; }
    int GetCompareMainValue() override { return 23; }
    int GetCompareIndex() override { return 15; }
    int GetSeclectMinUniteMinCardCount() override { return 1; }
    const char* GetRoomLogoStr() override;
    int GetSoliderCardIdWhenGameBegining() override { return -1; }
    float GetDealCardInterval() override;
    int GetPlayerWinOrLose(int chair, const _tagGAME_WIN_RESULT* result) override;
    int UnShowHuangPaiFlag() override { return 0; }
    int IsSupportQiangDu() override { return 0; }
    int GetLaoHuaIdForShowInPlane(int card) override { return card; }
    int GetRoomOptions() override { return 0; }
    int HasSpecialCard() override { return 1; }
    int GetSpecialCardIndex() override { return 2; }  // the three
    int GetSpecialCardCount(int) override { return 1; }
    int IsGameClockZeroDengJiFirst() override { return 0; }
    int IsSupportGeMing() override { return 0; }
    int CanMieBaoAndWang() override { return 1; }
    int CanPlaySoundRemain10() override { return 0; }
    int CanAutoThrowTheLastCard() override { return 1; }
    int IsSupportBie3() override { return 1; }
    int IsSupportBie6() override { return 0; }
    int IsSupportBuChu() override { return 0; }
    const char* GetGuiZeCountStr() override;
    const char* GetGuiZeStr() override;
    int IsDeleSpecialKingWhenRangWei() override { return 1; }
    int IsLaoHuaBiggest() override { return 0; }
    int IsBigKingBiggest() override { return 0; }
    int IsBigKingBiggerThanLaoHua() override { return 0; }
    int IsFour2BiggerThanLaoHua() override { return 1; }
    int IsThree2BiggerThanBigKing() override { return 1; }
    int IsLaoHuaBiggerThanSmallKing() override { return 1; }
    int GetPlayerWinOrLose(const _tagGAME_WIN_RESULT* result, int chair) override;
    int IsShowLaoHuaOnInfoPlane() override { return 1; }
    int IsDengJiMustBeNotJuePai() override { return 0; }
    int IsSelectGeMingAndMingAnBaoTogether() override { return 0; }
    int IsRangWeiOnlyOnce() override { return 0; }
    int IsNeedAddCardAfterDengJi() override { return 0; }
    int GetSoliderPriAdd() override { return 10000; }
    int GetBaoZiFlagIsBig() override { return 1; }
    bool CompareCards(const _tagCARDSCOUNT_EACHTYPE* a, const _tagCARDSCOUNT_EACHTYPE* b) override;
    const char* GetRuleTitleStr() override;
    const char* GetRuleSubTitleCountStr() override;
    const char* GetRuleSubTitleStr() override;
    const char* GetRuleSubContentStr() override;
    const char* GetRuleSubTitleOneRoleStr() override;
};

// The results of a hand as BieSan and QingDao read them: from the chair's result word.
int SK_WinOrLoseFromResults(int chair, const _tagGAME_WIN_RESULT* result);
