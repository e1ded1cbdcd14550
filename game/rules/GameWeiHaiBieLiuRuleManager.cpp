/*
 * Supplies the deal size, logo and rule-text keys of the WeiHai BieLiu room as fixed answers.
 */
#include "game/rules/GameWeiHaiBieLiuRuleManager.h"

int CGameWeiHaiBieLiuRuleManager::GetChairCardsWhenDeal(int chair) {
    // The shares must add up to the header's total: 3 * 34 + 2 * 33 = 168. A chair out of range
    // gets 33.
    return chair >= 0 && chair <= 2 ? 34 : 33;
}
const char* CGameWeiHaiBieLiuRuleManager::GetRoomLogoStr() {
    return "game_logo_weihai.png";
}
const char* CGameWeiHaiBieLiuRuleManager::GetRuleTitleStr() {
    return "G_GAMERULE_WEIHAIBIE6_TITLE";
}
const char* CGameWeiHaiBieLiuRuleManager::GetRuleSubTitleCountStr() {
    return "G_GAMERULE_WEIHAIBIE6_SUBTITLE_COUNT";
}
const char* CGameWeiHaiBieLiuRuleManager::GetRuleSubTitleStr() {
    return "G_GAMERULE_WEIHAIBIE6_SUBTITLE";
}
const char* CGameWeiHaiBieLiuRuleManager::GetRuleSubContentStr() {
    return "G_GAMERULE_WEIHAIBIE6_SUBCONTENT";
}
const char* CGameWeiHaiBieLiuRuleManager::GetRuleSubTitleOneRoleStr() {
    return "G_GAMERULE_WEIHAIBIE6_SUBCONTENT_ONEROW";
}
