/*
 * Builds, shuffles and deals the deck of one hand and writes the record that tells a chair how the
 * hand starts. StartDeal picks the banker, has the deck built, shuffled and in the BieLiu room
 * rearranged, then passes it to DealDeck. DealDeck checks the deck before it touches the table,
 * lays it out in the public card list and deals it round by round through CatchOneCard. The counts
 * per chair and the hand block are derived last, since they need the finished deal.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>

#include "game/rules/GameTable.h"
#include "game/rules/Qop.h"
#include "platform/base/Clock.h"

namespace {

// Both decks come out even for five chairs: 41 rounds of 5 make 205 cards, 33 rounds of 5 make
// 165. A change to a left-out count below must keep size and rounds in step, because DealDeck
// refuses another size.
constexpr int kBieSanDeck = 205;
constexpr int kBieLiuDeck = 165;
constexpr int kBieSanRounds = 41;
constexpr int kBieLiuRounds = 33;
constexpr int kIndexFour = 3;
constexpr int kIndexSix = 5;
constexpr int kThrowSeconds = 15;
constexpr int kFirstThrowSeconds = 20;
constexpr long kKeysACard = 1000;  // a deck of n cards draws keys below n * 1000

// Cards of each index that a variant leaves out of its deck: the first ones in id order.
struct LeftOut {
    int index;
    int count;
};
constexpr LeftOut kBieSanLeftOut[] = {{SK_INDEX_THREE, 11}};
constexpr LeftOut kBieLiuLeftOut[] = {
    {SK_INDEX_THREE, 16}, {kIndexFour, 16}, {SK_INDEX_FIVE, 16}, {kIndexSix, 3}};

// The draws of srand48(seed) then lrand48(), made here: X' = 0x5DEECE66D X + 0xB mod 2^48,
// each draw X' >> 17. leaveAsLibrary() hands the state reached to the library's generator
// (seed48, which also restores the library's multiplier and addend, as srand48 does), so that
// later lrand48 calls draw what they drew after the library's own draws.
class Rand48 {
public:
    // Only the low 32 bits of the seed enter the state, so seeds that differ by 2^32 give the same
    // draws.
    explicit Rand48(long seed)
        : m_state((static_cast<uint64_t>(seed) & 0xffffffffu) << 16 | 0x330e) {}
    long next() {
        m_state = (m_state * 0x5deece66dULL + 0xb) & kMask;
        return static_cast<long>(m_state >> 17);
    }
    void leaveAsLibrary() const {
        unsigned short words[3] = {static_cast<unsigned short>(m_state),
                                   static_cast<unsigned short>(m_state >> 16),
                                   static_cast<unsigned short>(m_state >> 32)};
        seed48(words);
    }

private:
    static constexpr uint64_t kMask = (uint64_t{1} << 48) - 1;
    uint64_t m_state;
};

// Positions 0..n-1 ordered by key, larger first, equal keys in position order: two counting
// passes of nine bits each (the keys are below 2^18).
void sortByKeyDescending(const uint32_t* keys, int n, int* order) {
    constexpr int kBits = 9;
    constexpr uint32_t kDigits = 1u << kBits;
    static_assert(SK_MAX_CARDS * kKeysACard <= 1L << (2 * kBits), "two passes cover a key");
    int passed[SK_MAX_CARDS];
    for (int i = 0; i < n; ++i) passed[i] = i;
    for (int shift = 0; shift < 2 * kBits; shift += kBits) {
        int starts[kDigits + 1] = {};
        // The digit is turned round, 511 minus the nine bits, so that ascending digits mean
        // descending keys. Key 1000 is 1 * 512 + 488: the low pass files it under 23, the high
        // pass under 510.
        auto digit = [&](int i) { return kDigits - 1 - (keys[i] >> shift & (kDigits - 1)); };
        for (int i = 0; i < n; ++i) ++starts[digit(i) + 1];
        for (uint32_t d = 0; d < kDigits; ++d) starts[d + 1] += starts[d];
        // Walking the previous order from front to back keeps positions with the same digit in
        // that order; the second pass needs this to preserve the work of the first.
        for (int k = 0; k < n; ++k) order[starts[digit(passed[k])]++] = passed[k];
        if (shift == 0) std::copy(order, order + n, passed);
    }
}

}  // namespace

// Walks the card ids upwards, so the deck comes out in ascending id order. deck needs room for
// SK_MAX_CARDS; the result is the number written.
int CGameTable::BuildDeck(int* deck) const {
    int skipped[SK_INDEX_SLOTS] = {};
    auto leftOut = [this, &skipped](int card) {
        const LeftOut* begin =
            IsThisBie6Room() ? std::begin(kBieLiuLeftOut) : std::begin(kBieSanLeftOut);
        const LeftOut* end = IsThisBie6Room() ? std::end(kBieLiuLeftOut) : std::end(kBieSanLeftOut);
        int index = SK_GetCardIndexEx(card, m_option);
        for (const LeftOut* rule = begin; rule != end; ++rule) {
            if (rule->index == index && skipped[index] < rule->count) {
                ++skipped[index];
                return true;
            }
        }
        return false;
    };
    int size = 0;
    for (int card = 0; card < SK_MAX_CARDS; ++card) {
        if (!leftOut(card)) deck[size++] = card;
    }
    return size;
}

// Each card draws a key; the exchanges below leave the cards ordered by key, larger first, and
// decide the order of equal keys. Without equal keys that order is simply the sorted one, which
// is found faster; the exchanges run only when two keys are equal.
void CGameTable::ShuffleCards(int* cards, int n, long seed) {
    n = std::clamp(n, 0, SK_MAX_CARDS);
    uint32_t keys[SK_MAX_CARDS];
    Rand48 draws(seed);
    // Keys stay below n * 1000, 205000 for 205 cards, which fits the 18 bits the sort covers. With
    // n at 0 there is no draw and no division.
    for (int i = 0; i < n; ++i) {
        keys[i] = static_cast<uint32_t>(draws.next() % (static_cast<long>(n) * kKeysACard));
    }
    draws.leaveAsLibrary();
    int order[SK_MAX_CARDS];
    sortByKeyDescending(keys, n, order);
    bool equalKeys = false;
    // After sorting, equal keys lie side by side, so comparing neighbours finds every tie.
    for (int i = 0; i + 1 < n; ++i) equalKeys |= keys[order[i]] == keys[order[i + 1]];
    if (!equalKeys) {
        int sorted[SK_MAX_CARDS];
        for (int i = 0; i < n; ++i) sorted[i] = cards[order[i]];
        std::copy(sorted, sorted + n, cards);
        return;
    }
    struct Keyed {
        uint32_t key;
        int card;
    };
    Keyed keyed[SK_MAX_CARDS];
    for (int i = 0; i < n; ++i) keyed[i] = {keys[i], cards[i]};
    // These exchanges can reorder ties, which the counting sort does not. Cards A, B, C with keys
    // 5, 5, 9 end as C, B, A, because swapping C to the front drops A behind B; a stable sort
    // would give C, A, B. Replacing the loop would change the deal of such seeds.
    for (int i = 0; i + 1 < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (keyed[i].key < keyed[j].key) std::swap(keyed[i], keyed[j]);
        }
    }
    for (int i = 0; i < n; ++i) cards[i] = keyed[i].card;
}

// Deck position p is dealt to chair p % 5, so the order set here decides who gets what.
// SK_CARD_HUANGPAI goes to position 0 and thus to chair 0. Up to five sixes found from position 5
// on move to positions 1 to 5: the first cards of chairs 1 to 4 and the second card of chair 0.
void CGameTable::ArrangeBieLiuDeck(int* deck, int n) {
    n = std::clamp(n, 0, SK_MAX_CARDS);
    int* huangPai = std::find(deck, deck + n, SK_CARD_HUANGPAI);
    if (n > 0 && huangPai != deck + n) std::swap(*huangPai, deck[0]);
    int found = 0;
    for (int p = 5; p < n && found < 5; ++p) {
        if (SK_GetCardIndexEx(deck[p], 0) != kIndexSix) continue;
        ++found;
        std::swap(deck[p], deck[found]);
    }
}

// Returns 1 when the deck was dealt, otherwise 0. The banker is chosen before the shuffle reseeds
// the library's generator.
int CGameTable::StartDeal() {
    m_status = SK_TABLE_DEALT;
    const int banker = CalcBankerChairBefore();
    int deck[SK_MAX_CARDS];
    const int size = BuildDeck(deck);
    if (IsThisBie3Room() && size != kBieSanDeck) return 0;
    const platform::WallTime now = platform::Clock::now();
    ShuffleCards(deck, size, static_cast<long>(now.seconds * 1000 + now.micros / 1000));
    if (IsThisBie6Room()) ArrangeBieLiuDeck(deck, size);
    return DealDeck(deck, size, banker) ? 1 : 0;
}

// All checks come first, so a refused deck leaves the counts and the card list as they were.
bool CGameTable::DealDeck(const int* deck, int n, int banker) {
    if (!deck || !IsChair(banker)) return false;
    if (n != (IsThisBie6Room() ? kBieLiuDeck : kBieSanDeck)) return false;
    bool seen[SK_MAX_CARDS] = {};
    for (int p = 0; p < n; ++p) {
        if (deck[p] < 0 || deck[p] >= SK_MAX_CARDS || seen[deck[p]]) return false;
        seen[deck[p]] = true;
    }

    m_status = SK_TABLE_DEALT;
    m_banker = banker;
    std::fill(&m_handCounts[0][0], &m_handCounts[0][0] + kHandCountArrays * SK_INDEX_SLOTS, 0);
    _tagGAME_PUBLIC_INFO& pub = *GetPublicInfo();
    pub.dealt = 0;
    std::fill(std::begin(m_positionOf), std::end(m_positionOf), -1);
    for (PositionSet& cards : m_chairCards) cards.clear();
    // The card functions read once for the deck.
    const SkCardReader indexOf = SK_CardIndexReader(m_option);
    const SkCardReader shapeOf = SK_CardShapeReader(m_option);
    const SkCardFunction valueOf = FP_SK_GetCardValue.load(std::memory_order_relaxed);
    for (int p = 0; p < SK_MAX_CARDS; ++p) {
        SkCardEntry& entry = pub.cards[p];
        // Positions past the deck are overwritten too, so nothing of a former, larger deck
        // remains.
        if (p >= n) {
            entry = {SK_CARD_NONE, 0, 0, 0, SK_CARD_IN_DECK, -1, p, 0};
            continue;
        }
        int card = deck[p];
        m_positionOf[card] = p;
        entry = {
            card, indexOf(card), shapeOf(card), valueOf(card, m_option), SK_CARD_IN_DECK, -1, p, 0};
    }
    const int rounds = IsThisBie6Room() ? kBieLiuRounds : kBieSanRounds;
    // Dealing starts at chair 0, whoever the banker is.
    for (int round = 0; round < rounds; ++round) {
        for (int chair = 0; chair < SK_CHAIRS; ++chair) CatchOneCard(chair);
    }
    // GetBuy3Data works on this tally and updates it as threes change hands. Outside the Bie3 room
    // it stays at 0.
    std::fill(std::begin(m_threesHeld), std::end(m_threesHeld), 0);
    if (IsThisBie3Room()) {
        for (int chair = 0; chair < SK_CHAIRS; ++chair) {
            m_threesHeld[chair] = m_handCounts[chair][SK_INDEX_THREE];
        }
    }
    CountIndexMissing();
    FillHandBlock();
    m_currentChair = m_banker;
    if (m_boutCount == 1) std::fill(std::begin(m_winStreaks), std::end(m_winStreaks), 0);
    return true;
}

// One chair without an index is enough to set its flag; flags already set are left alone.
void CGameTable::CountIndexMissing() {
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        for (int index = 0; index < SK_INDEX_SLOTS; ++index) {
            if (m_handCounts[chair][index] == 0) m_indexMissing[index] = 1;
        }
    }
}

void CGameTable::FillHandBlock() {
    if (!m_handBlock) m_handBlock = std::make_unique<int[]>(SK_CHAIRS * SK_HAND_SLOTS);
    QopInitChairCards(m_handBlock.get(), SK_CHAIRS * SK_HAND_SLOTS);
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        GetInHandCard(chair, m_handBlock.get() + chair * SK_HAND_SLOTS);
    }
}

// Takes the card at pub.dealt, the next undealt position, and returns its id, or -1 with nothing
// changed when the chair is invalid or no card is left. m_chairCards stores deck positions,
// whereas AddToHand takes card ids.
int CGameTable::CatchOneCard(int chair) {
    if (!IsChair(chair)) return -1;
    _tagGAME_PUBLIC_INFO& pub = *GetPublicInfo();
    if (pub.dealt < 0 || pub.dealt >= m_cardBound) return -1;
    SkCardEntry& entry = pub.cards[pub.dealt];
    if (entry.id < 0) return -1;
    entry.status = SK_CARD_IN_HAND;
    entry.chair = chair;
    entry.position = 0;
    m_chairCards[chair].insert(pub.dealt);
    AddToHand(chair, entry.id);
    ++pub.dealt;
    if (entry.id == SK_CARD_HUANGPAI) m_huangPaiHolder = chair;
    return entry.id;
}

// The chair that finished the last hand first. Its places are read from the table, where they
// outlive the reset between hands; the image's copy is cleared by that reset.
int CGameTable::CalcBankerChairBefore() {
    // In the first hand, or when no chair has place 1, the choice falls to QopGetRandomBetween.
    if (m_boutCount != 1) {
        for (int chair = SK_CHAIRS - 1; chair >= 0; --chair) {
            if (m_places[chair] == 1) return chair;
        }
    }
    return QopGetRandomBetween(SK_CHAIRS);
}

// length is the size of the buffer in bytes; one shorter than the record is refused before the
// first write. With noHand set, the cards keep the zeros of the memset.
bool CGameTable::FillupGameStart(_tagGAME_START_INFO* record, int length, int chair, int noHand) {
    if (!record || length < static_cast<int>(sizeof(*record))) return false;
    std::memset(record, 0, sizeof(*record));
    record->boutCount = m_boutCount;
    record->baseDeposit = m_baseDeposit;
    record->baseScore = m_baseScore;
    record->banker = m_banker;
    record->currentChair = m_currentChair;
    record->status = m_status;
    record->throwWait = kThrowSeconds;
    record->chairCards = IsThisBie6Room() ? kBieLiuRounds : kBieSanRounds;
    record->king = m_king;
    record->guard = m_guard;
    record->soldierCard = m_soldierCard;
    std::copy(std::begin(m_identities), std::end(m_identities), record->identities);
    record->baoKind = m_baoKind;
    std::copy(std::begin(m_indexMissing), std::end(m_indexMissing), record->indexMissing);
    record->firstThrowWait = kFirstThrowSeconds;
    std::copy(std::begin(m_geMingCounts), std::end(m_geMingCounts), record->geMing);
    if (!noHand) {
        QopInitChairCards(record->cards, SK_HAND_SLOTS);
        GetInHandCard(chair, record->cards);
    }
    return true;
}
