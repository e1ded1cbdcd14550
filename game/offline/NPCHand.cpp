/*
 * Keeps the NPC's hand as a fixed array in which SK_CARD_NONE marks a gap, and answers questions
 * about it by priority or card class. Ntf_GameStart fills the array, the trade and tribute notices
 * then swap cards in and out, and UpdateIdentity derives the role from what is held. Removing a
 * card leaves a gap, which stays until a card is joined or GetHandCards packs the hand. Priority
 * lookups share PriorityReader, which ranks the table's soldier card apart from its printed rank.
 */
#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "game/offline/NPC.h"
#include "game/rules/CardFunctions.h"
#include "game/rules/CardSlots.h"
#include "game/rules/GameTable.h"
#include "game/rules/Qop.h"

namespace {

// NPC::PriorityOf for a walk over many cards: the installed index function is read once, and
// while the default is installed the priority of each id comes from a table.
class PriorityReader {
public:
    // Build a new reader for each walk: it keeps the soldier card and index function found here,
    // so later changes to either do not reach it.
    explicit PriorityReader(int soldierCard)
        : m_indexOf(SK_CardIndexReader(0)),
          m_soldierCard(soldierCard),
          m_defaults(FP_SK_GetCardIndex.load(std::memory_order_relaxed) == &SK_GetCardIndex
                         ? &DefaultPriorities()
                         : nullptr) {}
    // The soldier card is tested first because the table would give it the priority of its
    // ordinary rank. Without the SK_CARD_NONE test, an empty slot would match an unset soldier
    // card and rank as the soldier.
    int operator()(int id) const {
        if (m_soldierCard != SK_CARD_NONE && id == m_soldierCard) return NPC::kPrioritySoldier;
        if (m_defaults && SK_IsCardId(id)) return m_defaults->of[id];
        return NPC::GetPriority(m_indexOf(id));
    }

private:
    struct Table {
        signed char of[SK_MAX_CARDS];
    };
    static const Table& DefaultPriorities() {
        // Built once, on first use; signed entries keep a negative index negative.
        static const Table table = [] {
            Table made{};
            for (int id = 0; id < SK_MAX_CARDS; ++id) {
                made.of[id] = static_cast<signed char>(NPC::GetPriority(SK_DefaultCardIndex(id)));
            }
            return made;
        }();
        return table;
    }

    SkCardReader m_indexOf;
    int m_soldierCard;
    const Table* m_defaults;  // while the default index function is installed
};

// The slots of a hand that hold anything but the empty mark, one bit a slot.
uint64_t OccupiedSlots(const int* hand) {
    uint64_t slots = 0;
    int slot = 0;
#if defined(__SSE2__)
    const __m128i none = _mm_set1_epi32(SK_CARD_NONE);
    auto empty = [&](int at) {
        const __m128i cards = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hand + at));
        return _mm_cmpeq_epi32(cards, none);
    };
    // Each step reads 16 slots, so SK_HAND_SLOTS must be a multiple of 16, and at most 64 to fit
    // the mask. The plain loop below then does the work only where SSE2 is absent.
    for (; slot < SK_HAND_SLOTS; slot += 16) {
        const __m128i low = _mm_packs_epi32(empty(slot), empty(slot + 4));
        const __m128i high = _mm_packs_epi32(empty(slot + 8), empty(slot + 12));
        // The packs shrink each all-ones or all-zero comparison to one byte, giving one bit a
        // slot, set for empty. With only slots 0 and 1 occupied, bits is 0xfffc and the inverted
        // low half is 0x0003.
        const auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
        slots |= static_cast<uint64_t>(~bits & 0xffffu) << slot;
    }
#endif
    for (; slot < SK_HAND_SLOTS; ++slot) {
        if (hand[slot] != SK_CARD_NONE) slots |= uint64_t{1} << slot;
    }
    return slots;
}

}  // namespace

NPC::NPC(INpcReferee& referee, int chair, const char*, int, int)
    : m_referee(referee), m_chair(chair) {
    QopInitChairCards(m_hand, SK_HAND_SLOTS);
}

CGameTable* NPC::Table() const {
    return m_referee.GetTable();
}

// Without a table this is false, so callers follow the other variant's path.
bool NPC::IsBieLiu() const {
    const CGameTable* table = Table();
    return table && table->IsThisBie6Room();
}

int NPC::SoldierCard() const {
    const CGameTable* table = Table();
    return table ? table->GetSoldierCard() : SK_CARD_NONE;
}

// Ranks not listed keep their index as priority; index 16 shares the soldier card's priority.
int NPC::GetPriority(int index) {
    switch (index) {
        case SK_INDEX_TWO:
            return kPriorityTwo;
        case SK_INDEX_SMALL_JOKER:
            return kPrioritySmallJoker;
        case SK_INDEX_BIG_JOKER:
            return kPriorityBigJoker;
        case 16:
            return kPrioritySoldier;
        default:
            return index;
    }
}

int NPC::GetPriorityWithId(int id) const {
    return PriorityOf(id, SoldierCard());
}

// Sets up a reader for a single card; loops should hold one PriorityReader instead.
int NPC::PriorityOf(int id, int soldier) {
    return PriorityReader(soldier)(id);
}

// Adds to hist without clearing it, so the caller passes it zeroed. Cards whose priority falls
// outside the buckets are missing from both hist and the returned count.
int NPC::LayoutCardsByPriority(const int* cards, int n, int* hist, int buckets) const {
    const PriorityReader priorityOf(SoldierCard());
    int counted = 0;
    SK_ForEachSlot(SK_CardSlots(cards, n), [&](int slot) {
        const int priority = priorityOf(cards[slot]);
        if (priority < 0 || priority >= buckets) return;
        ++hist[priority];
        ++counted;
    });
    return counted;
}

void NPC::GetSpecialCardsCount(const int* cards, int n, int& soldier, int& big, int& small,
                               int& twos, int& others) const {
    // CardClass::None has a bucket to keep the index in range, but no output reports it.
    int counts[static_cast<int>(CardClass::None) + 1] = {};
    const CardClassReader classOf(SoldierCard());
    SK_ForEachSlot(SK_CardSlots(cards, n),
                   [&](int slot) { ++counts[static_cast<int>(classOf(cards[slot]))]; });
    soldier = counts[static_cast<int>(CardClass::Soldier)];
    big = counts[static_cast<int>(CardClass::Big)];
    small = counts[static_cast<int>(CardClass::Small)];
    twos = counts[static_cast<int>(CardClass::Two)];
    others = counts[static_cast<int>(CardClass::Normal)];
}

NPC::ClassCounts NPC::GetClassCounts(const int* cards, int n) const {
    ClassCounts counts;
    GetSpecialCardsCount(cards, n, counts.soldier, counts.big, counts.small, counts.twos,
                         counts.others);
    return counts;
}

NPC::ClassCounts NPC::GetClassCounts(const _tagUNITE_TYPE& unit) const {
    return GetClassCounts(unit.cards, unit.count);
}

int NPC::GetHandCardsCount() const {
    return QopGetCountOfCards(m_hand, SK_HAND_SLOTS);
}

bool NPC::HasCard(int id) const {
    return QopHaveCard(m_hand, SK_HAND_SLOTS, id);
}

int NPC::GetCardCountWithPriority(int priority) const {
    const PriorityReader priorityOf(SoldierCard());
    int count = 0;
    SK_ForEachSlot(SK_CardSlots(m_hand, SK_HAND_SLOTS), [&](int slot) {
        count += priorityOf(m_hand[slot]) == priority ? 1 : 0;
    });
    return count;
}

int NPC::GetHandCardWithPriority(int priority) const {
    const PriorityReader priorityOf(SoldierCard());
    for (int id : m_hand) {
        if (SK_IsCardId(id) && priorityOf(id) == priority) return id;
    }
    return SK_CARD_NONE;
}

// A max of -1 means no limit, and out then needs room for SK_HAND_SLOTS cards; 0 returns nothing.
int NPC::GetHandCardsWithPriority(int priority, int* out, int max) const {
    const PriorityReader priorityOf(SoldierCard());
    int count = 0;
    for (int id : m_hand) {
        if (max != -1 && count >= max) break;
        if (SK_IsCardId(id) && priorityOf(id) == priority) out[count++] = id;
    }
    return count;
}

// Reorders the member hand as well, so slot numbers taken earlier no longer hold. out receives all
// SK_HAND_SLOTS slots, cards first and gaps behind.
int NPC::GetHandCards(int* out) {
    SortCardsInHand();
    std::copy(m_hand, m_hand + SK_HAND_SLOTS, out);
    return GetHandCardsCount();
}

void NPC::AddCardToHand(int id) {
    if (id == SK_CARD_NONE) return;
    QopJoinCard(m_hand, SK_HAND_SLOTS, id);
}

void NPC::AddCardsToHand(const int* ids, int n) {
    for (int i = 0; i < n; ++i) AddCardToHand(ids[i]);
}

// Clears the first match only, so a second copy of the id stays; a card not held is ignored.
void NPC::RemoveCardFromHand(int id) {
    if (id == SK_CARD_NONE) return;
    int* slot = std::find(m_hand, m_hand + SK_HAND_SLOTS, id);
    if (slot != m_hand + SK_HAND_SLOTS) *slot = SK_CARD_NONE;
}

void NPC::RemoveCardsFromHand(const int* ids, int n) {
    for (int i = 0; i < n; ++i) RemoveCardFromHand(ids[i]);
}

// Each empty slot, from the front, receives the card of the last occupied slot behind it.
void NPC::SortCardsInHand() {
    uint64_t occupied = OccupiedSlots(m_hand);
    // The bit counts are undefined for zero, so an empty hand and one filling all 64 bits stop
    // here.
    while (occupied != 0 && ~occupied != 0) {
        const int front = __builtin_ctzll(~occupied);
        const int back = 63 - __builtin_clzll(occupied);
        if (front >= back) return;
        // Order is not kept: A, gap, B, C becomes A, C, B, gap. The loop ends once the first gap
        // lies behind the last card.
        m_hand[front] = m_hand[back];
        m_hand[back] = SK_CARD_NONE;
        occupied = (occupied | uint64_t{1} << front) & ~(uint64_t{1} << back);
    }
}

void NPC::Ntf_GameStart(const _tagGAME_START_INFO& start) {
    QopInitChairCards(m_hand, SK_HAND_SLOTS);
    const int count = std::clamp(start.chairCards, 0, SK_HAND_SLOTS);
    std::copy(start.cards, start.cards + count, m_hand);
    // With -1 here BeKing cannot name cards from the previous deal.
    m_guardSuit = -1;
    m_guardRank = -1;
    m_identity = SK_IDENTITY_UNKNOWN;
}

void NPC::Ntf_BuyThree(const _tagBuy3& buy3) {
    for (const _tagBUY3_ENTRY& entry : buy3.entries) {
        if (!entry.flag) continue;
        // Each flagged entry is an exchange: the buyer gives the two for the three and the seller
        // does the reverse.
        if (entry.buyer == m_chair) {
            RemoveCardFromHand(entry.two);
            AddCardToHand(entry.three);
        }
        if (entry.seller == m_chair) {
            RemoveCardFromHand(entry.three);
            AddCardToHand(entry.two);
        }
    }
}

void NPC::Ntf_MengGong(const _tagJinGong& gong) {
    for (int giver = 0; giver < SK_CHAIRS; ++giver) {
        const _tagJINGONG_ENTRY& entry = gong.entries[giver];
        if (!entry.flag) continue;
        // A men-gong entry names one card: word 9, the first card slot.
        if (giver == m_chair) RemoveCardFromHand(entry.cards[0]);
        if (entry.receivers[0] == m_chair) AddCardToHand(entry.cards[0]);
    }
}

void NPC::Ntf_KeGong(const _tagJinGong& gong) {
    for (int giver = 0; giver < SK_CHAIRS; ++giver) {
        const _tagJINGONG_ENTRY& entry = gong.entries[giver];
        if (!entry.flag) continue;
        if (giver == m_chair) RemoveCardsFromHand(entry.cards, SK_TRIBUTE_SLOTS);
        // Receivers are matched slot by slot, so one giver's cards can go to different chairs.
        for (int k = 0; k < SK_TRIBUTE_SLOTS; ++k) {
            if (entry.receivers[k] == m_chair) AddCardToHand(entry.cards[k]);
        }
    }
}

// Both cards held gives KING_ALONE, only SK_CARD_HUANGPAI gives KING, only the soldier card GUARD,
// and neither OPPONENT. Adding or removing cards does not update m_identity, so call this again
// after the hand changes.
void NPC::UpdateIdentity() {
    const int soldier = SoldierCard();
    const bool holdsSoldier = soldier != SK_CARD_NONE && HasCard(soldier);
    if (holdsSoldier) m_identity = SK_IDENTITY_GUARD;
    if (HasCard(SK_CARD_HUANGPAI)) {
        m_identity = holdsSoldier ? SK_IDENTITY_KING_ALONE : SK_IDENTITY_KING;
    } else if (!holdsSoldier) {
        m_identity = SK_IDENTITY_OPPONENT;
    }
}
