// IsLegalUnite and AreLegalUnites against what they stand for: the unit laid by GetUniteDetails
// and, when following, compared by CompareCards with the public record's unit.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "game/rules/GameTable.h"
#include "platform/base/Clock.h"
#include "tests/game/rules/RandomDriver.h"
#include "tests/game/rules/RulesTestSupport.h"

namespace {

using rules_test::Card;
using rules_test::Cards;

bool LaidAndCompared(CGameTable& table, int chair, const int* cards, int n, int leading) {
    _tagCARD_UNITE list = rules_test::EmptyList();
    if (!table.GetUniteDetails(chair, cards, n, list, leading, UNITE_TYPE_COUPLE)) return false;
    return leading || table.CompareCards(table.GetPublicInfo()->unite, list.unites[0]);
}

// A candidate of the chair's hand: a random handful, or one index filled up with wild cards, now
// and then with a card id twice, a slot without a card or a count past the cards.
std::vector<int> RandomCandidate(std::mt19937& random, std::vector<int> hand, int soldier) {
    std::shuffle(hand.begin(), hand.end(), random);
    std::vector<int> cards;
    if (random() % 2 && !hand.empty()) {
        const int index = SK_GetCardIndexEx(hand[0], 0);
        for (int card : hand) {
            const int other = SK_GetCardIndexEx(card, 0);
            const bool wild = other == SK_INDEX_TWO || other >= SK_INDEX_SMALL_JOKER;
            if (other == index || card == soldier || (wild && random() % 2)) cards.push_back(card);
        }
    } else {
        const size_t n = std::min<size_t>(hand.size(), random() % 6);
        cards.assign(hand.begin(), hand.begin() + static_cast<long>(n));
    }
    switch (random() % 8) {
        case 0:
            if (!cards.empty()) cards.push_back(cards[0]);
            break;
        case 1:
            cards.insert(cards.begin() + static_cast<long>(random() % (cards.size() + 1)),
                         static_cast<int>(random() % 2) ? SK_CARD_NONE : 300);
            break;
        case 2:
            cards.push_back(soldier);
            break;
        default:
            break;
    }
    return cards;
}

// What outside code may leave in the public record's unit between two checks: a card changed, a
// card written past the count, another count.
void WriteStanding(std::mt19937& random, _tagUNITE_TYPE& unit, int soldier) {
    switch (random() % 4) {
        case 0:
            unit.cards[random() % SK_HAND_SLOTS] = static_cast<int>(random() % SK_MAX_CARDS);
            break;
        case 1:
            unit.cards[std::clamp(unit.count, 0, SK_HAND_SLOTS - 1)] = soldier;
            break;
        case 2:
            unit.count += static_cast<int>(random() % 3) - 1;
            break;
        default:
            unit.cards[0] = Card("sj");
    }
}

// Several candidates of one chair checked in one call, now and then a null one among them: each
// answer is the laid unit's, compared.
void ExpectBatchAgrees(std::mt19937& random, CGameTable& table) {
    const int chair = static_cast<int>(random() % 5);
    int held[SK_HAND_SLOTS];
    const int n = table.GetInHandCard(chair, held);
    std::vector<std::vector<int>> candidates(1 + random() % 8);
    std::vector<const int*> cards;
    std::vector<int> sizes;
    for (std::vector<int>& candidate : candidates) {
        candidate =
            RandomCandidate(random, std::vector<int>(held, held + n), table.GetSoldierCard());
        cards.push_back(random() % 10 == 0 ? nullptr : candidate.data());
        sizes.push_back(static_cast<int>(candidate.size()));
    }
    for (int leading : {0, 1}) {
        bool answers[8] = {};
        table.AreLegalUnites(chair, cards.data(), sizes.data(), static_cast<int>(cards.size()),
                             leading, answers);
        for (size_t i = 0; i < cards.size(); ++i) {
            EXPECT_EQ(answers[i],
                      cards[i] && LaidAndCompared(table, chair, cards[i], sizes[i], leading))
                << "leading " << leading << ", cards " << ::testing::PrintToString(candidates[i])
                << (cards[i] ? "" : " (null)");
        }
    }
}

using LegalUniteTest = rules_test::RulesTest;

// At every step of random hands, random candidates of every chair's hand, leading and following,
// one at a time and several in one call, under the default card functions and under an index
// priority that puts the three above the two; every few steps the public record's unit is written
// from outside, or another soldier card is set, and put back.
TEST_F(LegalUniteTest, AnswersAsTheLaidUnitComparedWithTheStandingOne) {
    std::mt19937 random(29);
    for (unsigned room : {rules_test::kBieSan, rules_test::kBieLiu}) {
        auto table = rules_test::NewGameTable(room);
        rules_test::RandomDriver driver(*table, 0x77 + room);
        int checks = 0;
        int legal = 0;
        for (int hand = 0; hand < 12; ++hand) {
            platform::Clock::setFixed(1700001000 + hand, 0);
            int step = 0;
            driver.Play([&] {
                ++step;
                SkCardFunctions functions = SK_DefaultCardFunctions();
                if (step % 7 == 0) functions.indexPri = QUIB_GetIndexPRI;
                SK_InstallCardFunctions(functions);
                _tagUNITE_TYPE& standing = table->GetPublicInfo()->unite;
                const _tagUNITE_TYPE kept = standing;
                const int soldier = table->GetSoldierCard();
                if (step % 11 == 0)
                    table->SetSoldierCard(static_cast<int>(random() % SK_MAX_CARDS));
                for (int round = 0; round < 12; ++round) {
                    if (step % 5 == 0 && round % 4 == 3) {
                        WriteStanding(random, standing, table->GetSoldierCard());
                    }
                    const int chair = static_cast<int>(random() % 7) - 1;  // -1 .. 5
                    int held[SK_HAND_SLOTS];
                    const int n = table->GetInHandCard(std::clamp(chair, 0, 4), held);
                    const std::vector<int> cards = RandomCandidate(
                        random, std::vector<int>(held, held + n), table->GetSoldierCard());
                    for (int leading : {0, 1}) {
                        const int count = static_cast<int>(cards.size());
                        ASSERT_EQ(table->IsLegalUnite(chair, cards.data(), count, leading),
                                  LaidAndCompared(*table, chair, cards.data(), count, leading))
                            << "room " << room << ", hand " << hand << ", step " << step
                            << ", leading " << leading << ", cards "
                            << ::testing::PrintToString(cards) << ", standing "
                            << ::testing::PrintToString(rules_test::UnitCards(standing));
                        legal += LaidAndCompared(*table, chair, cards.data(), count, leading);
                        ++checks;
                    }
                }
                ExpectBatchAgrees(random, *table);
                standing = kept;
                table->SetSoldierCard(soldier);
                SK_InstallCardFunctions(SK_DefaultCardFunctions());
            });
            if (HasFatalFailure()) return;
            table->ResetMembers(0);
        }
        // Both answers are common, so the agreement says something.
        EXPECT_GT(legal, checks / 10) << "room " << room;
        EXPECT_LT(legal, checks - checks / 10) << "room " << room;
    }
    platform::Clock::useSystem();
}

// Hand-picked edges: jokers, the soldier card apart or not, wild fill-ups, counts of 0 and 1 and
// past a unit's slots, no cards at all, chairs outside the table. Each answer is checked both
// ways: as written here and as the laid unit compared gives it.
TEST_F(LegalUniteTest, EdgeCasesAnswerAsWrittenAndAsTheLaidUnit) {
    const int soldier = Card("7h2");
    std::vector<int> pastSlots(SK_HAND_SLOTS + 8, SK_CARD_NONE);
    pastSlots[0] = Card("9s");
    pastSlots[SK_HAND_SLOTS + 2] = Card("8s");  // past the 64 slots: not read
    std::vector<int> lastSlot(SK_HAND_SLOTS, SK_CARD_NONE);
    lastSlot[SK_HAND_SLOTS - 1] = Card("Ks");
    struct Case {
        const char* what;
        unsigned room;
        std::string standing;  // empty: nothing stands
        std::vector<int> cards;
        int n;
        int leading;
        int chair;
        bool legal;
    };
    const unsigned bieSan = rules_test::kBieSan;
    const unsigned bieLiu = rules_test::kBieLiu;
    const unsigned qingDao = CGameTable::kRoomQingDaoBuBie;
    const Case cases[] = {
        {"no cards", bieSan, "", {}, 0, 1, 0, false},
        {"a count of 0", bieSan, "", Cards("7s"), 0, 1, 0, false},
        {"one card", bieSan, "", Cards("7s"), 1, 1, 0, true},
        {"slots without a card", bieSan, "", {-1, 300, Card("7s"), -5}, 4, 1, 0, true},
        {"two indexes", bieSan, "", Cards("7s 8s"), 2, 1, 0, false},
        {"a two led with a seven", bieSan, "", Cards("7s 2s"), 2, 1, 0, false},
        {"jokers alone", bieSan, "", Cards("sj bj sj1"), 3, 1, 0, true},
        {"the soldier card alone", bieSan, "", {soldier}, 1, 1, 0, true},
        {"the soldier card twice", bieSan, "", {soldier, soldier}, 2, 1, 0, true},
        {"the last of 64 slots", bieSan, "", lastSlot, SK_HAND_SLOTS, 1, 0, true},
        {"a count past 64 slots", bieSan, "", pastSlots, SK_HAND_SLOTS + 8, 1, 0, true},
        {"a chair below the table", bieSan, "", Cards("7s"), 1, 1, -1, true},
        {"a chair past the table", bieSan, "", Cards("7s"), 1, 1, 99, true},
        {"a higher pair", bieSan, "5s 5d", Cards("7s 7d"), 2, 0, 0, true},
        {"a lower pair", bieSan, "9s 9d", Cards("7s 7d"), 2, 0, 0, false},
        {"the same value", bieSan, "7c 7h", Cards("7s 7d"), 2, 0, 0, false},
        {"filled up with a two", bieSan, "5s 5d", Cards("7s 2d"), 2, 0, 0, true},
        {"filled up with a small joker", bieSan, "5s 5d", Cards("7s sj"), 2, 0, 0, true},
        {"filled up with the soldier card", bieSan, "5s 5d", {Card("7s"), soldier}, 2, 0, 0, true},
        {"one card against two", bieSan, "5s 5d", Cards("As"), 1, 0, 0, false},
        {"a two against an ace", bieSan, "As", Cards("2s"), 1, 0, 0, true},
        {"a small joker against a two", bieSan, "2d", Cards("sj"), 1, 0, 0, true},
        {"a two against a small joker", bieSan, "sj", Cards("2d"), 1, 0, 0, false},
        {"the soldier card against a big joker", bieSan, "bj", {soldier}, 1, 0, 0, true},
        {"nothing against a pair", bieSan, "5s 5d", {}, 0, 0, 0, false},
        {"a following chair past the table", bieSan, "5s 5d", Cards("7s 7d"), 2, 0, 7, true},
        {"BieLiu: a higher triple", bieLiu, "5s 5d 5h", Cards("8s 8d 8h"), 3, 0, 0, true},
        {"BieLiu: its soldier card against a big joker",
         bieLiu,
         "bj",
         {SK_CARD_SOLDIER_BIELIU},
         1,
         0,
         0,
         false},
        {"BieLiu: its soldier card against a two",
         bieLiu,
         "2s",
         {SK_CARD_SOLDIER_BIELIU},
         1,
         0,
         0,
         true},
        {"QingDao: the soldier card as a seven",
         qingDao,
         "5s 5d",
         {Card("7s"), soldier},
         2,
         0,
         0,
         true},
    };
    for (const Case& c : cases) {
        auto table = rules_test::NewGameTable(c.room);
        if (c.room != bieLiu) table->SetSoldierCard(soldier);
        _tagGAME_PUBLIC_INFO& pub = *table->GetPublicInfo();
        pub.unite = rules_test::EmptyUnit();
        if (!c.standing.empty()) {
            _tagCARD_UNITE standing = rules_test::EmptyList();
            const std::vector<int> cards = Cards(c.standing);
            ASSERT_TRUE(table->GetUniteDetails(0, cards.data(), static_cast<int>(cards.size()),
                                               standing, 1, UNITE_TYPE_COUPLE))
                << c.what;
            pub.unite = standing.unites[0];
        }
        const int* cards = c.cards.empty() ? nullptr : c.cards.data();
        EXPECT_EQ(table->IsLegalUnite(c.chair, cards, c.n, c.leading), c.legal) << c.what;
        EXPECT_EQ(LaidAndCompared(*table, c.chair, cards, c.n, c.leading), c.legal) << c.what;
    }
}

}  // namespace

namespace {

// One table whose variant changes between checks answers by the variant it has now: the soldier
// card beats a big joker in BieSan, not in BieLiu, for the same kinds. Each change goes through
// QingDao BuBie first, so that the new rule manager may take the address of the one checked last.
TEST_F(LegalUniteTest, AChangedVariantAnswersByItsOwnRules) {
    const int soldier = Card("7h2");
    auto table = rules_test::NewGameTable(rules_test::kBieSan);
    _tagCARD_UNITE standing = rules_test::EmptyList();
    const std::vector<int> bigJoker = Cards("bj");
    for (int round = 0; round < 6; ++round) {
        const bool bieLiu = round % 2 == 1;
        table->SetRoomOptions(CGameTable::kRoomQingDaoBuBie);
        table->CreateGameRuleManager();
        table->SetRoomOptions(bieLiu ? rules_test::kBieLiu : rules_test::kBieSan);
        table->CreateGameRuleManager();
        table->SetSoldierCard(soldier);
        standing.count = 0;
        ASSERT_TRUE(table->GetUniteDetails(0, bigJoker.data(), 1, standing, 1, UNITE_TYPE_COUPLE));
        table->GetPublicInfo()->unite = standing.unites[0];
        EXPECT_EQ(table->IsLegalUnite(0, &soldier, 1, 0), !bieLiu) << "round " << round;
        EXPECT_EQ(LaidAndCompared(*table, 0, &soldier, 1, 0), !bieLiu) << "round " << round;
    }
}

}  // namespace
