// The computer player's card classes: a hand classified once serves the copies its search takes
// cards from, and agrees with classifying each card on its own.

#include "game/offline/CardClass.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "game/rules/Qop.h"

namespace {

// The classes ExpectClassesAgree loops over; one left out here would go unchecked.
constexpr CardClass kClasses[] = {CardClass::Soldier, CardClass::Big, CardClass::Small,
                                  CardClass::Two, CardClass::Normal};

// The expected mask, built one card at a time: bit n stands for slot n, so matches in slots 0 and
// 3 give 9. The 64-bit one keeps shifts past bit 31 defined.
uint64_t SlotsByCard(const std::vector<int>& hand, CardClass cls, int soldier) {
    uint64_t slots = 0;
    for (int slot = 0; slot < SK_HAND_SLOTS; ++slot) {
        if (ClassOfCard(hand[slot], soldier) == cls) slots |= uint64_t{1} << slot;
    }
    return slots;
}

// Empty slots are dropped before their index is read. The soldier card is excluded by id, so other
// cards of the same index still count.
uint64_t SlotsOfIndexByCard(const std::vector<int>& hand, int index, int soldier) {
    uint64_t slots = 0;
    for (int slot = 0; slot < SK_HAND_SLOTS; ++slot) {
        const int id = hand[slot];
        if (SK_IsCardId(id) && id != soldier && SK_GetCardIndexEx(id, 0) == index) {
            slots |= uint64_t{1} << slot;
        }
    }
    return slots;
}

// Makes up to 44 draws into random slots. A later draw may overwrite an earlier one, so the hand
// can hold fewer cards, or none, and the same id can appear twice.
std::vector<int> RandomHand(std::mt19937& random) {
    std::vector<int> hand(SK_HAND_SLOTS, SK_CARD_NONE);
    const int n = static_cast<int>(random() % 45);
    for (int k = 0; k < n; ++k) hand[random() % SK_HAND_SLOTS] = static_cast<int>(random() % 216);
    return hand;
}

// Needs classes to have classified this hand, or one it was copied from, with the same soldier. A
// failed ASSERT leaves only this helper; the calling test carries on.
void ExpectClassesAgree(HandClasses& classes, const std::vector<int>& hand, int soldier) {
    ASSERT_TRUE(classes.Serves(hand.data(), soldier));
    const uint64_t held = classes.Classify(hand.data(), soldier);
    for (CardClass cls : kClasses) {
        ASSERT_EQ(classes.SlotsOf(held, cls), SlotsByCard(hand, cls, soldier));
        int byCard[SK_HAND_SLOTS];
        int fromClasses[SK_HAND_SLOTS];
        int posByCard = 0;
        int posFromClasses = 0;
        // Varies the request from 1 to 8 with the first slot: id 13 has low bits 5, so 6 cards are
        // wanted.
        const int want = 1 + static_cast<int>(hand[0] & 7);
        const int taken = AppendCardsOfClass(hand.data(), cls, want, soldier, byCard, posByCard);
        ASSERT_EQ(classes.Append(hand.data(), held, cls, want, fromClasses, posFromClasses),
                  taken);
        // Only the filled part of each array is compared, as the rest is uninitialised; the order
        // of the cards must match too.
        ASSERT_EQ(std::vector<int>(fromClasses, fromClasses + posFromClasses),
                  std::vector<int>(byCard, byCard + posByCard));
    }
    for (int index = 0; index < SK_INDEX_SLOTS; ++index) {
        ASSERT_EQ(classes.SlotsOfIndex(held, index),
                  SlotsOfIndexByCard(hand, index, soldier));
    }
}

class CardClassTest : public ::testing::Test {
protected:
    // The installed card functions outlive a test, so the defaults go back for whatever runs next.
    void TearDown() override { SK_InstallCardFunctions(SK_DefaultCardFunctions()); }
};

TEST_F(CardClassTest, AClassifiedHandServesItsCopiesAndIsRedoneForAnyOtherHand) {
    std::mt19937 random(5);
    HandClasses classes;
    for (int round = 0; round < 300; ++round) {
        // Every third round under an index priority that makes the three the top card.
        SkCardFunctions functions = SK_DefaultCardFunctions();
        if (round % 3 == 0) functions.indexPri = QUIB_GetIndexPRI;
        SK_InstallCardFunctions(functions);
        const std::vector<int> hand = RandomHand(random);
        // The soldier comes from a random slot, so it can also be SK_CARD_NONE when that slot is
        // empty.
        const int soldier = round % 4 == 0 ? SK_CARD_NONE : hand[random() % SK_HAND_SLOTS];
        classes.Classify(hand.data(), soldier);
        ASSERT_TRUE(classes.Serves(hand.data(), soldier));
        ExpectClassesAgree(classes, hand, soldier);

        std::vector<int> copy = hand;  // the search takes cards from a copy
        for (int k = 0; k < 10; ++k) copy[random() % SK_HAND_SLOTS] = SK_CARD_NONE;
        ASSERT_TRUE(classes.Serves(copy.data(), soldier));
        ExpectClassesAgree(classes, copy, soldier);

        std::vector<int> other = copy;
        other[random() % SK_HAND_SLOTS] = static_cast<int>(random() % 216);
        // The draw may put back the id already in that slot; the hand is then unchanged and there
        // is nothing to refuse.
        if (other != copy) {
            ASSERT_FALSE(classes.Serves(other.data(), soldier)) << "a card the hand had not";
            classes.Classify(other.data(), soldier);
            ExpectClassesAgree(classes, other, soldier);
        }
        // Picks 8 when the soldier is 7, so the soldier asked about always differs from the
        // classified one.
        EXPECT_FALSE(classes.Serves(hand.data(), soldier == 7 ? 8 : 7)) << "another soldier";
    }
}

}  // namespace
