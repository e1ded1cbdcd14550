/*
 * Compares each chair's hand model with the table's hand as sets of card bits, so the order of the
 * cards does not matter. FirstDiffering refreshes the cached copies, drops the sound mark where
 * one changed, then compares only the chairs without the mark.
 */
#include "tools/simulation/HandModelCheck.h"

#include <algorithm>
#include <iterator>

#include "game/rules/CardSlots.h"
#include "game/rules/GameTable.h"

namespace sim {

int HandModelCheck::FirstDiffering(CGameTable& table, const int* const (&models)[SK_CHAIRS],
                                   unsigned tableChairs) {
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        if (tableChairs >> chair & 1) ReadTable(table, chair);
        Chair& c = m_chairs[chair];
        if (!std::equal(c.model, c.model + SK_HAND_SLOTS, models[chair])) {
            std::copy(models[chair], models[chair] + SK_HAND_SLOTS, c.model);
            c.sound = false;
        }
    }
    // Overlap is tested on every call, even for unchanged chairs. claimed gathers the cards of the
    // lower chairs, so a card held by chairs 1 and 3 is reported at chair 3 if the chairs before
    // it match.
    uint64_t claimed[std::size(CardBits{}.words)] = {};
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        Chair& c = m_chairs[chair];
        uint64_t shared = 0;
        for (size_t w = 0; w < std::size(claimed); ++w) {
            shared |= claimed[w] & c.table.words[w];
            claimed[w] |= c.table.words[w];
        }
        if (shared) c.sound = false;
        if (!c.sound) c.sound = shared == 0 && ModelMatches(c);
        if (!c.sound) return chair;
    }
    return -1;
}

void HandModelCheck::ReadTable(CGameTable& table, int chair) {
    Chair& c = m_chairs[chair];
    int held[SK_HAND_SLOTS];
    const int count = std::clamp(table.GetInHandCard(chair, held), 0, SK_HAND_SLOTS);
    // heldCount starts at -1, so the first read is stored even when the hand is empty.
    if (count == c.heldCount && std::equal(held, held + count, c.held)) return;
    std::copy(held, held + count, c.held);
    c.heldCount = count;
    c.table = CardBits();
    c.tableSound = true;
    for (int i = 0; i < count; ++i) {
        c.tableSound &= SK_IsCardId(held[i]);
        c.table.Add(held[i]);
    }
    c.tableSound &= c.table.repeats == 0;
    c.sound = false;
}

bool HandModelCheck::ModelMatches(const Chair& c) const {
    if (!c.tableSound) return false;
    const uint64_t cardSlots = SK_CardSlots(c.model, SK_HAND_SLOTS);
    const int empty = static_cast<int>(std::count(c.model, c.model + SK_HAND_SLOTS, SK_CARD_NONE));
    // Each slot must hold a card or the empty mark: 20 cards need 44 empty slots of 64, and any
    // other value leaves the sum short.
    if (empty + __builtin_popcountll(cardSlots) != SK_HAND_SLOTS) return false;
    CardBits model;
    SK_ForEachSlot(cardSlots, [&](int slot) { model.Add(c.model[slot]); });
    return model.repeats == 0 && std::equal(std::begin(model.words), std::end(model.words),
                                            std::begin(c.table.words));
}

}  // namespace sim
