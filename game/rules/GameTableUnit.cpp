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
    return IsJokerCard(card);
}

bool CGameTable::IsJokerCard(int card) const {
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

void CGameTable::AddKind(int card, int soldier, _tagCARDSCOUNT_EACHTYPE& kinds) const {
    if (card == soldier) {
        ++kinds.soldier;
        return;
    }
    switch (SK_GetCardPRIEx(card, kTableRank, m_option)) {
        case SK_PRI_BIG_JOKER:
            ++kinds.bigJokers;
            break;
        case SK_PRI_SMALL_JOKER:
            ++kinds.smallJokers;
            break;
        case SK_PRI_RANK:
            ++kinds.twos;
            break;
        default:
            ++kinds.others;
            break;
    }
}

_tagCARDSCOUNT_EACHTYPE CGameTable::CountKinds(const int* cards, int n) const {
    _tagCARDSCOUNT_EACHTYPE kinds{};
    const int soldier = SoldierOrNone();
    for (int i = 0; i < n; ++i) {
        if (isCardId(cards[i])) AddKind(cards[i], soldier, kinds);
    }
    return kinds;
}

void CGameTable::GetCardsCountEachtype(const int* cards, int n, _tagCARDSCOUNT_EACHTYPE* out) {
    if (!out) return;
    *out = {};
    if (!cards || n < 0 || n > SK_HAND_SLOTS) return;
    *out = CountKinds(cards, n);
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

// One walk over the slots gives what PreDealCards and GetCardsCountEachtype count, and the cards
// in slot order for the laying.
void CGameTable::ReadSelection(const int* cards, int n, Selection& out) const {
    out = {};
    const int soldier = SoldierOrNone();
    for (int i = 0; i < n; ++i) {
        const int card = cards[i];
        if (!isCardId(card)) continue;
        out.ids[out.n++] = card;
        if (card == soldier) {
            ++out.kinds.soldier;
            continue;
        }
        const int index = SK_GetCardIndexEx(card, m_option);
        if (index >= 0 && index < SK_INDEX_SLOTS) ++out.counts[index];
        AddKind(card, SK_CARD_NONE, out.kinds);
    }
}

bool CGameTable::GetUniteDetails(int, const int* cards, int n, _tagCARD_UNITE& list, int leading,
                                 unsigned typeMask) {
    if (!cards || list.count < 0 || list.count > SK_MAX_UNITES) return false;
    n = std::clamp(n, 0, SK_HAND_SLOTS);
    if (typeMask & UNITE_TYPE_COUPLE) ReadNormal(cards, n, GetCardCount(cards, n), &list, leading);
    return UniteCount(list) > 0;
}

bool CGameTable::CalcCardType_Normal(const int* cards, int valid, _tagCARD_UNITE* list,
                                     int leading) {
    return ReadNormal(cards, SK_HAND_SLOTS, valid, list, leading);
}

bool CGameTable::ReadNormal(const int* cards, int n, int valid, _tagCARD_UNITE* list,
                            int leading) {
    if (!list || !UniteHasRoom(*list) || valid == 0) return false;
    Selection selection;
    ReadSelection(cards, n, selection);
    _tagUNITE_TYPE& slot = list->unites[list->count];
    if (!LayNormal(selection, selection.counts, slot, valid, m_soldierCard, leading)) return false;
    ++list->count;
    return true;
}

// cards: 64 slots, -1 in the empty ones.
bool CGameTable::GetCardType_Normal(const int* cards, const int* counts, _tagUNITE_TYPE& unit,
                                    int valid, int soldierCard, int leading) {
    Selection selection;
    ReadSelection(cards, SK_HAND_SLOTS, selection);
    return LayNormal(selection, counts, unit, valid, soldierCard, leading);
}

bool CGameTable::LayNormal(const Selection& selection, const int* counts, _tagUNITE_TYPE& unit,
                           int valid, int soldierCard, int leading) {
    const _tagCARDSCOUNT_EACHTYPE& kinds = selection.kinds;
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
    const int laid = LayByIndex(selection, soldierApart ? soldierCard : SK_CARD_NONE, counts,
                                unit.cards);
    if (soldierApart && laid < SK_HAND_SLOTS) unit.cards[laid] = soldierCard;
    return true;
}

// Lays into the empty unit what PutCardToArray lays index by index, lowest first, from the
// selection (the left-out card aside): as many of the index's cards as counted, in slot order,
// then jokers in slot order for the shortfall, the index's share sorted when complete.
int CGameTable::LayByIndex(const Selection& selection, int leftOut, const int* counts,
                           int* unitCards) {
    int jokers[SK_HAND_SLOTS];
    int jokerCount = 0;
    int ofIndex[SK_INDEX_SLOTS] = {};
    int indexes[SK_HAND_SLOTS];
    for (int i = 0; i < selection.n; ++i) {
        const int card = selection.ids[i];
        indexes[i] = -1;
        if (card == leftOut) continue;
        if (IsJokerCard(card)) {
            jokers[jokerCount++] = card;
            continue;
        }
        const int index = SK_GetCardIndexEx(card, m_option);
        if (index < 0 || index >= SK_INDEX_SLOTS) continue;
        indexes[i] = index;
        ++ofIndex[index];
    }
    int next[SK_INDEX_SLOTS];  // where each index's cards start in byIndex, then the next to take
    for (int index = 0, at = 0; index < SK_INDEX_SLOTS; at += ofIndex[index++]) next[index] = at;
    int byIndex[SK_HAND_SLOTS];
    int fill[SK_INDEX_SLOTS];
    std::copy(next, next + SK_INDEX_SLOTS, fill);
    for (int i = 0; i < selection.n; ++i) {
        if (indexes[i] >= 0) byIndex[fill[indexes[i]]++] = selection.ids[i];
    }
    int laid = 0;
    int jokerNext = 0;
    for (int index = 0; index < SK_INDEX_SLOTS; ++index) {
        const int count = counts[index];
        if (count <= 0) continue;
        const int wanted = std::min(count, SK_HAND_SLOTS - laid);
        int* taken = unitCards + laid;
        int takenCount = std::min(wanted, ofIndex[index]);
        std::copy(byIndex + next[index], byIndex + next[index] + takenCount, taken);
        while (takenCount < wanted && jokerNext < jokerCount) taken[takenCount++] = jokers[jokerNext++];
        if (takenCount == count) std::sort(taken, taken + takenCount);
        laid += takenCount;
    }
    return laid;
}

bool CGameTable::CompareCards(const _tagUNITE_TYPE& a, const _tagUNITE_TYPE& b) {
    _tagCARDSCOUNT_EACHTYPE onTable = CountKinds(a.cards, SK_HAND_SLOTS);
    _tagCARDSCOUNT_EACHTYPE challenger = CountKinds(b.cards, SK_HAND_SLOTS);
    if (onTable.others > 0 && challenger.others > 0 && a.value >= b.value) return false;
    return m_ruleManager && m_ruleManager->CompareCards(&onTable, &challenger);
}

bool CGameTable::GetBestUnitType(const _tagUNITE_TYPE& toBeat, _tagCARD_UNITE& list) {
    return CSkTable::GetBestUnitType(toBeat, list);
}

bool CGameTable::GetBestUnitType(_tagCARD_UNITE& list) {
    return CSkTable::GetBestUnitType(list);
}
