#pragma once

#include <algorithm>

#include "game/rules/CardTypes.h"
#include "game/rules/Qop.h"

// Small helpers over units and the bounded copies the analysis works on.

// An empty unit: type, mask, value and count 0, every card slot -1.
inline void ClearUnite(_tagUNITE_TYPE& unit) {
    unit.type = 0;
    unit.mask = 0;
    unit.value = 0;
    unit.count = 0;
    QopInitChairCards(unit.cards, SK_HAND_SLOTS);
}

// An empty unit of the given reading, to be laid with cards.
inline void StartUnite(_tagUNITE_TYPE& unit, int type, int mask, int value) {
    ClearUnite(unit);
    unit.type = type;
    unit.mask = mask;
    unit.value = value;
}

// Candidates of a list that may be read: its count, bounded to 0..5.
inline int UniteCount(const _tagCARD_UNITE& list) {
    return std::clamp(list.count, 0, SK_MAX_UNITES);
}

// Room for one more candidate (a list whose count is out of range has none).
inline bool UniteHasRoom(const _tagCARD_UNITE& list) {
    return list.count >= 0 && list.count < SK_MAX_UNITES;
}

// A type is in a mask when all of its bits are; so the empty type 0 is in every mask.
inline bool MaskHolds(int mask, int type) {
    return (mask & type) == type;
}

// A selection the analysis accepts: 0..64 slots.
inline bool IsSelectionSize(int n) {
    return n >= 0 && n <= SK_HAND_SLOTS;
}

// Sorts a few card ids ascending in place (insertion: the shares of a unit are short).
inline void SortCardsAscending(int* cards, int n) {
    for (int i = 1; i < n; ++i) {
        const int card = cards[i];
        int j = i;
        for (; j > 0 && cards[j - 1] > card; --j) cards[j] = cards[j - 1];
        cards[j] = card;
    }
}

// The cards a finder lays a unit from: a copy of the selection, consumed as it lays.
struct SelectionCopy {
    SelectionCopy(const int* cards, int count) : n(std::clamp(count, 0, SK_HAND_SLOTS)) {
        std::copy(cards, cards + n, ids);
    }
    int ids[SK_HAND_SLOTS];
    int n;
};

// A count array of SK_INDEX_SLOTS slots from one of any length, missing slots 0.
struct CountCopy {
    CountCopy(const int* counts, int slots) {
        int kept = std::clamp(slots, 0, SK_INDEX_SLOTS);
        std::copy(counts, counts + kept, at);
        std::fill(at + kept, at + SK_INDEX_SLOTS, 0);
    }
    int at[SK_INDEX_SLOTS];
};
