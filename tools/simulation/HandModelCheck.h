#pragma once

#include <cstdint>

#include "game/rules/CardTypes.h"

class CGameTable;

namespace sim {

// Whether each computer player's hand model holds exactly the cards the table says its chair
// holds: no card twice, none that another chair holds, nothing in an empty slot but the empty
// mark. A chair whose table hand and model are both as they were at its last sound check is
// sound again without being looked at: the models are read every time, the table's hand of the
// chairs whose cards the table may have moved, and a chair is compared only when one of the
// two changed.
class HandModelCheck {
public:
    static constexpr unsigned kEveryChair = (1u << SK_CHAIRS) - 1;

    // The first chair whose model differs, -1 when none does. models[chair] is the player's
    // 64 slots. The table's hand is read for the chairs of tableChairs (bit c: chair c); each
    // other chair must hold on the table the cards it held at the last call, which read every
    // chair at least once since.
    int FirstDiffering(CGameTable& table, const int* const (&models)[SK_CHAIRS],
                       unsigned tableChairs = kEveryChair);
    // The table's cards of the chair, as the last call read them.
    const int* TableHand(int chair) const { return m_chairs[chair].held; }
    int TableHandCount(int chair) const { return m_chairs[chair].heldCount; }

private:
    // A set of card ids, one bit a card.
    struct CardBits {
        uint64_t words[(SK_MAX_CARDS + 63) / 64] = {};
        uint64_t repeats = 0;  // not zero once a card was added twice
        void Add(int id) {
            uint64_t& word = words[(id >> 6) & 3];
            const uint64_t bit = uint64_t{1} << (id & 63);
            repeats |= word & bit;
            word |= bit;
        }
    };
    struct Chair {
        int held[SK_HAND_SLOTS];
        int heldCount = -1;
        CardBits table;
        bool tableSound = false;  // the table's cards are card ids, none twice
        int model[SK_HAND_SLOTS];
        bool sound = false;  // the model was compared with the table's cards as they stand
    };

    void ReadTable(CGameTable& table, int chair);
    bool ModelMatches(const Chair& chair) const;

    Chair m_chairs[SK_CHAIRS];
};

}  // namespace sim
