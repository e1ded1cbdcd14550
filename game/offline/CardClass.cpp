/*
 * Sorts card ids into classes and remembers the result for a whole hand as 64-bit masks, one bit
 * per slot. A reader answers for single ids, from a table while the default card functions are
 * installed and by asking the installed ones otherwise. HandClasses runs that reader once over a
 * hand, then serves copies that have merely lost cards by comparing slots. Its readers intersect
 * the stored masks with the held mask Classify returned, so that mask must come from the very hand
 * being read.
 */
#include "game/offline/CardClass.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int kTableRank = 1;

constexpr CardClass classOfPri(int pri) {
    switch (pri) {
        case SK_PRI_BIG_JOKER:
            return CardClass::Big;
        case SK_PRI_SMALL_JOKER:
            return CardClass::Small;
        case SK_PRI_RANK:
            return CardClass::Two;
        default:
            return CardClass::Normal;
    }
}

// The slots of hand that hold a card, and those where that card is not the classified one.
struct HeldSlots {
    uint64_t held = 0;
    uint64_t strange = 0;
};

// An empty slot counts as neither held nor strange, whatever ids has there; that is why a copy
// with cards taken out still matches.
HeldSlots heldSlots(const int* hand, const int* ids) {
    HeldSlots slots;
    int slot = 0;
#if defined(__SSE2__)
    // SSE2 compares 32-bit lanes only as signed numbers. Flipping the sign bit on both sides makes
    // the test unsigned, so one comparison rejects negative ids too: -1 becomes 0x7FFFFFFF, which
    // is not below the limit.
    const __m128i sign = _mm_set1_epi32(INT32_MIN);
    const __m128i limit = _mm_set1_epi32(SK_MAX_CARDS ^ INT32_MIN);
    struct Four {
        __m128i isCard;
        __m128i differs;
    };
    auto four = [&](int at) {
        const __m128i cards = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hand + at));
        const __m128i known = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ids + at));
        const __m128i isCard = _mm_cmpgt_epi32(limit, _mm_xor_si128(cards, sign));
        return Four{isCard, _mm_andnot_si128(_mm_cmpeq_epi32(cards, known), isCard)};
    };
    auto bits = [](__m128i a, __m128i b, __m128i c, __m128i d) {
        // The lanes are all ones or all zeros, so saturating them down to bytes keeps their value
        // and order, and movemask yields one bit per slot.
        const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
        return static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(bytes)));
    };
    // Sixteen slots are loaded at a time without a bounds test, so SK_HAND_SLOTS has to stay a
    // multiple of 16. The scalar loop below then finds nothing left to do.
    for (; slot < SK_HAND_SLOTS; slot += 16) {
        const Four a = four(slot), b = four(slot + 4), c = four(slot + 8), d = four(slot + 12);
        slots.held |= bits(a.isCard, b.isCard, c.isCard, d.isCard) << slot;
        slots.strange |= bits(a.differs, b.differs, c.differs, d.differs) << slot;
    }
#endif
    for (; slot < SK_HAND_SLOTS; ++slot) {
        if (!SK_IsCardId(hand[slot])) continue;
        slots.held |= uint64_t{1} << slot;
        if (hand[slot] != ids[slot]) slots.strange |= uint64_t{1} << slot;
    }
    return slots;
}

}  // namespace

constexpr CardClassReader::Table CardClassReader::DefaultClasses() {
    Table table{};
    for (int id = 0; id < SK_MAX_CARDS; ++id) {
        table.of[id] = classOfPri(SK_DefaultIndexPRI(SK_DefaultCardIndex(id), kTableRank));
    }
    return table;
}

const CardClassReader::Table CardClassReader::kDefaultClasses = DefaultClasses();

// Whether the defaults are installed is read once here, so a reader must not be kept across a
// change of the card functions.
CardClassReader::CardClassReader(int soldierCard)
    : m_soldierCard(soldierCard), m_defaults(SK_DefaultPrioritiesInstalled()) {}

CardClass CardClassReader::Ask(int id) {
    return classOfPri(SK_GetCardPRIEx(id, kTableRank, 0));
}

CardClass ClassOfCard(int id, int soldierCard) {
    return CardClassReader(soldierCard)(id);
}

int AppendCardsOfClass(const int* hand, CardClass cls, int want, int soldierCard, int* out,
                       int& pos) {
    const CardClassReader classOf(soldierCard);
    int taken = 0;
    // pos runs on between calls, so several classes can be gathered into one array; out needs room
    // for SK_HAND_SLOTS cards, where appending stops even if fewer than want were taken.
    for (int slot = 0; slot < SK_HAND_SLOTS && taken < want && pos < SK_HAND_SLOTS; ++slot) {
        if (classOf(hand[slot]) != cls) continue;
        out[pos++] = hand[slot];
        ++taken;
    }
    return taken;
}

bool HandClasses::Matches(int soldierCard) const {
    constexpr auto relaxed = std::memory_order_relaxed;
    // The stored masks depend on the soldier card and both card functions, so a change of any of
    // them forces a new classification.
    return m_valid && soldierCard == m_soldierCard &&
           FP_SK_GetCardIndex.load(relaxed) == m_indexFunction &&
           FP_SK_GetIndexPRI.load(relaxed) == m_priFunction;
}

bool HandClasses::Serves(const int* hand, int soldierCard) const {
    return Matches(soldierCard) && heldSlots(hand, m_ids).strange == 0;
}

uint64_t HandClasses::Classify(const int* hand, int soldierCard) {
    if (Matches(soldierCard)) {
        const HeldSlots slots = heldSlots(hand, m_ids);
        // If slots 0, 1 and 2 were classified and a copy has lost slot 1, held is binary 101 and
        // the masks are reused as they stand.
        if (slots.strange == 0) return slots.held;
    }
    constexpr auto relaxed = std::memory_order_relaxed;
    m_indexFunction = FP_SK_GetCardIndex.load(relaxed);
    m_priFunction = FP_SK_GetIndexPRI.load(relaxed);
    m_soldierCard = soldierCard;
    m_valid = true;
    for (uint64_t& slots : m_ofClass) slots = 0;
    for (uint64_t& slots : m_ofIndex) slots = 0;
    const CardClassReader classOf(soldierCard);
    const SkCardReader indexOf = SK_CardIndexReader(0);
    uint64_t held = 0;
    for (int slot = 0; slot < SK_HAND_SLOTS; ++slot) {
        const int id = hand[slot];
        m_ids[slot] = id;
        // An empty slot gets index 0, which a real card may have too, so IndexAt means something
        // only for a held slot.
        m_indexes[slot] = 0;
        if (!SK_IsCardId(id)) continue;
        const uint64_t bit = uint64_t{1} << slot;
        held |= bit;
        const int index = indexOf(id);
        m_indexes[slot] = index;
        // The soldier card keeps its index in m_indexes but enters no index mask; an index out of
        // range is left out of the masks likewise.
        if (id != soldierCard && index >= 0 && index < SK_INDEX_SLOTS) m_ofIndex[index] |= bit;
        m_ofClass[static_cast<int>(classOf(id))] |= bit;
    }
    return held;
}

uint64_t HandClasses::SlotsOf(uint64_t held, CardClass cls) const {
    const int at = static_cast<int>(cls);
    // CardClass::None is 5, one past the stored classes, and gives an empty mask.
    return at >= 0 && at < kClasses ? m_ofClass[at] & held : 0;
}

uint64_t HandClasses::SlotsOfIndex(uint64_t held, int index) const {
    return index >= 0 && index < SK_INDEX_SLOTS ? m_ofIndex[index] & held : 0;
}

bool HandClasses::CountIndexes(uint64_t held, int* counts) const {
    if (!m_valid || m_indexFunction != &SK_GetCardIndex) return false;
    const uint64_t soldier = m_ofClass[static_cast<int>(CardClass::Soldier)];
    // Each round clears the lowest set bit: binary 1100 visits slot 2, then slot 3. The soldier
    // slots are masked out first because their indexes are stored as well.
    for (uint64_t slots = held & ~soldier; slots; slots &= slots - 1) {
        const int index = m_indexes[__builtin_ctzll(slots)];
        if (index >= 0 && index < SK_INDEX_SLOTS) ++counts[index];
    }
    return true;
}

int HandClasses::Append(const int* hand, uint64_t held, CardClass cls, int want, int* out,
                        int& pos) const {
    int taken = 0;
    for (uint64_t slots = SlotsOf(held, cls); slots && taken < want && pos < SK_HAND_SLOTS;
         slots &= slots - 1) {
        out[pos++] = hand[__builtin_ctzll(slots)];
        ++taken;
    }
    return taken;
}
