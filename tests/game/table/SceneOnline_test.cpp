// The online table against the stand-in game server over loopback: connecting, the version
// check, entering, the table waiting for a hand with its seats, ready icons, start layer and
// kick-off countdown, the pulse, and leaving for the lobby.
#include <algorithm>

#include "game/framework/Clock.h"
#include "platform/engine/FrameDriver.h"
#include "tests/game/table/PeerSceneTest.h"

namespace {

class SceneOnlineTest : public scenetest::PeerSceneTest {
protected:
    void SetUp() override {
        PeerSceneTest::SetUp();
        openTable({"--seconds", "60", "--kickoff", "30", "--kickoff-all-ready", "10",
                   "--ready-others", "2", "--verbose"});
    }
    // Lets `seconds` of virtual time pass a tenth of a second at a time; a waited request is
    // answered before the clock moves on, as a server on the same machine answers within
    // milliseconds (one jump of a minute would let the 22 s indicator give up on a reply that a
    // loaded machine had not yet delivered).
    void live(double seconds) {
        for (double passed = 0; passed < seconds; passed += 0.1) {
            engine::FrameDriver::advance(0.1);
            peers::pumpUntil([&] {
                return !app()->GetResponse()->isWaiting() || table->gameHall.roomScenes > 0;
            }, 2.0);
        }
    }
};

TEST_F(SceneOnlineTest, TheTableEntersWaitsForTheHandAndLeavesForTheLobby) {
    ASSERT_TRUE(peers::pumpUntil([&] { return panel(10045) && panel(10045)->isVisible(); }))
        << "the table never entered";
    for (int seat = 10041; seat <= 10045; ++seat) EXPECT_TRUE(panel(seat)->shown) << seat;
    // Chairs 1 and 2 are ready: the seats after the own one, counter-clockwise.
    EXPECT_TRUE(child(10047)->isVisible());
    EXPECT_TRUE(child(10048)->isVisible());
    EXPECT_FALSE(child(10049)->isVisible());
    EXPECT_FALSE(child(10046)->isVisible());
    EXPECT_TRUE(child(SkGame::kStartLayerTag)->isVisible());
    EXPECT_TRUE(layer->startButton(SkGame::kStartTag)->isVisible());
    EXPECT_EQ(layer->getKickOffSeconds(), 30) << "two others ready: byte 1,080";
    EXPECT_TRUE(layer->getClock()->isVisible());
    EXPECT_TRUE(layer->getChildByTag(CGameScene::kChatMenuTag)->getChildByTag(CGameScene::kChatItemTag)->isVisible());

    const int pulses = linesWith("pulse");
    live(BaseGame::kPulseSeconds + 0.5);
    EXPECT_TRUE(peers::pumpUntil([&] { return linesWith("pulse") > pulses; }))
        << "no pulse after 60 s";
    // The kick-off ran out meanwhile: the table left on its own, back to the lobby.
    ASSERT_TRUE(peers::pumpUntil([&] { return table->gameHall.roomScenes == 1; }))
        << "the kick-off did not lead back to the lobby";
    EXPECT_GE(linesWith("leave"), 1);
}

TEST_F(SceneOnlineTest, QuitLeavesForTheLobby) {
    ASSERT_TRUE(peers::pumpUntil([&] { return panel(10045) && panel(10045)->isVisible(); }));
    auto* quit = static_cast<engine::MenuItem*>(layer->topMenuItem(BaseGame::kQuitItemTag));
    layer->menuQuitCallback(quit);
    ASSERT_TRUE(peers::pumpUntil([&] { return table->gameHall.roomScenes == 1; }));
    // The stand-in logs the request when its own thread reads it, which may be after the switch.
    EXPECT_TRUE(peers::pumpUntil([&] { return linesWith("leave") >= 1; }));
    EXPECT_EQ(linesWith("leave"), 1);
}

}  // namespace
