/*
 * Holds the QingDao answers that do not fit in the class body. Results are read by the function
 * shared with BieSan and units are compared by counts, while the order of a hand ignores the
 * soldier card. The text and picture keys are fixed, and no call leaves state behind.
 */
#include "game/rules/GameQingDaoBuBieRuleManager.h"

#include "game/rules/CardTypes.h"
#include "game/rules/DisplayOrder.h"
#include "game/rules/GameBieSanRuleManager.h"
#include "game/rules/KindPool.h"

// The soldier card is left unnamed because this variant has none; a caller may pass any value
// without changing the order.
void CGameQingDaoBuBieRuleManager::SortCardByValue(const int* in, int* out, int n, int) {
    SK_SortCardsForDisplay(in, out, n, {SK_CARD_HUANGPAI});
}

bool CGameQingDaoBuBieRuleManager::ShowRemainCards(int& fewest, int& most) {
    // Both outputs are written on every call, so the caller need not set them beforehand.
    fewest = 1;
    most = 10;
    return true;
}

bool CGameQingDaoBuBieRuleManager::CanSelectRemain(int a, int b, int c, int d, int e) {
    // One of c and d may be negative, but not both: c = -1 with d = 3 passes when a, b and e are
    // 0, while c = -1 with d = -1 fails.
    if (a != 0 || b != 0 || (c < 0 && d < 0)) return false;
    return e == 0;
}

const char* CGameQingDaoBuBieRuleManager::GetRoomLogoStr() {
    return "game_logo_qingdaobubie.png";
}
float CGameQingDaoBuBieRuleManager::GetDealCardInterval() {
    return 4.8780485e-08f;
}

int CGameQingDaoBuBieRuleManager::GetPlayerWinOrLose(int chair, const _tagGAME_WIN_RESULT* result) {
    return SK_WinOrLoseFromResults(chair, result);
}
int CGameQingDaoBuBieRuleManager::GetPlayerWinOrLose(const _tagGAME_WIN_RESULT* result, int chair) {
    return SK_WinOrLoseFromResults(chair, result);
}

const char* CGameQingDaoBuBieRuleManager::GetGuiZeCountStr() {
    return "G_TABLETIP_GUIZE_QINGDAO_COUNT";
}
const char* CGameQingDaoBuBieRuleManager::GetGuiZeStr() {
    return "G_TABLETIP_GUIZE_QINGDAO_";
}

// No soldier card: the big joker is the highest card and every card on the table takes one of
// the challenger's, which must lay as many.
bool CGameQingDaoBuBieRuleManager::CompareCards(const _tagCARDSCOUNT_EACHTYPE* a,
                                                const _tagCARDSCOUNT_EACHTYPE* b) {
    return a && b && SK_BeatsUnderBigJoker(*a, *b, false);
}

const char* CGameQingDaoBuBieRuleManager::GetRuleTitleStr() {
    return "G_GAMERULE_QINGDAO_TITLE";
}
const char* CGameQingDaoBuBieRuleManager::GetRuleSubTitleCountStr() {
    return "G_GAMERULE_QINGDAO_SUBTITLE_COUNT";
}
const char* CGameQingDaoBuBieRuleManager::GetRuleSubTitleStr() {
    return "G_GAMERULE_QINGDAO_SUBTITLE";
}
const char* CGameQingDaoBuBieRuleManager::GetRuleSubContentStr() {
    return "G_GAMERULE_QINGDAO_SUBCONTENT";
}
const char* CGameQingDaoBuBieRuleManager::GetRuleSubTitleOneRoleStr() {
    return "G_GAMERULE_QINGDAO_SUBCONTENT_ONEROW";
}
