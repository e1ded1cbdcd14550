// A climbing-game table layer against the stand-in game server over loopback: connecting, the
// version check, entering, the pulse, leaving back to the lobby, and the server going away.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Classes/network/MCClientImpl.h"
#include "common/text/StringUtils.h"
#include "common/ui/OnPositiveClickListener.h"
#include "game/framework/SKGameNotify.h"
#include "platform/engine/FrameDriver.h"
#include "tests/game/framework/TableLayerTest.h"
#include "tests/peers/Frames.h"
#include "tests/peers/PeerProcess.h"
#include "tests/peers/TestSettings.h"

namespace {

using tablelayertest::TableLayerTest;

class TableNotify : public CSKGameNotify {
public:
    CGameWinApp* GetGameWinApp() override { return CMyGameWinApp::sharedGpGameWinApp(); }
};

// The table's request object, keeping the ids it sent.
class SeenRequest : public CMyRequest {
public:
    using CMyRequest::CMyRequest;
    // The id is noted before the base class handles the request, so count() also includes a
    // request whose sending fails.
    int ProcessRequest(const char* text, int requestId, int length, char* body,
                       bool wait) override {
        sent.push_back(requestId);
        return CMyRequest::ProcessRequest(text, requestId, length, body, wait);
    }
    int count(int requestId) const {
        int n = 0;
        for (int id : sent) n += id == requestId;
        return n;
    }
    std::vector<int> sent;
};

class TableLayerPeerTest : public TableLayerTest {
protected:
    void SetUp() override {
        TableLayerTest::SetUp();
        ASSERT_TRUE(peers::loadTestSettings());
        peer = peers::PeerProcess::start(std::string(QUIB_BINARY_DIR) + "/tests/peers/game_peer",
                                         {"--seconds", "60", "--seat-timeout", "0.05"});
        ASSERT_NE(peer, nullptr) << "game_peer did not start";
        // Drops the five players that the base SetUp() seated through seatAt(), so the list that
        // fillGamePlayer() builds does not start from them.
        GameData::sharedGameData()->clearGamePlayer();
        GameData::sharedGameData()->fillGamePlayer();
        mc::MCClient* connection =
            mc::MCClientFactory::createClient("127.0.0.1", peer->portText().c_str(), &notify);
        impl = static_cast<MCClientImpl*>(connection);
        impl->retain();  // to see the worker let go of it
        seen = new SeenRequest(connection);
        // This destroys the base fixture's own request, which the table still points to until
        // setGameConnect() on the next line. Nothing may use the table's connection in between.
        request.reset(seen);
        table->setGameConnect(seen);
        seen->setTableLayer(table);
        notify.setTableLayer(table);
    }
    // The request goes first and takes the connection with it, then the table's pointer to it is
    // cleared. The wait lasts until the reference retained in SetUp() is the only one left, and
    // releasing it ends the client. The checks on impl and peer matter because TearDown() also
    // runs when an assertion in SetUp() stopped it early.
    void TearDown() override {
        request.reset();  // destroys the connection
        table->setGameConnect(nullptr);
        if (impl) {
            peers::pumpUntil([this] { return impl->referenceCount() == 1; });
            impl->release();
        }
        if (peer) peer->stop();
        TableLayerTest::TearDown();
    }
    // Plate 4 belongs to the last of the five chairs, so its refresh is taken as the sign that
    // entering is through.
    bool entered() const { return table->called("plate 4"); }

    std::unique_ptr<peers::PeerProcess> peer;
    TableNotify notify;
    MCClientImpl* impl = nullptr;
    SeenRequest* seen = nullptr;  // owned by the fixture's request
};

TEST_F(TableLayerPeerTest, EnteringRefreshesThePlatesShowsTheStartAndArmsTheKickOff) {
    ASSERT_TRUE(peers::pumpUntil([this] { return entered(); }));
    EXPECT_EQ(seen->count(GR_CHECK_VERSION), 1);
    EXPECT_EQ(seen->count(GR_ENTER_GAME), 1);
    for (int chair = 0; chair < 5; ++chair)
        EXPECT_TRUE(table->called("plate " + std::to_string(chair)));
    EXPECT_TRUE(shown(SkGame::kStartLayerTag));
    EXPECT_TRUE(table->isScheduled(&SkGame::kickoff));
    EXPECT_EQ(app->GetResponse()->getResponse(), WAITING_NOTHING);

    // The two steps bracket the pulse: none after 59.9 seconds, exactly one by 60.1.
    engine::FrameDriver::advance(59.9);
    EXPECT_EQ(seen->count(GR_GAME_PULSE), 0);
    engine::FrameDriver::advance(0.2);
    EXPECT_EQ(seen->count(GR_GAME_PULSE), 1);

    // The leave request has to be out when the callback returns, while the room scene is waited
    // for by pumping the connection.
    table->menuQuitCallback(nullptr);
    EXPECT_EQ(seen->count(GR_LEAVE_GAME_EX), 1);
    ASSERT_TRUE(peers::pumpUntil([this] { return gameHall.roomScenes == 1; }));
    EXPECT_FALSE(shown(BaseGame::kSlowSpinnerTag));
}

TEST_F(TableLayerPeerTest, TheServerGoingAwayShowsItsDialog) {
    ASSERT_TRUE(peers::pumpUntil([this] { return entered(); }));
    // TearDown() stops the peer again, so stop() has to bear a second call.
    peer->stop();
    ASSERT_TRUE(peers::pumpUntil([this] { return dialog() != nullptr; }));
    EXPECT_EQ(dialogText(), text("G_DISCONNECTION"));
    // The listener is called directly, without a touch. Confirming leads to the login scene,
    // unlike leaving by the menu, which leads to the room.
    dialog()->getPositiveListener()->onPositiveClick();
    EXPECT_EQ(gameHall.loginScenes, 1);
}

}  // namespace
