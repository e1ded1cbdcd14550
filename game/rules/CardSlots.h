#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/rules/CardTypes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The slots of a card array (at most SK_HAND_SLOTS) that hold a card id 0..215, one bit a slot,
// slot 0 the lowest: the analysis walks the bits instead of every slot.
inline uint64_t SK_CardSlots(const int* cards, int n) {
    n = n < 0 ? 0 : (n > SK_HAND_SLOTS ? SK_HAND_SLOTS : n);
    uint64_t slots = 0;
    int i = 0;
#if defined(__SSE2__)
    // id is a card when (id ^ sign) < (216 ^ sign) as signed words: one compare, no negatives.
    const __m128i sign = _mm_set1_epi32(INT32_MIN);
    const __m128i limit = _mm_set1_epi32(SK_MAX_CARDS ^ INT32_MIN);
    auto isCard = [&](int at) {
        const __m128i ids = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cards + at));
        return _mm_cmpgt_epi32(limit, _mm_xor_si128(ids, sign));
    };
    for (; i + 16 <= n; i += 16) {
        const __m128i low = _mm_packs_epi32(isCard(i), isCard(i + 4));
        const __m128i high = _mm_packs_epi32(isCard(i + 8), isCard(i + 12));
        const auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
        slots |= static_cast<uint64_t>(bits) << i;
    }
#endif
    for (; i < n; ++i) {
        if (SK_IsCardId(cards[i])) slots |= uint64_t{1} << i;
    }
    return slots;
}

// Calls visit(slot) for each slot of the mask, lowest first.
template <class Visit>
inline void SK_ForEachSlot(uint64_t slots, Visit visit) {
    for (; slots; slots &= slots - 1) visit(__builtin_ctzll(slots));
}

// Whether every slot of a card array of SK_HAND_SLOTS from the given one on holds -1: the
// slots are ANDed together, which leaves -1 only when each of them is -1. The slots up to the
// next multiple of four are read one by one: a unit's last cards were often just written one by
// one, and a wider read across them would wait for the writes to land.
inline bool SK_SlotsEmptyFrom(const int* cards, int from) {
    from = from < 0 ? 0 : (from > SK_HAND_SLOTS ? SK_HAND_SLOTS : from);
#if defined(__SSE2__)
    const int first = from & ~3;
    int partial = SK_CARD_NONE;
    // clang-format off
    switch (from & 3) {
        case 1: partial &= cards[first + 1]; [[fallthrough]];
        case 2: partial &= cards[first + 2]; [[fallthrough]];
        case 3: partial &= cards[first + 3]; [[fallthrough]];
        default: break;
    }
    // clang-format on
    auto at = [cards](int slot) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(cards + slot));
    };
    // The case of the first whole four ANDs in every later four, falling through to the last.
    __m128i all = _mm_set1_epi32(partial);
    // clang-format off
    switch ((from + 3) / 4) {
        case 0: all = _mm_and_si128(all, at(0)); [[fallthrough]];
        case 1: all = _mm_and_si128(all, at(4)); [[fallthrough]];
        case 2: all = _mm_and_si128(all, at(8)); [[fallthrough]];
        case 3: all = _mm_and_si128(all, at(12)); [[fallthrough]];
        case 4: all = _mm_and_si128(all, at(16)); [[fallthrough]];
        case 5: all = _mm_and_si128(all, at(20)); [[fallthrough]];
        case 6: all = _mm_and_si128(all, at(24)); [[fallthrough]];
        case 7: all = _mm_and_si128(all, at(28)); [[fallthrough]];
        case 8: all = _mm_and_si128(all, at(32)); [[fallthrough]];
        case 9: all = _mm_and_si128(all, at(36)); [[fallthrough]];
        case 10: all = _mm_and_si128(all, at(40)); [[fallthrough]];
        case 11: all = _mm_and_si128(all, at(44)); [[fallthrough]];
        case 12: all = _mm_and_si128(all, at(48)); [[fallthrough]];
        case 13: all = _mm_and_si128(all, at(52)); [[fallthrough]];
        case 14: all = _mm_and_si128(all, at(56)); [[fallthrough]];
        case 15: all = _mm_and_si128(all, at(60)); [[fallthrough]];
        default: break;
    }
    // clang-format on
    return _mm_movemask_epi8(_mm_cmpeq_epi32(all, _mm_set1_epi32(SK_CARD_NONE))) == 0xffff;
#else
    static constexpr struct Empty {
        int slots[SK_HAND_SLOTS];
        constexpr Empty() : slots() {
            for (int& slot : slots) slot = SK_CARD_NONE;
        }
    } kEmpty;
    const auto bytes = static_cast<size_t>(SK_HAND_SLOTS - from) * sizeof(int);
    return std::memcmp(cards + from, kEmpty.slots, bytes) == 0;
#endif
}
