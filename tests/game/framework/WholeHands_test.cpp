// Whole hands over loopback against the stand-in game server, run as a process of its own:
// the version check, entering, starting, every stage of the hand and the result, in both
// variants, with the server's computer-player code answering the call and the declaration.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/engine/Director.h"
#include "tests/game/framework/TableClient.h"
#include "tests/peers/Frames.h"
#include "tests/peers/PeerProcess.h"
#include "tests/peers/TestSettings.h"

namespace {

constexpr double kHandsDeadline = 30.0;  // seconds of real time for the hands of one variant

std::string gamePeerPath() {
    return std::string(QUIB_BINARY_DIR) + "/tests/peers/game_peer";
}

class WholeHandsTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(peers::loadTestSettings());
        engine::Director::shared().reset();
    }
};

TEST_P(WholeHandsTest, HandsEndWithTheirResultAndEveryWaitedRequestCloses) {
    auto peer = peers::PeerProcess::start(
        gamePeerPath(), {"--variant", GetParam(), "--seconds", "90", "--start", "1700000000",
                         "--seat-timeout", "0.05", "--verbose"});
    ASSERT_NE(peer, nullptr) << "game_peer did not start";
    constexpr int kHands = 3;
    tableclient::TableClient table(peer->portText(), kHands);
    ASSERT_TRUE(peers::pumpUntil([&] { return table.done(); }, kHandsDeadline))
        << table.results << " hands ended, " << table.refusals << " refusals";
    ASSERT_TRUE(peers::pumpUntil([&] { return table.unanswered().empty(); }));

    EXPECT_EQ(table.results, kHands);
    // The server counts 1 for the first hand; each result adds one.
    EXPECT_EQ(table.boutCounts, (std::vector<int>{2, 3, 4}));
    EXPECT_FALSE(table.app->IsGameRunning());
    EXPECT_EQ(table.app->GetResponse()->getResponse(), WAITING_NOTHING);
    EXPECT_GT(table.movesSent, 0) << "the table never played a turn";
    peer->stop();
    // What the server printed, for a reader of the hands (and of a failure).
    std::string path = std::string(QUIB_BINARY_DIR) + "/game_peer_" + GetParam() + ".log";
    std::ofstream transcript(path);
    for (const std::string& line : peer->lines()) transcript << line << "\n";
    if (HasFailure()) std::printf("game_peer's transcript: %s\n", path.c_str());
    EXPECT_FALSE(table.layer.called("reconnectionFailed"));
    EXPECT_EQ(table.app->GetGamePlayerByUserID(501)->nBout, kHands);
}

// A table that leaves during a hand and enters again gets the running hand back (210210 with
// the table image and the players), and plays it to its result.
TEST_P(WholeHandsTest, ATableEnteringDuringAHandRejoinsIt) {
    auto peer = peers::PeerProcess::start(
        gamePeerPath(), {"--variant", GetParam(), "--seconds", "90", "--seat-timeout", "0.05"});
    ASSERT_NE(peer, nullptr) << "game_peer did not start";
    {
        tableclient::TableClient first(peer->portText(), 1);
        first.layer.setPlaying(false);
        ASSERT_TRUE(peers::pumpUntil([&] { return first.app->IsGameRunning(); }));
    }
    tableclient::TableClient again(peer->portText(), 1);
    ASSERT_TRUE(peers::pumpUntil([&] { return again.done(); }, kHandsDeadline));
    EXPECT_TRUE(again.layer.called("OnEnterGameDXXW"));
    EXPECT_FALSE(again.layer.called("onEnterGameOk"));
    EXPECT_EQ(again.app->IsDXXW(), 1);
    EXPECT_EQ(again.boutCounts, std::vector<int>{2});
    EXPECT_TRUE(again.unanswered().empty());
}

INSTANTIATE_TEST_SUITE_P(Variants, WholeHandsTest, ::testing::Values("biesan", "bieliu"));

}  // namespace
