/*
 * Declares the variant's answers to the base class's virtual questions, with short constants given
 * inline and the rest defined in the source file. Several answers describe the same rule from
 * different sides, such as the deck, the soldier card or the rank of the big joker, so a change to
 * one has to be carried through to the others.
 */
#pragma once

#include "game/rules/GameRuleManager.h"

// BieLiu rooms (room option 0x10): 33 cards a chair from a deck without threes, fours, fives
// and three of the sixes; card 214 is the soldier card from the start, the big joker is the
// highest card and beats it; the three other chairs answer ge ming.
class CGameBieLiuRuleManager : public CGameRuleManager {
public:
    // The chair does not matter here; this count times the five chairs must stay equal to
    // GetTotalCardsToDeal.
    int GetChairCardsWhenDeal(int chair) override;
    int GetTotalCardsToDeal() override;
    int GetTotalCardsCount() override;
    void SortCardByValue(const int* in, int* out, int n, int soldierCard) override;
    bool ShowRemainCards(int& fewest, int& most) override;
    bool CanBuildCard(int value) override;
    bool CanSelectRemain(int a, int b, int c, int d, int e) override;
    int EnableSelectCardsForDengJi() override { return 0; }
    int SeclectMinUniteHasMinIndex() override { return 1; }
    // Index 5 is the six (face 4, 4 % 13 + 1 = 5), the lowest index above the two left in this
    // deck. GetSpecialCardIndex returns the same index.
    int SeclectMinUniteMinIndex() override { return 5; }
    bool CanShowWinPlaceFlag(int) override { return true; }
    // 21 and the 14 below are the default priority and index of the small joker, which is also the
    // face of soldier card 214: 214 % 54 = 52.
    int GetCompareMainValue() override { return 21; }
    int GetCompareIndex() override { return 14; }
    int GetSeclectMinUniteMinCardCount() override { return -1; }
    const char* GetRoomLogoStr() override;
    int GetSoliderCardIdWhenGameBegining() override;
    float GetDealCardInterval() override;
    int GetPlayerWinOrLose(int chair, const _tagGAME_WIN_RESULT* result) override;
    int UnShowHuangPaiFlag() override { return 0; }
    int IsSupportQiangDu() override { return 0; }
    // -1 is the empty-slot value, so no card id is given for any argument.
    int GetLaoHuaIdForShowInPlane(int) override { return -1; }
    // Returns 16, the same bit as the room option 0x10 above.
    int GetRoomOptions() override;
    int HasSpecialCard() override { return 1; }
    int GetSpecialCardIndex() override { return 5; }  // the six
    // The count passed in comes back unchanged, with no limit applied.
    int GetSpecialCardCount(int count) override { return count; }
    int IsGameClockZeroDengJiFirst() override { return 0; }
    int IsSupportGeMing() override { return 1; }
    int CanMieBaoAndWang() override { return 0; }
    int CanPlaySoundRemain10() override { return 1; }
    int CanAutoThrowTheLastCard() override { return 0; }
    int IsSupportBie3() override { return 0; }
    int IsSupportBie6() override { return 1; }
    int IsSupportBuChu() override { return 0; }
    const char* GetGuiZeCountStr() override;
    const char* GetGuiZeStr() override;
    int IsDeleSpecialKingWhenRangWei() override { return 1; }
    int IsLaoHuaBiggest() override { return 0; }
    // This and the next answer must agree with CompareCards, where nothing beats the big joker.
    int IsBigKingBiggest() override { return 1; }
    int IsBigKingBiggerThanLaoHua() override { return 1; }
    int IsFour2BiggerThanLaoHua() override { return 0; }
    int IsThree2BiggerThanBigKing() override { return 0; }
    int IsLaoHuaBiggerThanSmallKing() override { return 0; }
    // Differs from the earlier overload only in argument order and forwards to it, so both give
    // the same result codes.
    int GetPlayerWinOrLose(const _tagGAME_WIN_RESULT* result, int chair) override;
    int IsShowLaoHuaOnInfoPlane() override { return 0; }
    int IsDengJiMustBeNotJuePai() override { return 0; }
    int IsSelectGeMingAndMingAnBaoTogether() override { return 1; }
    int IsRangWeiOnlyOnce() override { return 0; }
    int IsNeedAddCardAfterDengJi() override { return 0; }
    int GetSoliderPriAdd() override { return 1000; }
    int GetBaoZiFlagIsBig() override { return 1; }
    // True means that a beats b; the order of the arguments therefore matters.
    bool CompareCards(const _tagCARDSCOUNT_EACHTYPE* a, const _tagCARDSCOUNT_EACHTYPE* b) override;
    const char* GetRuleTitleStr() override;
    const char* GetRuleSubTitleCountStr() override;
    const char* GetRuleSubTitleStr() override;
    const char* GetRuleSubContentStr() override;
    const char* GetRuleSubTitleOneRoleStr() override;
};
