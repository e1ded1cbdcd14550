#pragma once

#include <cstdint>

#include "game/rules/CardFunctions.h"
#include "game/rules/CardTypes.h"
#include "game/rules/GameRuleManager.h"

// The kinds a comparison of the game's units counts (the fields of _tagCARDSCOUNT_EACHTYPE, in
// their order), and how a card's kind follows from its index priority at the table's rank.

constexpr int SK_TABLE_RANK = 1;  // the rank every table of this game plays at

enum SkKind { kKindSoldier, kKindBigJoker, kKindSmallJoker, kKindTwo, kKindOther, kKinds };

constexpr SkKind SK_KindOfPri(int pri) {
    switch (pri) {
        case SK_PRI_BIG_JOKER:
            return kKindBigJoker;
        case SK_PRI_SMALL_JOKER:
            return kKindSmallJoker;
        case SK_PRI_RANK:
            return kKindTwo;
        default:
            return kKindOther;
    }
}

// Counts of the five kinds, one byte each (a selection has at most 64 cards).
class SkKindTally {
public:
    // What adding one card of the kind adds to the tally's word.
    static constexpr uint64_t stepOf(SkKind kind) { return uint64_t{1} << (8 * kind); }
    void add(SkKind kind) { m_bytes += stepOf(kind); }
    void addStep(uint64_t step) { m_bytes += step; }
    int of(SkKind kind) const { return static_cast<int>((m_bytes >> (8 * kind)) & 0xff); }
    // The tally of counts of 0 to 255 each.
    static SkKindTally fromCounts(const _tagCARDSCOUNT_EACHTYPE& counts) {
        SkKindTally tally;
        const int each[kKinds] = {counts.soldier, counts.bigJokers, counts.smallJokers, counts.twos,
                                  counts.others};
        for (int kind = 0; kind < kKinds; ++kind) {
            tally.addStep(stepOf(static_cast<SkKind>(kind)) * static_cast<uint64_t>(each[kind]));
        }
        return tally;
    }
    // The five counts as one word, one byte each: equal words, equal counts.
    uint64_t word() const { return m_bytes; }
    _tagCARDSCOUNT_EACHTYPE counts() const {
        return {of(kKindSoldier), of(kKindBigJoker), of(kKindSmallJoker), of(kKindTwo),
                of(kKindOther)};
    }

private:
    uint64_t m_bytes = 0;
};

// What the default card functions say of every card id, read in place of three calls: its
// index, whether its shape is the joker's and its kind at the table's rank.
struct SkCardCode {
    uint8_t index;
    bool jokerShape;
    SkKind kind;
};

struct SkCardCodes {
    SkCardCode of[SK_MAX_CARDS];
};

constexpr SkCardCodes SK_DefaultCardCodes() {
    SkCardCodes codes{};
    for (int card = 0; card < SK_MAX_CARDS; ++card) {
        const int index = SK_DefaultCardIndex(card);
        codes.of[card] = {static_cast<uint8_t>(index), index >= SK_INDEX_SMALL_JOKER,
                          SK_KindOfPri(SK_DefaultIndexPRI(index, SK_TABLE_RANK))};
    }
    return codes;
}

inline constexpr SkCardCodes SK_DEFAULT_CARD_CODES = SK_DefaultCardCodes();
