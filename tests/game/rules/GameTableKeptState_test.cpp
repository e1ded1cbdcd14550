// What the table keeps as cards move (where each card lies, which cards each chair holds) and
// its one-walk reading of a selection, against plain walks over the card table and the slots.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/rules/CardSlots.h"
#include "game/rules/GameTable.h"
#include "game/rules/Qop.h"
#include "platform/base/Clock.h"
#include "tests/game/rules/RandomDriver.h"
#include "tests/game/rules/RulesTestSupport.h"

namespace {

using rules_test::NewGameTable;
using rules_test::RandomDriver;

constexpr unsigned kRooms[] = {rules_test::kBieSan, rules_test::kBieLiu,
                               CGameTable::kRoomQingDaoBuBie};

// The chair's hand by a walk over the whole card table, in card-table order.
std::vector<int> ScannedHand(CGameTable& table, int chair) {
    // The order matters as well as the content: the result is compared element by element with
    // what GetInHandCard writes.
    std::vector<int> hand;
    for (const SkCardEntry& entry : table.GetPublicInfo()->cards) {
        if (entry.status == SK_CARD_IN_HAND && entry.chair == chair) hand.push_back(entry.id);
    }
    return hand;
}

// Gives the address of the first entry with this id, or null when the card table has none, as with
// ids outside the variant's deck.
const SkCardEntry* ScannedCard(CGameTable& table, int card) {
    for (const SkCardEntry& entry : table.GetPublicInfo()->cards) {
        if (entry.id == card) return &entry;
    }
    return nullptr;
}

void ExpectKeptStateAgrees(CGameTable& table, const std::string& where) {
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        int cards[SK_HAND_SLOTS];
        const int n = table.GetInHandCard(chair, cards);
        const std::vector<int> scanned = ScannedHand(table, chair);
        ASSERT_EQ(std::vector<int>(cards, cards + n), scanned) << where << ", chair " << chair;
        ASSERT_EQ(table.HaveCards(chair), static_cast<int>(scanned.size())) << where;
    }
    for (int card = 0; card < SK_MAX_CARDS; ++card) {
        // Compares addresses, not contents: GetCard must point into the public card table itself,
        // and must give null exactly where the walk finds nothing.
        ASSERT_EQ(table.GetCard(card), ScannedCard(table, card)) << where << ", card " << card;
    }
}

TEST(GameTableKeptState, HandsAndPlacesAgreeWithTheCardTableAfterEveryMove) {
    for (unsigned room : {rules_test::kBieSan, rules_test::kBieLiu}) {
        auto table = NewGameTable(room);
        RandomDriver driver(*table, 0x1234 + room);
        for (int hand = 0; hand < 25; ++hand) {
            platform::Clock::setFixed(1700000000 + hand, 0);
            int step = 0;
            // The driver calls back as the hand proceeds. A failed ASSERT leaves only the checking
            // function, not Play, so the fatal failure is looked for once Play returns.
            const RandomDriver::Result result = driver.Play([&] {
                ExpectKeptStateAgrees(*table, "room " + std::to_string(room) + ", hand " +
                                                  std::to_string(hand) + ", step " +
                                                  std::to_string(step++));
            });
            if (::testing::Test::HasFatalFailure()) return;
            ASSERT_TRUE(result.finished) << "hand " << hand;
            ASSERT_EQ(result.refused, 0) << "hand " << hand;
            // Alternates the reset argument between 0 and 1, so both kinds of reset are followed
            // by a check and by another hand on the same table.
            table->ResetMembers(hand % 2);
            ExpectKeptStateAgrees(*table, "after the reset of hand " + std::to_string(hand));
        }
    }
    platform::Clock::useSystem();
}

// The reading as it was written first: counts and kinds from walks over all 64 slots, the unit
// laid index by index with PutCardToArray.
bool ReadIndexByIndex(CGameTable& table, const int* cards, int leading, _tagUNITE_TYPE& unit,
                      _tagCARDSCOUNT_EACHTYPE& kinds) {
    // The soldier card is kept apart only when the rule manager gives it a positive priority
    // addition. Otherwise apart is SK_CARD_NONE, which no valid id equals, and the card counts
    // under its own index.
    const int apart =
        table.GetRuleManager()->GetSoliderPriAdd() > 0 ? table.GetSoldierCard() : SK_CARD_NONE;
    int valid = 0;
    int counts[SK_INDEX_SLOTS] = {};
    // Filled completely before any return below, so the caller can compare the kinds even for a
    // selection that does not read as a unit.
    kinds = {};
    for (int slot = 0; slot < SK_HAND_SLOTS; ++slot) {
        const int card = cards[slot];
        if (!SK_IsCardId(card)) continue;
        ++valid;
        // Skipping the index count keeps the soldier card from adding an index of its own: a seven
        // with a soldier card of another rank still has one ordinary index.
        if (card == apart) {
            ++kinds.soldier;
            continue;
        }
        ++counts[SK_GetCardIndexEx(card, 0)];
        switch (SK_GetCardPRIEx(card, 1, 0)) {
            case SK_PRI_BIG_JOKER:
                ++kinds.bigJokers;
                break;
            case SK_PRI_SMALL_JOKER:
                ++kinds.smallJokers;
                break;
            case SK_PRI_RANK:
                ++kinds.twos;
                break;
            default:
                ++kinds.others;
        }
    }
    if (valid == 0) return false;
    int ordinary = 0;
    int main = 0;
    for (int index = SK_INDEX_THREE; index <= SK_INDEX_ACE; ++index) {
        // Ends as the highest ordinary index held; 0 means that none was found.
        if (counts[index] > 0) ++ordinary, main = index;
    }
    const bool twos = counts[SK_INDEX_TWO] > 0;
    // A two counts as a further index only when leading. A seven and a two give 1 + 1 = 2 and are
    // refused when led, but give 1 when following, where the two fills up. Twos with jokers alone
    // pass, since others is 0.
    if (kinds.others > 0 && ordinary + (twos && leading ? 1 : 0) > 1) return false;
    // Without an ordinary index the unit is named by its twos, else its jokers, else the
    // soldier card.
    for (int index : {SK_INDEX_TWO, SK_INDEX_SMALL_JOKER, SK_INDEX_BIG_JOKER}) {
        if (main == 0 && counts[index] > 0) main = index;
    }
    if (main == 0 && kinds.soldier > 0) main = SK_GetCardIndexEx(table.GetSoldierCard(), 0);
    if (main == 0) return false;
    unit = rules_test::EmptyUnit();
    unit.type = UNITE_TYPE_COUPLE;
    unit.mask = UNITE_TYPE_COUPLE;
    unit.value = SK_GetIndexPRIEx(main, 1, 0);
    // Counts each slot with a valid id, so soldier cards and repeated ids are included.
    unit.count = valid;
    int pool[SK_HAND_SLOTS];
    std::copy(cards, cards + SK_HAND_SLOTS, pool);
    // The soldier card leaves the pool because counts omits it; it is joined separately after the
    // indexes. The replacement clears every copy of it, and the join below runs once.
    if (kinds.soldier > 0) std::replace(pool, pool + SK_HAND_SLOTS, apart, SK_CARD_NONE);
    // Going up by index fixes the order of the laid cards, which the test compares slot by slot.
    for (int index = 0; index < SK_INDEX_SLOTS; ++index) {
        if (counts[index] <= 0) continue;
        table.PutCardToArray(unit.cards, SK_HAND_SLOTS, pool, SK_HAND_SLOTS, index,
                             counts[index], -1);
    }
    if (kinds.soldier > 0) QopJoinCard(unit.cards, SK_HAND_SLOTS, apart);
    return true;
}

// Selections of a few groups, jokers, twos, soldier cards, repeated ids and slots that hold no
// card, scattered over the 64 slots.
std::vector<int> RandomSelection(std::mt19937& random, int soldier) {
    std::vector<int> slots(SK_HAND_SLOTS, SK_CARD_NONE);
    // From 0 to 8 draws, so a selection without any card occurs too.
    const int n = static_cast<int>(random() % 9);
    const int index = 1 + static_cast<int>(random() % 13);
    for (int k = 0; k < n; ++k) {
        int card = 0;
        switch (random() % 6) {
            case 0:
                card = 52 + static_cast<int>(random() % 2) + 54 * static_cast<int>(random() % 4);
                break;
            case 1:
                card = soldier;
                break;
            case 2:
                // Ranges from -2 to 217. Valid ids run from 0 to 215, so the draws fall just
                // outside at both ends.
                card = static_cast<int>(random() % 220) - 2;  // now and then no card
                break;
            default:  // the group's index, any suit and pack
                // Index 5 with suit 2 and pack 3 gives 4 + 26 + 162 = 192. Three of the six cases
                // come here, which makes selections of a single index common.
                card = index - 1 + 13 * static_cast<int>(random() % 4) +
                       54 * static_cast<int>(random() % 4);
        }
        // A slot may be drawn twice; the later card then replaces the earlier one, leaving fewer
        // than n cards.
        slots[random() % SK_HAND_SLOTS] = card;
    }
    return slots;
}

using ReadingTest = rules_test::RulesTest;

TEST_F(ReadingTest, ReadingAgreesWithLayingIndexByIndex) {
    std::mt19937 random(17);
    for (unsigned room : kRooms) {
        auto table = NewGameTable(room);
        if (room != rules_test::kBieLiu) table->SetSoldierCard(rules_test::Card("7h2"));
        for (int round = 0; round < 4000; ++round) {
            // Every other round under an index priority that puts the three above the two.
            SkCardFunctions functions = SK_DefaultCardFunctions();
            if (round % 2) functions.indexPri = QUIB_GetIndexPRI;
            // Each round starts from the default functions, so an odd round's priority does not
            // carry over. The install comes before both readings, which must work under the same
            // priorities.
            SK_InstallCardFunctions(functions);
            const std::vector<int> selection = RandomSelection(random, table->GetSoldierCard());
            const int leading = static_cast<int>(random() % 2);
            _tagUNITE_TYPE expected{};
            _tagCARDSCOUNT_EACHTYPE kinds{};
            const bool reads =
                ReadIndexByIndex(*table, selection.data(), leading, expected, kinds);
            _tagCARDSCOUNT_EACHTYPE counted{};
            table->GetCardsCountEachtype(selection.data(), SK_HAND_SLOTS, &counted);
            // Checked before the unit, and also for selections that form none.
            ASSERT_EQ(std::vector<int>({counted.soldier, counted.bigJokers, counted.smallJokers,
                                        counted.twos, counted.others}),
                      std::vector<int>({kinds.soldier, kinds.bigJokers, kinds.smallJokers,
                                        kinds.twos, kinds.others}))
                << "room " << room << ", round " << round;
            _tagCARD_UNITE list = rules_test::EmptyList();
            table->GetUniteDetails(0, selection.data(), SK_HAND_SLOTS, list, leading,
                                   UNITE_TYPE_COUPLE);
            ASSERT_EQ(list.count, reads ? 1 : 0) << "room " << room << ", round " << round;
            // Without a unit, expected was never filled, so there is nothing further to compare.
            if (!reads) continue;
            const _tagUNITE_TYPE& unit = list.unites[0];
            ASSERT_EQ(unit.value, expected.value) << "round " << round;
            ASSERT_EQ(unit.count, expected.count) << "round " << round;
            ASSERT_EQ(std::vector<int>(unit.cards, unit.cards + SK_HAND_SLOTS),
                      std::vector<int>(expected.cards, expected.cards + SK_HAND_SLOTS))
                << "room " << room << ", round " << round;
        }
    }
}

TEST(CardSlots, MarkTheSlotsThatHoldACardId) {
    struct Case {
        std::vector<int> cards;
        int n;
        // Bit i is set when slot i holds a card id.
        uint64_t slots;
    };
    std::vector<int> full(SK_HAND_SLOTS);
    for (int i = 0; i < SK_HAND_SLOTS; ++i) full[i] = i % 3 == 0 ? i : -1;
    uint64_t fullSlots = 0;
    // The 64-bit one is needed because i reaches 63, beyond the width of an int shift.
    for (int i = 0; i < SK_HAND_SLOTS; i += 3) fullSlots |= uint64_t{1} << i;
    std::vector<int> bounds(SK_HAND_SLOTS + 8, 0);
    // The first row sits on the limits: 0 and 215 are ids, -1 and 216 are not, giving 0b0011. In
    // the second only the 100 in slot 3 is an id, giving 0b1000. A zero or negative count marks
    // nothing. The mask 0x1ffff keeps bits 0 to 16, the 17 slots passed.
    const Case cases[] = {
        {{0, 215, -1, 216}, 4, 0b0011},
        {{INT32_MIN, INT32_MAX, -216, 100}, 4, 0b1000},
        {{1, 2, 3}, 2, 0b011},  // only the first n slots
        {{1, 2, 3}, 0, 0},
        {{1, 2, 3}, -4, 0},
        {full, SK_HAND_SLOTS, fullSlots},
        {std::vector<int>(full.begin(), full.begin() + 17), 17, fullSlots & 0x1ffff},
        {bounds, SK_HAND_SLOTS + 8, ~uint64_t{0}},  // at most 64 slots
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SK_CardSlots(c.cards.data(), c.n), c.slots) << "n " << c.n;
    }
}

// Every start slot against one slot that holds something else than -1 (a card, an id that is
// no card, a word with a single zero bit) at every place: empty exactly when it lies before
// the start.
TEST(CardSlots, SlotsAreEmptyFromAStartWhenEachOfThemHoldsMinusOne) {
    // -2 differs from -1 only in its lowest bit and INT32_MAX only in its highest, so a test of
    // the sign or of part of each word would not pass.
    for (int other : {0, 215, -2, INT32_MAX}) {
        for (int at = 0; at < SK_HAND_SLOTS; ++at) {
            std::vector<int> cards(SK_HAND_SLOTS, SK_CARD_NONE);
            cards[at] = other;
            // Runs past both ends. From -1 covers all slots, so the odd one is always found; from
            // 64 or 65 leaves none, so the answer is true. With the odd slot at 5, from 5 is not
            // empty and from 6 is.
            for (int from = -1; from <= SK_HAND_SLOTS + 1; ++from) {
                ASSERT_EQ(SK_SlotsEmptyFrom(cards.data(), from), at < from)
                    << "slot " << at << " holds " << other << ", from " << from;
            }
        }
    }
    const std::vector<int> empty(SK_HAND_SLOTS, SK_CARD_NONE);
    // Includes 64, where no slot remains and the answer is still true.
    for (int from = 0; from <= SK_HAND_SLOTS; ++from) {
        EXPECT_TRUE(SK_SlotsEmptyFrom(empty.data(), from)) << "from " << from;
    }
}

}  // namespace
