#include "game/rules/SkTable.h"
#include "game/rules/UniteOps.h"

namespace {

// Folds candidates from..count of the list against a running type and best value: a candidate
// whose mask holds the running type takes the lead when it is of another type, or of the same
// type with a higher value; the running type follows each candidate looked at. Returns the
// position of the last candidate that took the lead, or -1.
int foldBest(const _tagCARD_UNITE& list, int from, int runningType, int bestValue) {
    int best = -1;
    for (int i = from; i < UniteCount(list); ++i) {
        const _tagUNITE_TYPE& candidate = list.unites[i];
        if (!MaskHolds(candidate.mask, runningType)) continue;
        if (candidate.type != runningType || candidate.value > bestValue) {
            best = i;
            bestValue = candidate.value;
        }
        runningType = candidate.type;
    }
    return best;
}

void keepOnly(_tagCARD_UNITE& list, int position) {
    if (position != 0) list.unites[0] = list.unites[position];
    list.count = 1;
}

}  // namespace

bool CSkTable::GetUniteDetails(int, const int* cards, int n, _tagCARD_UNITE& list,
                               unsigned typeMask) {
    if (cards && n > 0 && !IsSelectionSize(n)) return false;
    const int valid = cards && n > 0 ? GetCardCount(cards, n) : 0;
    if (valid == 0) return UniteCount(list) > 0;  // an empty selection: nothing to append
    using Classifier = bool (CSkTable::*)(const int*, int, int, _tagCARD_UNITE*);
    struct Step {
        unsigned type;
        Classifier classify;
    };
    static constexpr Step kSteps[] = {
        {UNITE_TYPE_SINGLE, &CSkTable::CalcCardType_Single},
        {UNITE_TYPE_COUPLE, &CSkTable::CalcCardType_Couple},
        {UNITE_TYPE_THREE, &CSkTable::CalcCardType_Three},
        {UNITE_TYPE_THREE_COUPLE, &CSkTable::CaclCardType_Three_Couple},
        {UNITE_TYPE_ABT_SINGLE, &CSkTable::CaclCardType_ABT_Single},
        {UNITE_TYPE_ABT_COUPLE, &CSkTable::CaclCardType_ABT_Couple},
        {UNITE_TYPE_ABT_THREE, &CSkTable::CaclCardType_ABT_Three},
        {UNITE_TYPE_ABT_THREE_COUPLE, &CSkTable::CaclCardType_ABT_Three_Couple},
        {UNITE_TYPE_BOMB, &CSkTable::CalcCardType_Bomb},
        {UNITE_TYPE_TONGHUASHUN, &CSkTable::CaclCardType_TongHuaShun},
        {UNITE_TYPE_SUPERBOMB, &CSkTable::CaclCardType_SuperBomb},
        {UNITE_TYPE_4KING, &CSkTable::CaclCardType_4King},
        {UNITE_TYPE_BUG, &CSkTable::CalcCardType_Bug},
    };
    for (const Step& step : kSteps) {
        if (typeMask & step.type) (this->*step.classify)(cards, n, valid, &list);
    }
    return UniteCount(list) > 0;
}

bool CSkTable::CompareCards(const _tagUNITE_TYPE& a, const _tagUNITE_TYPE& b) {
    return MaskHolds(b.mask, a.type) && (a.type != b.type || a.value < b.value);
}

bool CSkTable::GetBestUnitType(const _tagUNITE_TYPE& toBeat, _tagCARD_UNITE& list) {
    int best = foldBest(list, 0, toBeat.type, toBeat.value);
    if (best < 0) return false;
    keepOnly(list, best);
    return true;
}

bool CSkTable::GetBestUnitType(_tagCARD_UNITE& list) {
    if (UniteCount(list) <= 1) return true;
    int best = foldBest(list, 1, list.unites[0].type, list.unites[0].value);
    if (best > 0) keepOnly(list, best);
    return true;
}
