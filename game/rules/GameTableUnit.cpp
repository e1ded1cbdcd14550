/*
 * Takes raw card slots from callers and gives back kind counts, index counts or a laid unit.
 * GetUniteDetails and CalcCardType_Normal read a Selection and pass it to ReadNormal, which
 * appends a unit to the list; GetCardType_Normal lays straight into the caller's unit. Both ways
 * end in LayNormal, which decides whether the cards form a unit.
 */
#include <algorithm>

#include "game/rules/CardSlots.h"
#include "game/rules/GameTable.h"
#include "game/rules/Qop.h"
#include "game/rules/UniteOps.h"

bool CGameTable::IsJoker(int card) {
    return IsJokerCard(card);
}

bool CGameTable::IsJokerEx(int card) {
    return IsJoker(card);
}

void CGameTable::GetCardsCountEachtype(const int* cards, int n, _tagCARDSCOUNT_EACHTYPE* out) {
    if (!out) return;
    *out = {};
    // The output is already cleared, so refused input leaves zero counts.
    if (!cards || n < 0 || n > SK_HAND_SLOTS) return;
    *out = CountKinds(cards, n);
}

// Adds to counts without clearing them, so the caller must do that first. The result covers every
// occupied slot, including cards not counted: five cards with the soldier among them add at most 4
// but return 5.
int CGameTable::PreDealCards(const int* cards, int n, int* counts, int countSlots) {
    if (!cards || !counts || n < 0 || n > SK_HAND_SLOTS) return 0;
    const int slots = CountSlots(countSlots);
    const int soldier = SoldierOrNone();
    const SkCardReader indexOf = SK_CardIndexReader(m_option);
    const uint64_t held = SK_CardSlots(cards, n);
    SK_ForEachSlot(held, [&](int slot) {
        if (cards[slot] == soldier) return;
        const int index = indexOf(cards[slot]);
        if (index >= 0 && index < slots) ++counts[index];
    });
    return __builtin_popcountll(held);
}

bool CGameTable::GetUniteDetails(int, const int* cards, int n, _tagCARD_UNITE& list, int leading,
                                 unsigned typeMask) {
    if (!cards || list.count < 0 || list.count > SK_MAX_UNITES) return false;
    n = std::clamp(n, 0, SK_HAND_SLOTS);
    if ((typeMask & UNITE_TYPE_COUPLE) && CountedReadingInstalled()) {
        ReadCounted(cards, n, list, leading);
    } else if (typeMask & UNITE_TYPE_COUPLE) {
        Selection selection;
        ReadSelection(cards, n, selection);
        ReadNormal(selection, selection.n, &list, leading);  // n: the cards GetCardCount counts
    }
    // The answer is about the whole list, not just what this call added.
    return UniteCount(list) > 0;
}

bool CGameTable::CalcCardType_Normal(const int* cards, int valid, _tagCARD_UNITE* list,
                                     int leading) {
    Selection selection;
    // Reads all SK_HAND_SLOTS entries whatever valid says, so the array must be that long.
    ReadSelection(cards, SK_HAND_SLOTS, selection);
    return ReadNormal(selection, valid, list, leading);
}

bool CGameTable::ReadNormal(const Selection& selection, int valid, _tagCARD_UNITE* list,
                            int leading) {
    if (!list || !UniteHasRoom(*list) || valid == 0) return false;
    _tagUNITE_TYPE& slot = list->unites[list->count];
    // The unit is laid in the first free place and the count is raised only on success, so a
    // refused selection adds nothing to the list.
    if (!LayNormal(selection, selection.counts, slot, valid, m_soldierCard, leading)) return false;
    ++list->count;
    return true;
}

// cards: 64 slots, -1 in the empty ones.
bool CGameTable::GetCardType_Normal(const int* cards, const int* counts, _tagUNITE_TYPE& unit,
                                    int valid, int soldierCard, int leading) {
    Selection selection;
    ReadSelection(cards, SK_HAND_SLOTS, selection);
    // The caller's counts steer the laying, while the kinds and card ids come from the selection.
    return LayNormal(selection, counts, unit, valid, soldierCard, leading);
}

bool CGameTable::GetBestUnitType(const _tagUNITE_TYPE& toBeat, _tagCARD_UNITE& list) {
    return CSkTable::GetBestUnitType(toBeat, list);
}

bool CGameTable::GetBestUnitType(_tagCARD_UNITE& list) {
    return CSkTable::GetBestUnitType(list);
}
