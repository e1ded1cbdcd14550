/*
 * Answers the questions a table asks about this variant with fixed numbers and resource names, and
 * hands the two larger jobs, ordering a hand and comparing card counts, to shared functions. The
 * class adds no fields, so answers depend only on the arguments.
 */
#include "game/rules/GameBieLiuRuleManager.h"

#include "game/rules/CardTypes.h"
#include "game/rules/DisplayOrder.h"
#include "game/rules/KindPool.h"
#include "game/rules/WinResult.h"

int CGameBieLiuRuleManager::GetChairCardsWhenDeal(int) {
    return 33;
}
// Five chairs at 33 cards each use up the whole deck: 5 * 33 = 165.
int CGameBieLiuRuleManager::GetTotalCardsToDeal() {
    return 165;
}
// Four packs have 16 cards of each face, so 216 - 3 * 16 - 3 = 165 remain without the threes,
// fours, fives and three sixes.
int CGameBieLiuRuleManager::GetTotalCardsCount() {
    return 165;
}

void CGameBieLiuRuleManager::SortCardByValue(const int* in, int* out, int n, int soldierCard) {
    // Card 215 is itself a big joker (215 % 54 = 53), so it leads the hand ahead of the other big
    // jokers; a soldierCard of -1 adds nothing.
    SK_SortCardsForDisplay(in, out, n, {SK_CARD_HUANGPAI, soldierCard});
}

bool CGameBieLiuRuleManager::ShowRemainCards(int& fewest, int& most) {
    fewest = 1;
    most = 10;
    return true;
}

bool CGameBieLiuRuleManager::CanBuildCard(int value) {
    return value <= 0;
}

bool CGameBieLiuRuleManager::CanSelectRemain(int a, int b, int c, int d, int e) {
    // One of c and d may be negative, but not both: (0, 0, -1, 3, 0) passes and (0, 0, -1, -1, 0)
    // does not.
    if (a != 0 || b != 0 || (c < 0 && d < 0)) return false;
    return e == 0;
}

const char* CGameBieLiuRuleManager::GetRoomLogoStr() {
    return "game_logo_bie6.png";
}
int CGameBieLiuRuleManager::GetSoliderCardIdWhenGameBegining() {
    return SK_CARD_SOLDIER_BIELIU;
}
float CGameBieLiuRuleManager::GetDealCardInterval() {
    return 6.0606062e-08f;
}

int CGameBieLiuRuleManager::GetPlayerWinOrLose(int chair, const _tagGAME_WIN_RESULT* result) {
    if (!result || chair < 0 || chair >= SK_CHAIRS) return 2;
    int change = result->gameWin.scoreDiffs[chair];
    // A gain gives 0, a loss 1 and no change 2, the same 2 as for a null result or a chair outside
    // 0..4.
    return change > 0 ? 0 : change < 0 ? 1 : 2;
}
int CGameBieLiuRuleManager::GetPlayerWinOrLose(const _tagGAME_WIN_RESULT* result, int chair) {
    return GetPlayerWinOrLose(chair, result);
}

int CGameBieLiuRuleManager::GetRoomOptions() {
    return 16;
}
const char* CGameBieLiuRuleManager::GetGuiZeCountStr() {
    return "G_TABLETIP_GUIZE_BIELIU_COUNT";
}
const char* CGameBieLiuRuleManager::GetGuiZeStr() {
    return "G_TABLETIP_GUIZE_BIELIU_";
}

// The big joker is the highest card and cannot be beaten; the soldier card stands between the
// two jokers, below the big one. The challenger must lay as many cards.
bool CGameBieLiuRuleManager::CompareCards(const _tagCARDSCOUNT_EACHTYPE* a,
                                          const _tagCARDSCOUNT_EACHTYPE* b) {
    // The null tests must precede the dereferences; a missing side yields false.
    return a && b && SK_BeatsUnderBigJoker(*a, *b, true);
}

const char* CGameBieLiuRuleManager::GetRuleTitleStr() {
    return "G_GAMERULE_BIE6_TITLE";
}
const char* CGameBieLiuRuleManager::GetRuleSubTitleCountStr() {
    return "G_GAMERULE_BIE6_SUBTITLE_COUNT";
}
const char* CGameBieLiuRuleManager::GetRuleSubTitleStr() {
    return "G_GAMERULE_BIE6_SUBTITLE";
}
const char* CGameBieLiuRuleManager::GetRuleSubContentStr() {
    return "G_GAMERULE_BIE6_SUBCONTENT";
}
const char* CGameBieLiuRuleManager::GetRuleSubTitleOneRoleStr() {
    return "G_GAMERULE_BIE6_SUBCONTENT_ONEROW";
}
