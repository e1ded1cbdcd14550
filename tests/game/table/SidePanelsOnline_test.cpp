// Chat and props against the stand-in game server over loopback: what the table sends comes
// back as the server's notices, and the table shows them.
#include "game/table/CMyChatPlane.h"
#include "game/table/CMyChatTip.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/Menu.h"
#include "tests/game/table/SidePanelTest.h"
#include "tests/peers/Frames.h"
#include "tests/peers/PeerProcess.h"
#include "tests/peers/TestSettings.h"

namespace {

class SidePanelsOnlineTest : public sidepanels::SidePanelTest {
protected:
    // The order matters: the server must run before its port is known, and the port must be in the
    // table's settings before the scene is created, since the scene connects with it. The last
    // wait ends when the fourth other seat is visible. A failed ASSERT here keeps the test body
    // from running.
    void SetUp() override {
        SidePanelTest::SetUp();
        ASSERT_TRUE(peers::loadTestSettings());
        peer = peers::PeerProcess::start(std::string(QUIB_BINARY_DIR) + "/tests/peers/game_peer",
                                         {"--seconds", "60", "--kickoff", "30", "--verbose"});
        ASSERT_NE(peer, nullptr) << "game_peer did not start";
        table->hall.gamePort = peer->portText();
        GameData::sharedGameData()->fillGamePlayer();
        platform::Clock::useSystem();  // the server's process keeps its own clock
        ASSERT_NE(adopt(CGameScene::create()), nullptr);
        ASSERT_TRUE(peers::pumpUntil([&] { return panel(10045) && panel(10045)->isVisible(); }))
            << "the table never entered";
    }
    // Runs even when SetUp stopped early, so peer may still be null. The scene is dropped first,
    // while its server is alive, and the base then restores the shared state.
    void TearDown() override {
        drop();
        if (peer) peer->stop();
        SidePanelTest::TearDown();
    }
    CMyChatPlane* openChat() {
        layer->menuMyChatCallback(nullptr);
        return dynamic_cast<CMyChatPlane*>(child(BaseGame::kChatTag));
    }
    // Null if the bubble does not exist. It is looked up afresh on each call, so it suits polling.
    CMyChatTip* ownBubble() const {
        return dynamic_cast<CMyChatTip*>(child(CGameScene::kFirstBubbleTag));
    }
    std::unique_ptr<peers::PeerProcess> peer;
};

TEST_F(SidePanelsOnlineTest, ATypedLineAndAFaceComeBackFromTheTable) {
    CMyChatPlane* chat = openChat();
    ASSERT_NE(chat, nullptr);
    chat->getEditBox()->setText("大家好");
    chat->sendChatMessage(nullptr);
    // Only the server's notice fills the bubble, so its appearance proves the round trip and not
    // merely the send.
    ASSERT_TRUE(peers::pumpUntil([&] { return ownBubble()->isVisible(); })) << "no echo";
    EXPECT_EQ(ownBubble()->getTextLabel()->getString(), "大家好");

    // A face, more than 3 s after the shown echo (the wall clock of this test is the host's).
    peers::pumpUntil([] { return false; }, 3.2);
    chat = openChat();
    ASSERT_NE(chat, nullptr);
    // Picks the menu item with tag 9. The face plays as a separate child at the own seat and
    // leaves the bubble's text alone.
    chat->onSelectFace(chat->getChildByTag(CMyChatPlane::kMenuTag)->getChildByTag(9));
    ASSERT_TRUE(peers::pumpUntil([&] { return child(CGameScene::kFirstFaceTag) != nullptr; }))
        << "the face never played at the own seat";
    EXPECT_EQ(ownBubble()->getTextLabel()->getString(), "大家好") << "a face fills no bubble";
}

TEST_F(SidePanelsOnlineTest, AFlowerThrownAtAPlayerFliesAndRaisesTheThrowersLevel) {
    const int target = app()->GetGamePlayerByUserID(9001) ? 9001 : 0;
    ASSERT_NE(target, 0) << "chair 1 is the server's first computer player";
    layer->QuibUseFlowerEgg(PROP_FLOWER, target);
    // The flower in flight is recognised by its first animation frame among the layer's direct
    // children.
    auto flying = [&] {
        for (engine::Node* node : layer->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(node);
            if (sprite && sprite->getDisplayFrameName() == "FlowerAni0.png") return true;
        }
        return false;
    };
    // Waits for the server's answer in real time; the flight itself is then advanced by scene time
    // in one step.
    ASSERT_TRUE(peers::pumpUntil(flying)) << "no flower in flight";
    engine::FrameDriver::advance(2);  // the flight and its animation
    EXPECT_TRUE(playedWith("quib_use_flower"));
    EXPECT_TRUE(playedWith("quib_popularity_level_up")) << "the thrower's level effect after it";
}

}  // namespace
