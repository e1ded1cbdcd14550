/*
 * Turns a selection into candidate units, at most one per call, and appends them to the caller's
 * list. Apart from the catch-all type, which copies the cards straight in, an entry point first
 * rejects card counts its type cannot have, then hands its finder to a shared routine that counts
 * the cards by index and runs the finder on the next unused slot. The list's count rises only
 * after a finder has succeeded, so a type that does not fit adds nothing.
 */
#include "game/rules/SkTable.h"
#include "game/rules/UniteOps.h"

// Each classifier reads the selection as one type: it counts the cards, clears the next
// candidate slot and asks the type's finder for a reading that beats the empty unit. Once gives
// the lowest reading; repeated (the finder beating its own result until it fails) the highest.
// The finders are called through the table, so a table that replaces one is asked instead.

namespace {

enum class Search { Once, Repeated };

using Finder = bool (CSkTable::*)(const int*, int, const int*, int, int, _tagUNITE_TYPE&);
using SizedFinder = bool (CSkTable::*)(const int*, int, const int*, int, int, _tagUNITE_TYPE&, int);

template <typename Find>
bool classify(CSkTable& table, const int* cards, int n, _tagCARD_UNITE* list, Search search,
              Find find) {
    if (!list || n <= 0 || !IsSelectionSize(n) || !UniteHasRoom(*list)) return false;
    // The counts must start at zero, because PreDealCards only adds to them.
    int counts[SK_INDEX_SLOTS] = {};
    int jokers = 0;
    table.PreDealCards(cards, n, counts, SK_INDEX_SLOTS, jokers);
    _tagUNITE_TYPE& slot = list->unites[list->count];
    ClearUnite(slot);
    if (!find(counts, jokers, slot)) return false;
    // The value each success leaves in the slot is the floor of the next call, so values climb
    // until the loop ends. The finders write the unit only once they have a reading, so the
    // failing call leaves the highest one in place. Cards of index 3, 4, 5, 6 and a joker, read as
    // a straight, give 102, then 103, then nothing.
    if (search == Search::Repeated) {
        while (find(counts, jokers, slot)) {
        }
    }
    ++list->count;
    return true;
}

bool classify(CSkTable& table, const int* cards, int n, _tagCARD_UNITE* list, Search search,
              Finder finder) {
    // A capturing lambda cannot convert to a finder pointer, so this picks the template above and
    // does not recurse.
    return classify(table, cards, n, list, search,
                    [&](const int* counts, int jokers, _tagUNITE_TYPE& unit) {
                        return (table.*finder)(cards, n, counts, SK_INDEX_SLOTS, jokers, unit);
                    });
}

bool classify(CSkTable& table, const int* cards, int n, _tagCARD_UNITE* list, Search search,
              SizedFinder finder, int size) {
    return classify(
        table, cards, n, list, search, [&](const int* counts, int jokers, _tagUNITE_TYPE& unit) {
            return (table.*finder)(cards, n, counts, SK_INDEX_SLOTS, jokers, unit, size);
        });
}

}  // namespace

// The one valid card must be in the first slot, since the finder stops at the first empty one. n
// is tested before cards[0] is read.
bool CSkTable::CalcCardType_Single(const int* cards, int n, int valid, _tagCARD_UNITE* list) {
    if (valid != 1 || n <= 0 || !IsValidCard(cards[0])) return false;
    return classify(
        *this, cards, n, list, Search::Once,
        [&](const int*, int, _tagUNITE_TYPE& unit) { return GetCardType_Single(cards, n, unit); });
}

bool CSkTable::CalcCardType_Couple(const int* cards, int n, int valid, _tagCARD_UNITE* list) {
    if (valid != 2) return false;
    return classify(*this, cards, n, list, Search::Repeated, &CSkTable::GetCardType_Couple);
}

// Jokers aside, all three cards must share one index, so there is a single reading and no need to
// repeat.
bool CSkTable::CalcCardType_Three(const int* cards, int n, int valid, _tagCARD_UNITE* list) {
    if (valid != 3) return false;
    return classify(*this, cards, n, list, Search::Once, &CSkTable::GetCardType_Three);
}

// Two pairs and a joker can be read two ways. With priorities 5 and 9 the finder gives 50009, then
// 90005, and the second, with the higher triple, is kept.
bool CSkTable::CaclCardType_Three_Couple(const int* cards, int n, int valid, _tagCARD_UNITE* list) {
    if (valid != 5) return false;
    return classify(*this, cards, n, list, Search::Repeated, &CSkTable::GetCardType_Three_Couple);
}

bool CSkTable::CaclCardType_ABT_Single(const int* cards, int n, int valid, _tagCARD_UNITE* list) {
    if (valid != 5) return false;
    return classify(*this, cards, n, list, Search::Repeated, &CSkTable::GetCardType_ABT_Single, 5);
}

// Half the card count is the run length the finder must fill, so every card is used; 4 cards give
// the shortest run, 2.
bool CSkTable::CaclCardType_ABT_Couple(const int* cards, int n, int valid, _tagCARD_UNITE* list) {
    if (valid < 4 || valid % 2 != 0) return false;
    return classify(*this, cards, n, list, Search::Once, &CSkTable::GetCardType_ABT_Couple,
                    valid / 2);
}

bool CSkTable::CaclCardType_ABT_Three(const int* cards, int n, int valid, _tagCARD_UNITE* list) {
    if (valid < 6 || valid % 3 != 0) return false;
    return classify(*this, cards, n, list, Search::Once, &CSkTable::GetCardType_ABT_Three,
                    valid / 3);
}

bool CSkTable::CaclCardType_ABT_Three_Couple(const int* cards, int n, int valid,
                                             _tagCARD_UNITE* list) {
    if (valid < 10 || valid % 5 != 0) return false;
    return classify(*this, cards, n, list, Search::Once, &CSkTable::GetCardType_ABT_Three_Couple,
                    valid / 5);
}

// Passing the card count as the size makes the finder use the whole selection; a size of 0 would
// let it choose one. The upper limit is the finder's, 4 * m_packs.
bool CSkTable::CalcCardType_Bomb(const int* cards, int n, int valid, _tagCARD_UNITE* list) {
    if (valid < 4) return false;
    return classify(*this, cards, n, list, Search::Once, &CSkTable::GetCardType_Bomb, valid);
}

// Index 1, 2, 3, 4 of one suit and a joker first read as the ace-low run, 100, then as the run
// from 1, 101, which is kept.
bool CSkTable::CaclCardType_TongHuaShun(const int* cards, int n, int valid, _tagCARD_UNITE* list) {
    if (valid != 5) return false;
    return classify(*this, cards, n, list, Search::Repeated, &CSkTable::GetCardType_TongHuaShun, 5);
}

bool CSkTable::CaclCardType_SuperBomb(const int* cards, int n, int valid, _tagCARD_UNITE* list) {
    if (valid < 6 || valid > 8) return false;
    return classify(*this, cards, n, list, Search::Once, &CSkTable::GetCardType_SuperBomb, valid);
}

// Relies on PreDealCards counting a selection of jokers only by index, since the finder looks for
// two of each joker there.
bool CSkTable::CaclCardType_4King(const int* cards, int n, int valid, _tagCARD_UNITE* list) {
    if (valid != 4) return false;
    return classify(*this, cards, n, list, Search::Once, &CSkTable::GetCardType_4King);
}

// Any selection: the unit that beats every ordinary type, the bomb and the four jokers, and is
// beaten by nothing. It holds the selection's valid cards in their order.
bool CSkTable::CalcCardType_Bug(const int* cards, int n, int valid, _tagCARD_UNITE* list) {
    if (!list || n <= 0 || !IsSelectionSize(n) || !UniteHasRoom(*list)) return false;
    _tagUNITE_TYPE& slot = list->unites[list->count];
    StartUnite(slot, UNITE_TYPE_BUG, UNITE_TYPES_UP_TO_4KING, 1);
    for (int i = 0; i < n && slot.count < valid; ++i) {
        if (IsValidCard(cards[i])) slot.cards[slot.count++] = cards[i];
    }
    ++list->count;
    return true;
}
