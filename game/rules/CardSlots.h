#pragma once

#include <cstdint>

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
    const __m128i below = _mm_set1_epi32(-1);
    const __m128i above = _mm_set1_epi32(SK_MAX_CARDS);
    for (; i + 4 <= n; i += 4) {
        const __m128i ids = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cards + i));
        const __m128i isCard =
            _mm_and_si128(_mm_cmpgt_epi32(ids, below), _mm_cmplt_epi32(ids, above));
        slots |= static_cast<uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(isCard))) << i;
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
