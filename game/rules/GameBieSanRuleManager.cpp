#include "game/rules/GameBieSanRuleManager.h"

#include "game/rules/CardTypes.h"
#include "game/rules/DisplayOrder.h"
#include "game/rules/KindPool.h"
#include "game/rules/WinResult.h"

namespace {

constexpr int kTwosForSoldier = 4;   // four twos beat the soldier card
constexpr int kTwosForBigJoker = 3;  // three twos beat a big joker

int cardsOf(const _tagCARDSCOUNT_EACHTYPE& counts) {
    return counts.soldier + counts.bigJokers + counts.smallJokers + counts.twos + counts.others;
}

// The jokers on the table when both units lay as many cards.
bool matchJokersEvenly(const _tagCARDSCOUNT_EACHTYPE& a, KindPool& pool) {
    int bigJokers = a.bigJokers;
    if (bigJokers > 0 && pool.take(KindPool::kSoldier)) --bigJokers;
    if (!pool.take(KindPool::kTwo, kTwosForBigJoker * bigJokers)) return false;
    int smallJokers = a.smallJokers;
    if (smallJokers > 0 && pool.take(KindPool::kSoldier)) --smallJokers;
    return pool.take(KindPool::kBigJoker, smallJokers);
}

// The jokers on the table when the challenger lays more (or fewer) cards: every big joker that
// three twos beat makes the challenger two cards longer.
bool matchJokersUnevenly(const _tagCARDSCOUNT_EACHTYPE& a, int longer, KindPool& pool) {
    for (int i = 0; i < a.smallJokers; ++i) {
        if (!pool.take(KindPool::kBigJoker) && !pool.take(KindPool::kSoldier)) return false;
    }
    int bigJokers = a.bigJokers;
    for (int i = 0; i < longer / 2 && bigJokers > 0; ++i, --bigJokers) {
        if (!pool.take(KindPool::kTwo, kTwosForBigJoker)) return false;
    }
    if (bigJokers > 0 && pool.take(KindPool::kSoldier)) --bigJokers;
    return pool.take(KindPool::kTwo, kTwosForBigJoker * bigJokers);
}

}  // namespace

void CGameBieSanRuleManager::SortCardByValue(const int* in, int* out, int n, int soldierCard) {
    SK_SortCardsForDisplay(in, out, n, {soldierCard, SK_CARD_HUANGPAI});
}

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
    if (!a || !b) return false;
    KindPool pool(*b);
    if (a->soldier > 0 && !pool.take(KindPool::kTwo, kTwosForSoldier)) return false;
    const int longer = cardsOf(*b) - cardsOf(*a);
    bool jokersMatched =
        longer == 0 ? matchJokersEvenly(*a, pool) : matchJokersUnevenly(*a, longer, pool);
    if (!jokersMatched) return false;
    for (int i = 0; i < a->twos; ++i) {
        if (!pool.matchTwo(true)) return false;
    }
    for (int i = 0; i < a->others; ++i) {
        if (!pool.matchOther(true)) return false;
    }
    return pool.usedUp();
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
