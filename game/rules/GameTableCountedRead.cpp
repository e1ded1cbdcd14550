// Reading a selection as the game's unit while the default card functions are installed: one
// pass over the selection gives each card a sort key of its index and id, and the unit is its
// keys in order; no call through the card functions and no walk over the 64 slots of a unit.
// It reads exactly what the general reading (GameTableRead.cpp) reads.
//
// The general reading lays index by index, lowest first: the index's cards other than jokers,
// then as many jokers, in slot order, as the index counts jokers of its own, the share sorted.
// So every joker is laid in the share of the index whose turn takes it from the queue, and the
// unit is the cards ordered by (share index, id).
//
// The comparison of two units (CompareCards) and the check of a candidate without laying it
// (IsLegalUnite) live here too: both count the units' kinds, the check straight from its walk.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "game/rules/CardKinds.h"
#include "game/rules/CardSlots.h"
#include "game/rules/GameTable.h"
#include "game/rules/UniteOps.h"

namespace {

constexpr uint32_t kOrdinaryIndexes = 0x3ffc;  // three .. ace
constexpr uint32_t kOwnKindIndexes =           // the two and the jokers: kinds of their own
    uint32_t{1} << SK_INDEX_TWO | uint32_t{1} << SK_INDEX_SMALL_JOKER |
    uint32_t{1} << SK_INDEX_BIG_JOKER;
constexpr int kIdBits = 8;  // a key is index << 8 | id
static_assert(SK_MAX_CARDS <= 1 << kIdBits, "card ids fit below the index of a key");

constexpr int keyOf(int index, int card) {
    return index << kIdBits | card;
}

constexpr int cardOf(int key) {
    return key & ((1 << kIdBits) - 1);
}

// Orders two keys without a branch.
void orderPair(int& low, int& high) {
    const int a = low;
    const int b = high;
    low = std::min(a, b);
    high = std::max(a, b);
}

// Sorts a few keys: up to four through a fixed network of pair orders (the shares of a unit
// are short, and their order is random), more by insertion.
void sortKeys(int* keys, int n) {
    switch (n) {
        case 2:
            orderPair(keys[0], keys[1]);
            return;
        case 3:
            orderPair(keys[0], keys[1]);
            orderPair(keys[1], keys[2]);
            orderPair(keys[0], keys[1]);
            return;
        case 4:
            orderPair(keys[0], keys[1]);
            orderPair(keys[2], keys[3]);
            orderPair(keys[0], keys[2]);
            orderPair(keys[1], keys[3]);
            orderPair(keys[1], keys[2]);
            return;
        default:
            SortCardsAscending(keys, n);
    }
}

// Each card's word under the default card functions: its step in a kind tally in the low five
// bytes (one byte a kind) and the bit of its index above them. Words of at most 64 cards add up
// without a carry out of a kind's byte, so the sum's low bytes are the tally and the OR's high
// bits the indexes present.
constexpr int kIndexBitsAt = 8 * kKinds;
constexpr uint64_t kStepBits = (uint64_t{1} << kIndexBitsAt) - 1;
static_assert(kIndexBitsAt + SK_INDEX_SLOTS <= 64, "the index bits fit above the tally");

struct CardWords {
    uint64_t of[SK_MAX_CARDS];
};

constexpr CardWords cardWords() {
    CardWords words{};
    for (int card = 0; card < SK_MAX_CARDS; ++card) {
        const SkCardCode code = SK_DEFAULT_CARD_CODES.of[card];
        words.of[card] = SkKindTally::stepOf(code.kind) | uint64_t{1}
                                                              << (kIndexBitsAt + code.index);
    }
    return words;
}

constexpr CardWords kCardWords = cardWords();

// The kinds of the first count cards, the card apart (or none) a soldier.
SkKindTally tallyKinds(const int* cards, int count, int apart) {
    SkKindTally tally;
    for (int slot = 0; slot < count; ++slot) {
        const int card = cards[slot];
        if (!SK_IsCardId(card)) continue;
        tally.addStep(card == apart ? SkKindTally::stepOf(kKindSoldier)
                                    : kCardWords.of[card] & kStepBits);
    }
    return tally;
}

// The index a unit of the game is valued by (see LayCounted), or -1 when the indexes present and
// the copies of the soldier card apart make no unit.
inline int countedMainIndex(uint32_t present, int apart, int soldierCard, int leading) {
    const uint32_t ordinaryIndexes = present & kOrdinaryIndexes;
    const bool twos = (present >> SK_INDEX_TWO & 1) != 0;
    const bool severalIndexes = (ordinaryIndexes & (ordinaryIndexes - 1)) != 0;
    const bool mixed = severalIndexes || (ordinaryIndexes != 0 && twos && leading);
    if ((present & ~kOwnKindIndexes) != 0 && mixed) return -1;
    if (ordinaryIndexes) return 31 - __builtin_clz(ordinaryIndexes);
    if (twos) return SK_INDEX_TWO;
    if (present >> SK_INDEX_SMALL_JOKER & 1) return SK_INDEX_SMALL_JOKER;
    if (present >> SK_INDEX_BIG_JOKER & 1) return SK_INDEX_BIG_JOKER;
    if (apart > 0) return SK_DefaultCardIndex(soldierCard);
    return -1;
}

}  // namespace

// The selection as sort keys, the jokers apart in slot order with the count each index holds;
// jokerCounts is written for an index when its first joker is met (jokerIndexes says which).
struct CGameTable::CountedSelection {
    int keys[SK_HAND_SLOTS];
    int keyCount = 0;
    int jokers[SK_HAND_SLOTS];
    int jokerCount = 0;
    uint8_t jokerCounts[SK_INDEX_SLOTS];
    uint32_t jokerIndexes = 0;
    uint32_t present = 0;  // bit i: the selection holds a card of index i
    int n = 0;             // card ids, the soldier card apart included
    int apart = 0;         // copies of the soldier card counted apart
};

void CGameTable::CountSelection(const int* cards, int n, CountedSelection& out) const {
    const int soldier = m_soldierCard;
    int count = 0;
    int keyCount = 0;
    uint32_t present = 0;
    for (int slot = 0; slot < n; ++slot) {
        const int card = cards[slot];
        if (!SK_IsCardId(card)) continue;
        ++count;
        const SkCardCode code = SK_DEFAULT_CARD_CODES.of[card];
        if (code.jokerShape || card == soldier) {
            CountJoker(card, code.index, out);
            continue;
        }
        present |= uint32_t{1} << code.index;
        out.keys[keyCount++] = keyOf(code.index, card);
    }
    out.n = count;
    out.keyCount = keyCount;
    out.present |= present;
}

// A joker, or the soldier card: apart, or one of the jokers of its index.
void CGameTable::CountJoker(int card, int index, CountedSelection& out) const {
    if (card == SoldierOrNone()) {
        ++out.apart;
        return;
    }
    const uint32_t indexBit = uint32_t{1} << index;
    out.present |= indexBit;
    out.jokers[out.jokerCount++] = card;
    if (!(out.jokerIndexes & indexBit)) {
        out.jokerIndexes |= indexBit;
        out.jokerCounts[index] = 0;
    }
    ++out.jokerCounts[index];
}

bool CGameTable::ReadCounted(const int* cards, int n, _tagCARD_UNITE& list, int leading) {
    CountedSelection selection;
    CountSelection(cards, n, selection);
    if (!UniteHasRoom(list) || selection.n == 0) return false;
    if (!LayCounted(selection, list.unites[list.count], leading)) return false;
    ++list.count;
    return true;
}

// One index of three to ace, to which twos (when following), jokers and the soldier card may be
// added; valued by its highest ordinary index, else by its twos, its small jokers, its big
// jokers or the soldier card.
bool CGameTable::LayCounted(CountedSelection& selection, _tagUNITE_TYPE& unit, int leading) const {
    const int main = countedMainIndex(selection.present, selection.apart, m_soldierCard, leading);
    if (main < 0) return false;
    unit.type = UNITE_TYPE_COUPLE;
    unit.mask = UNITE_TYPE_COUPLE;
    unit.value = SK_DefaultIndexPRI(main, SK_TABLE_RANK);
    unit.count = selection.n;

    // The jokers go to the indexes that count them, lowest index first, in slot order.
    int taken = 0;
    for (uint32_t rest = selection.jokerIndexes; rest; rest &= rest - 1) {
        const int index = __builtin_ctz(rest);
        for (int k = 0; k < selection.jokerCounts[index]; ++k) {
            selection.keys[selection.keyCount++] = keyOf(index, selection.jokers[taken++]);
        }
    }
    sortKeys(selection.keys, selection.keyCount);
    std::fill(std::begin(unit.cards), std::end(unit.cards), SK_CARD_NONE);
    for (int k = 0; k < selection.keyCount; ++k) unit.cards[k] = cardOf(selection.keys[k]);
    if (selection.apart > 0) unit.cards[selection.keyCount] = m_soldierCard;
    return true;
}

// The kinds of a unit of a comparison. A unit's cards lie in its first count slots and -1 fills
// the rest, unless a caller wrote it otherwise: then the general count walks every slot.
SkKindTally CGameTable::UnitKinds(const _tagUNITE_TYPE& unit) const {
    const int count = std::clamp(unit.count, 0, SK_HAND_SLOTS);
    return SK_DefaultPrioritiesInstalled() && SK_SlotsEmptyFrom(unit.cards, count)
               ? tallyKinds(unit.cards, count, SoldierOrNone())
               : SkKindTally::fromCounts(CountKinds(unit.cards, SK_HAND_SLOTS));
}

// Whether a unit of kindsB valued valueB beats one of kindsA valued valueA: two units of
// ordinary cards by value first, then the rule manager by their kinds.
// Inlined into the checks with the lookup below: the calls cost as much as the lookup.
__attribute__((always_inline)) inline bool CGameTable::BeatsByKinds(int valueA, SkKindTally kindsA,
                                                                    int valueB,
                                                                    SkKindTally kindsB) {
    if (kindsA.of(kKindOther) > 0 && kindsB.of(kKindOther) > 0 && valueA >= valueB) return false;
    return m_ruleManager && RuleManagerBeats(kindsA, kindsB);
}

__attribute__((always_inline)) inline bool CGameTable::RuleManagerBeats(SkKindTally kindsA,
                                                                        SkKindTally kindsB) {
    const uint64_t mixed =
        (kindsA.word() ^ kindsB.word() << 24 ^ kindsB.word() >> 40) * 0x9e3779b97f4a7c15ULL;
    static_assert(kRuleAnswerSlots == 16, "four bits pick a slot");
    RuleAnswer& last = m_ruleAnswers[mixed >> 60];
    if (last.manager != m_ruleManager.get() || last.a != kindsA.word() || last.b != kindsB.word()) {
        const _tagCARDSCOUNT_EACHTYPE a = kindsA.counts();
        const _tagCARDSCOUNT_EACHTYPE b = kindsB.counts();
        last = {m_ruleManager.get(), kindsA.word(), kindsB.word(),
                m_ruleManager->CompareCards(&a, &b)};
    }
    return last.beats;
}

bool CGameTable::CompareCards(const _tagUNITE_TYPE& a, const _tagUNITE_TYPE& b) {
    const SkKindTally onTable = UnitKinds(a);
    return BeatsByKinds(a.value, onTable, b.value, UnitKinds(b));
}

// The general way, under any card functions: the unit laid, then compared.
bool CGameTable::IsLaidUniteLegal(int chair, const int* cards, int n, int leading) {
    _tagCARD_UNITE list{};
    if (!GetUniteDetails(chair, cards, n, list, leading, UNITE_TYPE_COUPLE)) return false;
    return leading || CompareCards(GetPublicInfo()->unite, list.unites[0]);
}

// What LayCounted decides and what a comparison counts of the unit it would lay, from one walk:
// the indexes present, the copies of the soldier card apart and the kinds of the other cards.
// The laid unit holds each card of the selection but the soldier card apart, which it holds once.
// Inlined into both checks: the call would cost a good part of a candidate's check.
__attribute__((always_inline)) inline int CGameTable::CountedUnitValue(const int* cards, int n,
                                                                       int leading,
                                                                       SkKindTally& kinds) const {
    n = std::clamp(n, 0, SK_HAND_SLOTS);
    const int apartCard = SoldierOrNone();
    uint64_t sum = 0;
    uint64_t any = 0;
    int apart = 0;
    for (int slot = 0; slot < n; ++slot) {
        const int card = cards[slot];
        if (!SK_IsCardId(card)) continue;
        if (card == apartCard) {
            ++apart;
            continue;
        }
        sum += kCardWords.of[card];
        any |= kCardWords.of[card];
    }
    const auto present = static_cast<uint32_t>(any >> kIndexBitsAt);
    const int main = countedMainIndex(present, apart, m_soldierCard, leading);
    if (main < 0) return -1;
    kinds.addStep(sum & kStepBits);
    if (apart > 0) kinds.add(kKindSoldier);
    return SK_DefaultIndexPRI(main, SK_TABLE_RANK);
}

bool CGameTable::IsCountedUniteLegal(const int* cards, int n, int leading) {
    SkKindTally kinds;
    const int value = CountedUnitValue(cards, n, leading, kinds);
    if (value < 0) return false;
    if (leading) return true;
    const _tagUNITE_TYPE& standing = GetPublicInfo()->unite;
    return BeatsByKinds(standing.value, StandingKinds(standing), value, kinds);
}

void CGameTable::AreLegalUnites(int chair, const int* const* candidates, const int* sizes,
                                int count, int leading, bool* legal) {
    if (!candidates || !sizes || !legal) return;
    if (!CountedReadingInstalled()) {
        for (int i = 0; i < count; ++i) {
            legal[i] = IsLegalUnite(chair, candidates[i], sizes[i], leading);
        }
        return;
    }
    // Nothing can write the public record while the candidates are read: it is read once.
    const _tagUNITE_TYPE& standing = GetPublicInfo()->unite;
    const int standingValue = standing.value;
    const SkKindTally standingKinds = leading ? SkKindTally() : StandingKinds(standing);
    for (int i = 0; i < count; ++i) {
        if (!candidates[i]) {
            legal[i] = IsLegalUnite(chair, nullptr, sizes[i], leading);
            continue;
        }
        SkKindTally kinds;
        const int value = CountedUnitValue(candidates[i], sizes[i], leading, kinds);
        legal[i] =
            value >= 0 && (leading || BeatsByKinds(standingValue, standingKinds, value, kinds));
    }
}

SkKindTally CGameTable::StandingKinds(const _tagUNITE_TYPE& unit) {
    static_assert(
        offsetof(_tagUNITE_TYPE, cards) == offsetof(_tagUNITE_TYPE, count) + sizeof(int) &&
            offsetof(KeptKinds, cards) == offsetof(KeptKinds, count) + sizeof(int),
        "a unit's count and card slots are read as one run of words");
    constexpr size_t kReadBytes = sizeof(int) * (1 + SK_HAND_SLOTS);
    KeptKinds& kept = m_standingKinds;
    const int apart = SoldierOrNone();
    if (kept.read && kept.apart == apart &&
        std::memcmp(&kept.count, &unit.count, kReadBytes) == 0) {
        return kept.kinds;
    }
    kept.kinds = UnitKinds(unit);
    kept.read = true;
    kept.apart = apart;
    std::memcpy(&kept.count, &unit.count, kReadBytes);
    return kept.kinds;
}
