/*
 * Puts cards into display order, both for the hand and for thrown units. The general sort drops
 * each card into a fixed slot worked out from its id and then reads the slots from front to back,
 * so no cards are compared with each other. Thrown units go through the same sort, except that a
 * three with a pair is ordered by group, and a straight gets its twos moved to the end.
 */
#include "game/framework/CCardManager.h"

#include <algorithm>
#include <array>

#include "game/rules/CardFunctions.h"

namespace {

// Hand order buckets: rank 0 big joker, 1 small joker, 2 the twos, 3 the aces ... 14 the
// threes; then suit spade, heart, club, diamond; then pack.
constexpr int kRanks = 15;
constexpr int kSuits = 4;

struct Bucket {
    int rank;
    int suit;
    int pack;
};

// Id 60 is pack 1, face 6: value 6 gives rank 9 and suit 3, so its slot is (9 * 4 + 3) * 4 + 1 =
// 157.
Bucket bucketOf(int id) {
    int pack = id / SK_CARDS_PER_PACK;
    int face = id % SK_CARDS_PER_PACK;
    if (face == 53) return {0, 0, pack};
    if (face == 52) return {1, 0, pack};
    int value = face % 13;  // 0 the two .. 12 the ace
    int rank = value == 0 ? 2 : 3 + (12 - value);
    return {rank, 3 - face / 13, pack};
}

}  // namespace

// Writes n entries to dst and returns how many are cards; the rest are SK_CARD_NONE. src and dst
// may be the same array, since dst is not written until src has been read in full.
int CCardManager::sortCardByValue(const int* src, int* dst, int n) {
    n = std::clamp(n, 0, SK_MAX_CARDS);
    std::array<int, kRanks * kSuits * SK_PACKS> slots;
    slots.fill(SK_CARD_NONE);
    for (int i = 0; i < n; ++i) {
        if (!SK_IsCardId(src[i])) continue;
        Bucket at = bucketOf(src[i]);
        int* bucket = &slots[(at.rank * kSuits + at.suit) * SK_PACKS];
        // A repeated id finds its own slot taken and moves to the first free one of the same rank
        // and suit. When that bucket is full, the card is dropped.
        int* slot = bucket[at.pack] == SK_CARD_NONE
                        ? bucket + at.pack
                        : std::find(bucket, bucket + SK_PACKS, SK_CARD_NONE);
        if (slot != bucket + SK_PACKS) *slot = src[i];
    }
    int written = 0;
    for (int id : slots) {
        if (id != SK_CARD_NONE) dst[written++] = id;
    }
    std::fill(dst + written, dst + n, SK_CARD_NONE);
    return written;
}

// Orders a three with a pair so that the three comes first, as K 5 K 5 K becomes K K K 5 5. For
// anything else it returns false and leaves ids unchanged.
bool CCardManager::sortCardByNum(int* ids, int n) {
    if (n != 5) return false;
    int counts[SK_INDEX_SLOTS] = {};
    for (int i = 0; i < n; ++i) {
        if (!SK_IsCardId(ids[i])) return false;
        ++counts[SK_GetCardIndexEx(ids[i], 0)];
    }
    int three = -1, pair = -1;
    for (int index = 1; index < SK_INDEX_SLOTS; ++index) {
        if (counts[index] == 3) three = index;
        if (counts[index] == 2) pair = index;
    }
    if (three < 0 || pair < 0) return false;
    int sorted[5];
    int at = 0;
    for (int index : {three, pair}) {
        // Within each group the shapes run from high to low, and cards of equal shape keep their
        // order.
        for (int shape = SK_SHAPE_JOKER; shape >= 0; --shape) {
            for (int i = 0; i < n; ++i) {
                if (SK_GetCardIndexEx(ids[i], 0) == index &&
                    SK_GetCardShapeEx(ids[i], 0) == shape) {
                    sorted[at++] = ids[i];
                }
            }
        }
    }
    std::copy(sorted, sorted + 5, ids);
    return true;
}

// out must have SK_HAND_SLOTS entries; those behind the unit are filled with SK_CARD_NONE.
int CCardManager::sortThrowCards(const _tagUNITE_TYPE& unit, int* out) {
    int count = std::clamp(unit.count, 0, SK_HAND_SLOTS);
    std::fill(out, out + SK_HAND_SLOTS, SK_CARD_NONE);
    std::copy(unit.cards, unit.cards + count, out);
    if (unit.type == UNITE_TYPE_THREE_COUPLE && sortCardByNum(out, count)) return count;
    count = sortCardByValue(out, out, count);
    if (unit.type == UNITE_TYPE_ABT_SINGLE) {
        // The general sort puts a two ahead of the ace, but in a straight it is the low end: 2 6 5
        // 4 3 is rotated by one into 6 5 4 3 2.
        int twos = static_cast<int>(std::count_if(
            out, out + count, [](int id) { return SK_GetCardIndexEx(id, 0) == SK_INDEX_TWO; }));
        std::rotate(out, out + twos, out + count);
    }
    return count;
}
