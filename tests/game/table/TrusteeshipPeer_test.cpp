// The online table against the stand-in game server when the player never touches the table:
// every stage waiting for chair 0 runs out, the time-outs answer it, the first play-stage
// time-out turns trusteeship on and trusteeship plays the hand to its end.
#include <string>

#include "game/framework/Clock.h"
#include "game/table/GameManager.h"
#include "platform/engine/FrameDriver.h"
#include "tests/game/table/PeerSceneTest.h"

namespace {

class TrusteeshipPeerTest : public scenetest::PeerSceneTest,
                            public ::testing::WithParamInterface<const char*> {
protected:
    // The server waits for the client for ever: whatever chair 0 does, the client did.
    void open(const char* variant) {
        openVariantTable(variant, {"--seconds", "240", "--start", "1798000000", "--verbose"});
    }
    // Virtual time a quarter of a second at a time, with up to 50 ms of real time in between
    // for the server's computer players; whether trusteeship was ever seen on.
    bool liveUntil(const std::function<bool()>& done, double seconds) {
        for (double passed = 0; passed < seconds; passed += 0.25) {
            if (done()) return true;
            engine::FrameDriver::advance(0.25);
            trusteeshipSeen_ = trusteeshipSeen_ || layer->isTrusteeship();
            peers::pumpUntil(done, 0.05);
        }
        return done();
    }
    std::string lastLines(size_t n) const {
        const std::vector<std::string> lines = peer->lines();
        std::string text;
        for (size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i) {
            if (lines[i].find("inner 19840327") == std::string::npos &&
                lines[i].rfind("served", 0) != 0) {
                text += lines[i] + "\n";
            }
        }
        return text;
    }
    bool trusteeshipSeen_ = false;
};

TEST_P(TrusteeshipPeerTest, AnUntouchedSeatIsPlayedToTheEndOfTheHand) {
    ASSERT_NO_FATAL_FAILURE(open(GetParam()));
    layer->menuStartCallback(nullptr);
    ASSERT_TRUE(liveUntil([&] { return linesWith("result:") > 0; }, 900))
        << "the hand never ended; the server's last lines:\n" << lastLines(400);
    EXPECT_TRUE(trusteeshipSeen_) << "the first play-stage time-out turns trusteeship on";
    EXPECT_GT(linesWith("chair 0 throws"), 1) << "the time-outs and trusteeship threw for chair 0";
    EXPECT_EQ(linesWith("refused"), 0) << "a move sent for chair 0 was refused";
    ASSERT_TRUE(liveUntil([&] { return child(CGameScene::kResultTag) != nullptr; }, 2))
        << "no result dialog";
    EXPECT_FALSE(layer->isTrusteeship()) << "the end of the hand ends trusteeship";
}

INSTANTIATE_TEST_SUITE_P(Variants, TrusteeshipPeerTest, ::testing::Values("biesan", "bieliu"));

}  // namespace
