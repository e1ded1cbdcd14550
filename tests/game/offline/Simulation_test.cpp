// Whole hands with five computer players on the referee, through the headless table and its
// invariants (bounded moves, one answer per request, hand models equal to the table's, valid
// throws, zero-sum points, places 1 to 5, dealt hands that partition the deck).

#include <gtest/gtest.h>

#include <string>

#include "game/offline/Judgement.h"
#include "platform/base/Clock.h"
#include "tools/simulation/Simulation.h"

namespace {

sim::SimulationSummary Play(bool bieLiu, int hands, sim::StartTime start, int perSession = 8) {
    sim::SimulationOptions options;
    options.bieLiu = bieLiu;
    options.hands = hands;
    options.start = start;
    options.handsPerSession = perSession;
    return sim::RunSimulation(options);
}

class SimulationTest : public ::testing::TestWithParam<bool> {};

TEST_P(SimulationTest, ThousandsOfHandsKeepEveryInvariant) {
    const int hands = 2500;
    const sim::SimulationSummary summary = Play(GetParam(), hands, {1234567890, 0});
    EXPECT_EQ(summary.broken, "") << "replay with --start "
                                  << sim::FormatStartTime(summary.brokenStart);
    EXPECT_EQ(summary.hands, hands);
    EXPECT_EQ(summary.logLines, 0);
    // The decisions of every hand, as the hash folds them.
    EXPECT_EQ(summary.hash, GetParam() ? 0xb6e416c1a9a5ce4cull : 0xc8f0cd22f1a6c086ull);
    long points = 0;
    for (long chair : summary.points) points += chair;
    EXPECT_EQ(points, 0);
    int declared = 0;
    for (int kind = 1; kind <= 4; ++kind) declared += summary.baoKinds[kind];
    EXPECT_EQ(declared, hands);
    if (!GetParam()) {
        EXPECT_GT(summary.menGong, 0) << "the tributes of BieSan follow the last hand";
        EXPECT_GT(summary.keGong, 0);
        EXPECT_GT(summary.redeals, 0);
    }
}

TEST_P(SimulationTest, TheSameArgumentsGiveTheSameHash) {
    const sim::SimulationSummary first = Play(GetParam(), 40, {1700000000, 250000});
    const sim::SimulationSummary second = Play(GetParam(), 40, {1700000000, 250000});
    const sim::SimulationSummary other = Play(GetParam(), 40, {1700000000, 251000});
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_NE(first.hash, other.hash);
}

// The hash folds every record the referee sent, so it pins every decision of the five
// computer players over the run: a change that only makes them faster leaves it as it is.
TEST_P(SimulationTest, ThreeHundredHandsFromAFixedStartKeepTheirHash) {
    const sim::SimulationSummary summary = Play(GetParam(), 300, {1700000000, 0});
    ASSERT_EQ(summary.broken, "");
    EXPECT_EQ(summary.hash, GetParam() ? 0x7cb95e3a33e8376full : 0xcbe558acd5f5aa30ull);
}

// A session is a function of its start time: a hand played again from its session's start
// ends as it did in the run.
TEST_P(SimulationTest, AHandReplaysFromItsSessionStart) {
    const sim::StartTime start = {1700001000, 0};
    const sim::SimulationSummary five = Play(GetParam(), 5, start, 4);
    const sim::SimulationSummary six = Play(GetParam(), 6, start, 4);
    ASSERT_NE(six.lastSessionStart.seconds, start.seconds) << "the sixth hand opens no session";
    const sim::SimulationSummary first = Play(GetParam(), 1, six.lastSessionStart, 4);
    const sim::SimulationSummary replay = Play(GetParam(), 2, six.lastSessionStart, 4);
    ASSERT_EQ(replay.hands, 2);
    EXPECT_EQ(replay.moves - first.moves, six.moves - five.moves);
    for (int chair = 0; chair < 5; ++chair) {
        EXPECT_EQ(replay.points[chair] - first.points[chair],
                  six.points[chair] - five.points[chair])
            << chair;
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, SimulationTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "BieLiu" : "BieSan";
                         });

// The session from this start once broke the throw invariant in its first hand: chair 4
// answered 2 2 2 9 9 9 with A A A A and two small jokers, which the BieSan comparison refuses
// (each two wants a joker or the soldier card against it).
TEST(SimulationRegression, AFollowThatBeatsOnlyOnValueIsNeverThrown) {
    const sim::SimulationSummary summary = Play(false, 1, {1709232858, 700000});
    EXPECT_EQ(summary.broken, "");
    EXPECT_EQ(summary.hands, 1);
    EXPECT_EQ(summary.logLines, 0);
}

// The hands are checked after each deal, throw and pass: a computer player's hand that leaves
// the table's is found there, whichever step made it differ (the call's at the next throw), and
// so is a table that moves a card outside a turn.
TEST(SimulationModelCheck, AHandThatLeavesTheTablesIsFoundAtTheNextCheck) {
    struct Case {
        const char* after;  // the transcript line after which chair 2 loses a card
        int mostLines;      // lines said until the check finds it, its own included
        bool twice;         // the lost card's slot then holds another of its cards again
        bool onTable;       // the table gives the card to chair 3; chair 2's model keeps it
    };
    const Case cases[] = {{"is dealt", 8, false, false}, {"is king", 8, false, false},
                          {"throws", 1, false, false},   {"passes", 1, false, false},
                          {"is dealt", 8, true, false},  {"throws", 1, true, false},
                          {"is dealt", 8, false, true},  {"is king", 8, false, true}};
    for (const Case& c : cases) {
        platform::Clock::setFixed(1700000000, 0);
        sim::HeadlessTable table(false, 0);
        bool changed = false;
        int linesAfter = 0;
        table.SetTranscript([&](const std::string& line) {
            if (changed) ++linesAfter;
            if (changed || line.find(c.after) == std::string::npos) return;
            changed = true;
            NPC* player = CJudgement::GetInstance()->GetNPC(2);
            int cards[SK_HAND_SLOTS];
            const int last = cards[player->GetHandCards(cards) - 1];
            if (c.onTable) {
                ASSERT_TRUE(CJudgement::GetInstance()->GetTable()->GiveCard(2, 3, last));
                return;
            }
            player->RemoveCardFromHand(last);
            if (c.twice) player->AddCardToHand(cards[0]);
        });
        const sim::HandOutcome outcome = table.PlayHand();
        table.CloseSession();
        ASSERT_TRUE(changed) << c.after;
        EXPECT_NE(outcome.broken.find("chair 2's hand model differs from the table"),
                  std::string::npos)
            << "after \"" << c.after << "\": " << outcome.broken;
        EXPECT_LE(linesAfter, c.mostLines) << "after \"" << c.after << "\": found late";
    }
    platform::Clock::useSystem();
}

TEST(SimulationStartTime, ParsesSecondsAndMicroseconds) {
    struct Case {
        const char* text;
        bool ok;
        int64_t seconds;
        int32_t micros;
    };
    const Case cases[] = {
        {"1700000000", true, 1700000000, 0},
        {"1700000000.5", true, 1700000000, 500000},
        {"12.000042", true, 12, 42},
        {"12.", false, 0, 0},
        {"-5", false, 0, 0},
        {"1.2345678", false, 0, 0},
        {"abc", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        sim::StartTime time;
        EXPECT_EQ(sim::ParseStartTime(c.text, time), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(time.seconds, c.seconds) << c.text;
        EXPECT_EQ(time.micros, c.micros) << c.text;
        EXPECT_EQ(sim::FormatStartTime(time).substr(0, 2), std::string(c.text).substr(0, 2));
    }
}

}  // namespace
