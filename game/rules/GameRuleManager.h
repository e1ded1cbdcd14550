#pragma once

struct _tagGAME_WIN_RESULT;

// A unit of this game counted by kind: how many soldier cards, big jokers, small jokers, twos
// and other (ordinary) cards it holds.
struct _tagCARDSCOUNT_EACHTYPE {
    int soldier;
    int bigJokers;
    int smallJokers;
    int twos;
    int others;
};

// What differs between the rule variants beyond the table engine's own BieSan or BieLiu
// branches: deal sizes, the order of a sorted hand, the strength of the special cards, switches
// of the table scene, timings, picture and text keys, and the comparison of two units. A
// manager holds no data; every owner of card rules builds its own from the room's option word
// and deletes it through this base.
//
// Flags answer 0 or 1; text queries answer string-table keys or picture frame names.
class CGameRuleManager {
public:
    virtual ~CGameRuleManager() = default;

    virtual int GetChairCardsWhenDeal(int chair) = 0;
    virtual int GetTotalCardsToDeal() = 0;
    virtual int GetTotalCardsCount() = 0;
    // Writes the n ids of in (-1 entries skipped) to out in display order; the rest of out's n
    // slots become -1.
    virtual void SortCardByValue(const int* in, int* out, int n, int soldierCard) = 0;
    virtual bool ShowRemainCards(int& fewest, int& most) = 0;
    virtual bool CanBuildCard(int value) = 0;
    virtual bool CanSelectRemain(int a, int b, int c, int d, int e) = 0;
    virtual int EnableSelectCardsForDengJi() = 0;
    virtual int SeclectMinUniteHasMinIndex() = 0;
    virtual int SeclectMinUniteMinIndex() = 0;
    virtual bool CanShowWinPlaceFlag(int place) = 0;
    virtual int GetCompareMainValue() = 0;
    virtual int GetCompareIndex() = 0;
    virtual int GetSeclectMinUniteMinCardCount() = 0;
    virtual const char* GetRoomLogoStr() = 0;
    virtual int GetSoliderCardIdWhenGameBegining() = 0;
    virtual float GetDealCardInterval() = 0;  // seconds
    // 0 the chair won, 1 it lost, 2 neither.
    virtual int GetPlayerWinOrLose(int chair, const _tagGAME_WIN_RESULT* result) = 0;
    virtual int UnShowHuangPaiFlag() = 0;
    virtual int IsSupportQiangDu() = 0;
    virtual int GetLaoHuaIdForShowInPlane(int card) = 0;
    virtual int GetRoomOptions() = 0;
    virtual int HasSpecialCard() = 0;
    virtual int GetSpecialCardIndex() = 0;
    virtual int GetSpecialCardCount(int count) = 0;
    virtual int IsGameClockZeroDengJiFirst() = 0;
    virtual int IsSupportGeMing() = 0;
    virtual int CanMieBaoAndWang() = 0;
    virtual int CanPlaySoundRemain10() = 0;
    virtual int CanAutoThrowTheLastCard() = 0;
    virtual int IsSupportBie3() = 0;
    virtual int IsSupportBie6() = 0;
    virtual int IsSupportBuChu() = 0;
    virtual const char* GetGuiZeCountStr() = 0;
    virtual const char* GetGuiZeStr() = 0;
    virtual int IsDeleSpecialKingWhenRangWei() = 0;
    virtual int IsLaoHuaBiggest() = 0;
    virtual int IsBigKingBiggest() = 0;
    virtual int IsBigKingBiggerThanLaoHua() = 0;
    virtual int IsFour2BiggerThanLaoHua() = 0;
    virtual int IsThree2BiggerThanBigKing() = 0;
    virtual int IsLaoHuaBiggerThanSmallKing() = 0;
    virtual int GetPlayerWinOrLose(const _tagGAME_WIN_RESULT* result, int chair) = 0;
    virtual int IsShowLaoHuaOnInfoPlane() = 0;
    virtual int IsDengJiMustBeNotJuePai() = 0;
    virtual int IsSelectGeMingAndMingAnBaoTogether() = 0;
    virtual int IsRangWeiOnlyOnce() = 0;
    virtual int IsNeedAddCardAfterDengJi() = 0;
    virtual int GetSoliderPriAdd() = 0;
    virtual int GetBaoZiFlagIsBig() = 0;
    // True when the challenger b beats the unit a on the table, judged on their counts alone.
    virtual bool CompareCards(const _tagCARDSCOUNT_EACHTYPE* a,
                              const _tagCARDSCOUNT_EACHTYPE* b) = 0;
    virtual const char* GetRuleTitleStr() = 0;
    virtual const char* GetRuleSubTitleCountStr() = 0;
    virtual const char* GetRuleSubTitleStr() = 0;
    virtual const char* GetRuleSubContentStr() = 0;
    virtual const char* GetRuleSubTitleOneRoleStr() = 0;
};
