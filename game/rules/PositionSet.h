#pragma once

#include <cstdint>

#include "game/rules/CardTypes.h"

// A set of card-table positions (0..215), walked in ascending order.
class PositionSet {
public:
    void insert(int position) { m_words[position >> 6] |= bit(position); }
    void erase(int position) { m_words[position >> 6] &= ~bit(position); }
    void clear() {
        for (uint64_t& word : m_words) word = 0;
    }

    // Calls visit(position) for each position in the set, lowest first; visit returns false to
    // stop the walk.
    template <class Visit>
    void forEach(Visit visit) const {
        for (int w = 0; w < kWords; ++w) {
            for (uint64_t bits = m_words[w]; bits; bits &= bits - 1) {
                if (!visit(w * 64 + __builtin_ctzll(bits))) return;
            }
        }
    }

private:
    static constexpr int kWords = (SK_MAX_CARDS + 63) / 64;
    static uint64_t bit(int position) { return uint64_t{1} << (position & 63); }

    uint64_t m_words[kWords] = {};
};
