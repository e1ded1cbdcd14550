#include <algorithm>

#include "game/rules/GameTable.h"
#include "game/rules/Qop.h"
#include "game/rules/UniteOps.h"

namespace {

constexpr int kTableRank = 1;  // the rank every table of this game plays at

bool isCardId(int card) {
    return card >= 0 && card < SK_MAX_CARDS;
}

}  // namespace

bool CGameTable::IsJoker(int card) {
    if (!isCardId(card)) return false;
    return SK_GetCardShapeEx(card, m_option) == SK_SHAPE_JOKER || card == m_soldierCard;
}

bool CGameTable::IsJokerEx(int card) {
    return IsJoker(card);
}

int CGameTable::SoldierOrNone() const {
    const bool apart = m_ruleManager && m_ruleManager->GetSoliderPriAdd() > 0;
    return apart ? m_soldierCard : SK_CARD_NONE;
}

void CGameTable::GetCardsCountEachtype(const int* cards, int n, _tagCARDSCOUNT_EACHTYPE* out) {
    if (!out) return;
    *out = {};
    if (!cards || n < 0 || n > SK_HAND_SLOTS) return;
    const int soldier = SoldierOrNone();
    for (int i = 0; i < n; ++i) {
        int card = cards[i];
        if (!isCardId(card)) continue;
        if (card == soldier) {
            ++out->soldier;
            continue;
        }
        switch (SK_GetCardPRIEx(card, kTableRank, m_option)) {
            case SK_PRI_BIG_JOKER:
                ++out->bigJokers;
                break;
            case SK_PRI_SMALL_JOKER:
                ++out->smallJokers;
                break;
            case SK_PRI_RANK:
                ++out->twos;
                break;
            default:
                ++out->others;
                break;
        }
    }
}

int CGameTable::PreDealCards(const int* cards, int n, int* counts, int countSlots) {
    if (!cards || !counts || n < 0 || n > SK_HAND_SLOTS) return 0;
    const int slots = CountSlots(countSlots);
    const int soldier = SoldierOrNone();
    int valid = 0;
    for (int i = 0; i < n; ++i) {
        if (!isCardId(cards[i])) continue;
        ++valid;
        if (cards[i] == soldier) continue;
        int index = SK_GetCardIndexEx(cards[i], m_option);
        if (index >= 0 && index < slots) ++counts[index];
    }
    return valid;
}

bool CGameTable::GetUniteDetails(int, const int* cards, int n, _tagCARD_UNITE& list, int leading,
                                 unsigned typeMask) {
    if (!cards || list.count < 0 || list.count > SK_MAX_UNITES) return false;
    n = std::clamp(n, 0, SK_HAND_SLOTS);
    const int valid = GetCardCount(cards, n);
    if (typeMask & UNITE_TYPE_COUPLE) {
        int selection[SK_HAND_SLOTS];
        QopInitChairCards(selection, SK_HAND_SLOTS);
        std::copy(cards, cards + n, selection);
        CalcCardType_Normal(selection, valid, &list, leading);
    }
    return UniteCount(list) > 0;
}

bool CGameTable::CalcCardType_Normal(const int* cards, int valid, _tagCARD_UNITE* list,
                                     int leading) {
    if (!list || !UniteHasRoom(*list) || valid == 0) return false;
    int counts[SK_INDEX_SLOTS] = {};
    PreDealCards(cards, SK_HAND_SLOTS, counts, SK_INDEX_SLOTS);
    _tagUNITE_TYPE& slot = list->unites[list->count];
    if (!GetCardType_Normal(cards, counts, slot, valid, m_soldierCard, leading)) return false;
    ++list->count;
    return true;
}

// cards: 64 slots, -1 in the empty ones.
bool CGameTable::GetCardType_Normal(const int* cards, const int* counts, _tagUNITE_TYPE& unit,
                                    int valid, int soldierCard, int leading) {
    _tagCARDSCOUNT_EACHTYPE kinds;
    GetCardsCountEachtype(cards, SK_HAND_SLOTS, &kinds);
    if (valid <= 0) return false;
    const bool soldierApart = kinds.soldier > 0;
    int ordinaryIndexes = 0;
    int highest = 0;
    for (int index = SK_INDEX_THREE; index <= SK_INDEX_ACE; ++index) {
        if (counts[index] <= 0) continue;
        ++ordinaryIndexes;
        highest = index;
    }
    const bool twos = counts[SK_INDEX_TWO] > 0;
    if (kinds.others > 0 && ordinaryIndexes + (twos && leading ? 1 : 0) > 1) return false;

    int main = highest;
    if (main == 0) {
        if (twos) {
            main = SK_INDEX_TWO;
        } else if (counts[SK_INDEX_SMALL_JOKER] > 0) {
            main = SK_INDEX_SMALL_JOKER;
        } else if (counts[SK_INDEX_BIG_JOKER] > 0) {
            main = SK_INDEX_BIG_JOKER;
        } else if (soldierApart) {
            main = SK_GetCardIndexEx(soldierCard, m_option);
        } else {
            return false;
        }
    }

    StartUnite(unit, UNITE_TYPE_COUPLE, UNITE_TYPE_COUPLE,
               SK_GetIndexPRIEx(main, kTableRank, m_option));
    unit.count = valid;
    int pool[SK_HAND_SLOTS];
    std::copy(cards, cards + SK_HAND_SLOTS, pool);
    if (soldierApart) std::replace(pool, pool + SK_HAND_SLOTS, soldierCard, SK_CARD_NONE);
    for (int index = 0; index < SK_INDEX_SLOTS; ++index) {
        if (counts[index] <= 0) continue;
        PutCardToArray(unit.cards, SK_HAND_SLOTS, pool, SK_HAND_SLOTS, index, counts[index], -1);
    }
    if (soldierApart) QopJoinCard(unit.cards, SK_HAND_SLOTS, soldierCard);
    return true;
}

bool CGameTable::CompareCards(const _tagUNITE_TYPE& a, const _tagUNITE_TYPE& b) {
    _tagCARDSCOUNT_EACHTYPE onTable;
    _tagCARDSCOUNT_EACHTYPE challenger;
    GetCardsCountEachtype(a.cards, SK_HAND_SLOTS, &onTable);
    GetCardsCountEachtype(b.cards, SK_HAND_SLOTS, &challenger);
    if (onTable.others > 0 && challenger.others > 0 && a.value >= b.value) return false;
    return m_ruleManager && m_ruleManager->CompareCards(&onTable, &challenger);
}

bool CGameTable::GetBestUnitType(const _tagUNITE_TYPE& toBeat, _tagCARD_UNITE& list) {
    return CSkTable::GetBestUnitType(toBeat, list);
}

bool CGameTable::GetBestUnitType(_tagCARD_UNITE& list) {
    return CSkTable::GetBestUnitType(list);
}
