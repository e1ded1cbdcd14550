/*
 * Answers the BieSan questions that need more than a constant: display order, the choice of
 * remaining cards, results and unit strength, plus picture and text keys. Both result overloads go
 * through one free function, which the QingDao manager calls as well, so the two variants cannot
 * drift apart. Nothing is stored between calls.
 */
#include "game/rules/GameBieSanRuleManager.h"

#include "game/rules/CardTypes.h"
#include "game/rules/DisplayOrder.h"
#include "game/rules/KindPool.h"
#include "game/rules/WinResult.h"

void CGameBieSanRuleManager::SortCardByValue(const int* in, int* out, int n, int soldierCard) {
    SK_SortCardsForDisplay(in, out, n, {soldierCard, SK_CARD_HUANGPAI});
}

// Passes only when a, b, d and e are all 0 and c is not negative: (0, 0, 3, 0, 0) is accepted, (0,
// 0, 3, 1, 0) is not.
bool CGameBieSanRuleManager::CanSelectRemain(int a, int b, int c, int d, int e) {
    if (a != 0 || b != 0 || c < 0) return false;
    return d == 0 && e == 0;
}

const char* CGameBieSanRuleManager::GetRoomLogoStr() {
    return "game_logo_bie3.png";
}
float CGameBieSanRuleManager::GetDealCardInterval() {
    return 4.8780485e-08f;
}

int SK_WinOrLoseFromResults(int chair, const _tagGAME_WIN_RESULT* result) {
    // The checks must precede the array read; a null record or a chair off the table counts as
    // neither won nor lost.
    if (!result || chair < 0 || chair >= SK_CHAIRS) return 2;
    switch (result->results[chair]) {
        case SK_RESULT_WON:
            return 0;
        case SK_RESULT_LOST:
            return 1;
        default:
            return 2;
    }
}

int CGameBieSanRuleManager::GetPlayerWinOrLose(int chair, const _tagGAME_WIN_RESULT* result) {
    return SK_WinOrLoseFromResults(chair, result);
}
int CGameBieSanRuleManager::GetPlayerWinOrLose(const _tagGAME_WIN_RESULT* result, int chair) {
    return SK_WinOrLoseFromResults(chair, result);
}

const char* CGameBieSanRuleManager::GetGuiZeCountStr() {
    return "G_TABLETIP_GUIZE_BIESAN_COUNT";
}
const char* CGameBieSanRuleManager::GetGuiZeStr() {
    return "G_TABLETIP_GUIZE_BIESAN_";
}

bool CGameBieSanRuleManager::CompareCards(const _tagCARDSCOUNT_EACHTYPE* a,
                                          const _tagCARDSCOUNT_EACHTYPE* b) {
    // A missing unit on either side answers false before anything is dereferenced.
    return a && b && SK_BeatsBieSan(*a, *b);
}

const char* CGameBieSanRuleManager::GetRuleTitleStr() {
    return "G_GAMERULE_BIE3_TITLE";
}
const char* CGameBieSanRuleManager::GetRuleSubTitleCountStr() {
    return "G_GAMERULE_BIE3_SUBTITLE_COUNT";
}
const char* CGameBieSanRuleManager::GetRuleSubTitleStr() {
    return "G_GAMERULE_BIE3_SUBTITLE";
}
const char* CGameBieSanRuleManager::GetRuleSubContentStr() {
    return "G_GAMERULE_BIE3_SUBCONTENT";
}
const char* CGameBieSanRuleManager::GetRuleSubTitleOneRoleStr() {
    return "G_GAMERULE_BIE3_SUBCONTENT_ONEROW";
}
