/*
 * Checks how a table builds its deck, shuffles it and deals it to five chairs in the BieSan and
 * BieLiu variants. BuildDeck's order is the input of ShuffleCards, whose result follows from that
 * order and the seed; StartDeal runs the whole path, under a fixed clock so that its hands can be
 * repeated. Some tests pin exact cards, others check rules such as hand sizes, the next banker and
 * refused decks. The last ones replay the shuffle with srand48 and lrand48. Clock and generator
 * are shared by the whole process, so a test sets them before it relies on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/base/Clock.h"
#include "tests/game/rules/HandDriver.h"

namespace {

using rules_test::NewGameTable;

using rules_test::kBieLiu;
using rules_test::kBieSan;

// Puts the system clock back when the test's scope ends, also when an ASSERT returns early. The
// clock is set through static calls, so a fixed time would otherwise carry over into later tests.
class ClockGuard {
public:
    ~ClockGuard() { platform::Clock::useSystem(); }
};

// The buffer must have its full size before BuildDeck writes to it. The returned count, 205 for
// BieSan or 165 for BieLiu, then cuts off the unused tail.
std::vector<int> deckOf(CGameTable& table) {
    std::vector<int> deck(SK_MAX_CARDS);
    deck.resize(table.BuildDeck(deck.data()));
    return deck;
}

// The array is not initialised, so just the n entries that GetInHandCard reports are copied.
std::vector<int> handOf(CGameTable& table, int chair) {
    int cards[SK_HAND_SLOTS];
    int n = table.GetInHandCard(chair, cards);
    return std::vector<int>(cards, cards + n);
}

// An index is one below the face value here: fours have index 3 and sixes index 5.
int countIndex(const std::vector<int>& cards, int index) {
    return static_cast<int>(std::count_if(cards.begin(), cards.end(), [index](int card) {
        return SK_GetCardIndexEx(card, 0) == index;
    }));
}

TEST(BuildDeck, EachVariantLeavesOutItsFirstCardsOfSomeIndexes) {
    auto bieSan = NewGameTable(kBieSan);
    std::vector<int> deck = deckOf(*bieSan);
    ASSERT_EQ(deck.size(), 205u);                    // 216 - 11 threes
    EXPECT_EQ(countIndex(deck, SK_INDEX_THREE), 5);  // 16 - 11
    // Ids step by 13 for a suit and by 54 for a pack, so the threes are 1, 14, 27 and 40, then the
    // same plus 54, 108 and 162. Leaving out the first eleven drops 1, hence the start 0, 2, 3,
    // and ends with 108 + 27 = 135. The twelfth, 108 + 40 = 148, is the lowest one kept.
    EXPECT_EQ(std::vector<int>(deck.begin(), deck.begin() + 3), (std::vector<int>{0, 2, 3}));
    EXPECT_TRUE(std::find(deck.begin(), deck.end(), 148) != deck.end());  // first three kept

    auto bieLiu = NewGameTable(kBieLiu);
    deck = deckOf(*bieLiu);
    ASSERT_EQ(deck.size(), 165u);  // 216 - 3 x 16 - 3
    EXPECT_EQ(countIndex(deck, SK_INDEX_THREE), 0);
    EXPECT_EQ(countIndex(deck, 3), 0);  // fours
    EXPECT_EQ(countIndex(deck, SK_INDEX_FIVE), 0);
    EXPECT_EQ(countIndex(deck, 5), 13);  // sixes: 16 - 3
    EXPECT_EQ(countIndex(deck, SK_INDEX_TWO), 16);
}

// Pins the exact order for one seed. A change to the order in which BuildDeck lists the cards, to
// the range of the keys or to the treatment of equal keys can show here, even if the result is
// still a fair permutation.
TEST(ShuffleCards, GoldenDecksForAFixedSeed) {
    auto bieSan = NewGameTable(kBieSan);
    std::vector<int> deck = deckOf(*bieSan);
    CGameTable::ShuffleCards(deck.data(), static_cast<int>(deck.size()), 20240601L);
    EXPECT_EQ(std::vector<int>(deck.begin(), deck.begin() + 12),
              (std::vector<int>{207, 190, 118, 138, 86, 185, 159, 172, 195, 173, 63, 19}));
    EXPECT_EQ(deck.back(), 177);

    auto bieLiu = NewGameTable(kBieLiu);
    deck = deckOf(*bieLiu);
    CGameTable::ShuffleCards(deck.data(), static_cast<int>(deck.size()), 20240601L);
    EXPECT_EQ(std::vector<int>(deck.begin(), deck.begin() + 12),
              (std::vector<int>{36, 196, 59, 140, 38, 84, 50, 184, 197, 62, 60, 46}));
    EXPECT_EQ(deck.back(), 174);
}

TEST(ShuffleCards, SameSeedSameDeckAndAlwaysAPermutation) {
    auto table = NewGameTable(kBieSan);
    const std::vector<int> ordered = deckOf(*table);
    std::vector<int> first = ordered;
    std::vector<int> second = ordered;
    CGameTable::ShuffleCards(first.data(), static_cast<int>(first.size()), 77);
    CGameTable::ShuffleCards(second.data(), static_cast<int>(second.size()), 77);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, ordered);
    // Sorting allows a direct comparison because BuildDeck lists its cards by rising id. It has to
    // follow the two comparisons above, since it destroys the shuffled order.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, ordered);
}

TEST(StartDeal, GoldenHandsUnderAFixedClock) {
    ClockGuard clock;
    // The time must be fixed before StartDeal, since the shuffle takes its seed from the clock.
    platform::Clock::setFixed(1700000000, 123456);
    auto bieSan = NewGameTable(kBieSan);
    ASSERT_EQ(bieSan->StartDeal(), 1);
    EXPECT_EQ(bieSan->GetBanker(), 2);
    EXPECT_EQ(bieSan->GetCurrentChair(), 2);
    EXPECT_EQ(bieSan->GetHuangPaiHolder(), 3);
    std::vector<int> hand = handOf(*bieSan, 0);
    EXPECT_EQ(std::vector<int>(hand.begin(), hand.begin() + 8),
              (std::vector<int>{202, 87, 113, 161, 26, 83, 31, 15}));
    hand = handOf(*bieSan, 4);
    EXPECT_EQ(std::vector<int>(hand.begin(), hand.begin() + 8),
              (std::vector<int>{189, 155, 73, 175, 46, 41, 169, 3}));

    platform::Clock::setFixed(1700000000, 123456);
    auto bieLiu = NewGameTable(kBieLiu);
    ASSERT_EQ(bieLiu->StartDeal(), 1);
    EXPECT_EQ(bieLiu->GetBanker(), 2);
    hand = handOf(*bieLiu, 1);
    EXPECT_EQ(std::vector<int>(hand.begin(), hand.begin() + 8),
              (std::vector<int>{112, 183, 46, 103, 91, 23, 34, 7}));
}

TEST(StartDeal, ShapeOfTheDeal) {
    ClockGuard clock;
    for (int second = 0; second < 5; ++second) {
        // Different times give different shuffles, so the rules below are not checked on one lucky
        // deal. Hands are 205 / 5 = 41 cards in BieSan and 165 / 5 = 33 in BieLiu.
        platform::Clock::setFixed(1600000000 + second * 101, second * 250000);
        auto bieSan = NewGameTable(kBieSan);
        ASSERT_EQ(bieSan->StartDeal(), 1);
        EXPECT_EQ(bieSan->GetStatus(), SK_TABLE_DEALT);
        EXPECT_EQ(bieSan->GetPublicInfo()->dealt, 205);
        int threes = 0;
        for (int chair = 0; chair < SK_CHAIRS; ++chair) {
            std::vector<int> hand = handOf(*bieSan, chair);
            EXPECT_EQ(hand.size(), 41u);
            EXPECT_EQ(bieSan->HaveCards(chair), 41);
            // The table keeps its own count of threes for a chair, compared here with a recount of
            // the hand. The five hands together must hold the 5 threes of the deck.
            EXPECT_EQ(bieSan->GetThreesHeld(chair), countIndex(hand, SK_INDEX_THREE));
            threes += bieSan->GetThreesHeld(chair);
        }
        EXPECT_EQ(threes, 5);

        auto bieLiu = NewGameTable(kBieLiu);
        ASSERT_EQ(bieLiu->StartDeal(), 1);
        EXPECT_EQ(bieLiu->GetHuangPaiHolder(), 0);  // 215 lies at deck position 0
        EXPECT_EQ(bieLiu->GetPublicInfo()->cards[0].id, SK_CARD_HUANGPAI);
        for (int chair = 0; chair < SK_CHAIRS; ++chair) {
            std::vector<int> hand = handOf(*bieLiu, chair);
            EXPECT_EQ(hand.size(), 33u);
            // Thirteen sixes in a plain shuffle could miss one of the five hands, so this is a
            // rule of the BieLiu deal and does not follow from the shuffle.
            EXPECT_GE(countIndex(hand, 5), 1) << "every chair gets a six";
            EXPECT_EQ(bieLiu->GetThreesHeld(chair), 0);
        }
        EXPECT_EQ(bieLiu->GetSoldierCard(), SK_CARD_SOLDIER_BIELIU);
    }
}

TEST(StartDeal, StartRecordOfEachChair) {
    ClockGuard clock;
    platform::Clock::setFixed(1700000000, 0);
    auto table = NewGameTable(kBieSan);
    ASSERT_EQ(table->StartDeal(), 1);
    _tagGAME_START_INFO start;
    // The arguments after the size are the chair and a flag, where 0 asks for that chair's hand.
    // The hand fills the first 41 card words and -1 follows it.
    ASSERT_TRUE(table->FillupGameStart(&start, sizeof(start), 3, 0));
    EXPECT_EQ(start.status, SK_TABLE_DEALT);
    EXPECT_EQ(start.chairCards, 41);
    EXPECT_EQ(start.throwWait, 15);
    EXPECT_EQ(start.firstThrowWait, 20);
    EXPECT_EQ(start.banker, table->GetBanker());
    EXPECT_EQ(start.soldierCard, -1);
    EXPECT_EQ(start.indexMissing[0], 1);
    EXPECT_EQ(std::vector<int>(start.cards, start.cards + 41), handOf(*table, 3));
    EXPECT_EQ(start.cards[41], -1);

    // The record still holds the hand from the fill above, so this call has to clear the card
    // words and not just skip them. Zero is also the id of the two of diamonds, so a reader cannot
    // take it as a sign that no hand was sent.
    ASSERT_TRUE(table->FillupGameStart(&start, sizeof(start), 3, 1));
    EXPECT_EQ(start.cards[0], 0) << "no hand asked: the hand words stay zero";
    EXPECT_FALSE(table->FillupGameStart(&start, 100, 3, 0)) << "a short record is refused";
}

// The places of a finished hand survive the reset between hands (the table image does not):
// the chair that finished first leads the next hand.
TEST(StartDeal, TheWinnerOfTheLastHandIsTheNextBanker) {
    ClockGuard clock;
    for (unsigned room : {kBieSan, kBieLiu}) {
        auto table = NewGameTable(room);
        for (int hand = 0; hand < 6; ++hand) {
            // A new time for each hand keeps the six from being the same shuffle over again.
            platform::Clock::setFixed(1700000000 + hand * 31, hand * 7919);
            rules_test::HandLog log = rules_test::HandDriver(*table).Play({});
            ASSERT_TRUE(log.finished);
            // Starts at -1 so that a result without a first place fails the ASSERT below and is
            // not taken for a win by chair 0.
            int winner = -1;
            for (int chair = 0; chair < SK_CHAIRS; ++chair) {
                if (log.result->places[chair] == 1) winner = chair;
            }
            ASSERT_GE(winner, 0);
            table->ResetMembers(0);
            ASSERT_EQ(table->StartDeal(), 1);
            EXPECT_EQ(table->GetBanker(), winner) << "room " << room << " hand " << hand;
            EXPECT_EQ(table->GetCurrentChair(), winner);
        }
    }
}

TEST(DealDeck, RefusesDecksThatAreNotTheRoomsDeck) {
    auto table = NewGameTable(kBieSan);
    // The spoiled decks are copies, each wrong in one way: one id twice with the length still
    // right, or id 216, just past the last card. The other two refusals pass the good deck, once
    // with 200 as its length and once with chair 5, outside 0 to 4.
    std::vector<int> deck = deckOf(*table);
    EXPECT_FALSE(table->DealDeck(deck.data(), 200, 0));
    std::vector<int> twice = deck;
    twice[7] = twice[8];
    EXPECT_FALSE(table->DealDeck(twice.data(), 205, 0));
    std::vector<int> outside = deck;
    outside[0] = 216;
    EXPECT_FALSE(table->DealDeck(outside.data(), 205, 0));
    EXPECT_FALSE(table->DealDeck(deck.data(), 205, 5));
    // The refusals leave the table undealt, so the good deck can still be dealt to it.
    EXPECT_EQ(table->GetStatus(), 0u);
    // The last argument sets the chair to act and does not turn the deal: with 4 here, deck
    // position 1 still goes to chair 1.
    ASSERT_TRUE(table->DealDeck(deck.data(), 205, 4));
    EXPECT_EQ(table->GetCurrentChair(), 4);
    EXPECT_EQ(handOf(*table, 1)[0], deck[1]);  // deck position p goes to chair p mod 5
    EXPECT_EQ(table->CatchOneCard(0), -1) << "nothing left to deal";
}

}  // namespace

namespace {

// The deck exactly as the exchanges order it, equal keys included.
std::vector<int> exchangeOrder(std::vector<int> cards, long seed) {
    const int n = static_cast<int>(cards.size());
    srand48(seed);
    std::vector<long> keys(n);
    // One key is drawn for each card, before the first exchange, so the generator ends exactly n
    // draws past the seed. The generator test below relies on this.
    for (long& key : keys) key = lrand48() % (static_cast<long>(n) * 1000);
    // Sorts by falling key, but not stably, so a library sort could order equal keys differently.
    // Cards a, b, c with keys 5, 5, 9: a and c change places, then b and a have equal keys and
    // stay, giving c, b, a where a stable sort gives c, a, b.
    for (int i = 0; i + 1 < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (keys[i] < keys[j]) {
                std::swap(keys[i], keys[j]);
                std::swap(cards[i], cards[j]);
            }
        }
    }
    return cards;
}

TEST(ShuffleCards, FollowsTheExchangeOrderWithAndWithoutEqualKeys) {
    auto table = NewGameTable(kBieSan);
    std::vector<int> deck(SK_MAX_CARDS);
    deck.resize(table->BuildDeck(deck.data()));
    int withEqualKeys = 0;
    for (long seed = 1; seed <= 400; ++seed) {
        std::vector<int> shuffled = deck;
        CGameTable::ShuffleCards(shuffled.data(), static_cast<int>(shuffled.size()), seed);
        ASSERT_EQ(shuffled, exchangeOrder(deck, seed)) << "seed " << seed;
        // Draws the same keys again just to learn whether two of them are equal. 205 cards make
        // 20910 pairs over 205000 possible keys, so about one seed in ten has such a pair.
        srand48(seed);
        std::vector<long> keys(deck.size());
        for (long& key : keys) key = lrand48() % (static_cast<long>(deck.size()) * 1000);
        std::sort(keys.begin(), keys.end());
        if (std::adjacent_find(keys.begin(), keys.end()) != keys.end()) ++withEqualKeys;
    }
    // Without a seed of this kind the loop would prove nothing about equal keys.
    EXPECT_GT(withEqualKeys, 0) << "some seeds draw equal keys";
    // Three cards draw keys below 3000; small decks meet equal keys often.
    for (long seed = 1; seed <= 2000; ++seed) {
        // Seven cards draw keys from 0 to 6999.
        std::vector<int> small = {10, 20, 30, 40, 50, 60, 70};
        std::vector<int> shuffled = small;
        CGameTable::ShuffleCards(shuffled.data(), 7, seed);
        ASSERT_EQ(shuffled, exchangeOrder(small, seed)) << "seed " << seed;
    }
}

// The shuffle draws as srand48 and lrand48 would, any seed (clock milliseconds, negative, wide),
// and leaves the library's generator where those draws leave it.
TEST(ShuffleCards, DrawsAsTheLibraryAndLeavesItsGeneratorThere) {
    auto table = NewGameTable(kBieSan);
    std::vector<int> deck(SK_MAX_CARDS);
    deck.resize(table->BuildDeck(deck.data()));
    // srand48 uses just the low 32 bits of its argument, so the wide and negative seeds check that
    // the shuffle cuts them in the same way.
    for (long seed : {1L, 1700000000123L, -5L, 0x7fffffffffffffffL, 0x123456789abcL}) {
        const std::vector<int> expected = exchangeOrder(deck, seed);
        // exchangeOrder has just seeded the generator and drawn 205 times, so this is draw 206. No
        // other draw may come between, or the value would not be the one due right after the
        // shuffle below.
        const long nextDraw = lrand48();
        std::vector<int> shuffled = deck;
        srand48(99);  // whatever state the library held before
        CGameTable::ShuffleCards(shuffled.data(), static_cast<int>(shuffled.size()), seed);
        EXPECT_EQ(shuffled, expected) << "seed " << seed;
        EXPECT_EQ(lrand48(), nextDraw) << "seed " << seed;
    }
}

}  // namespace
