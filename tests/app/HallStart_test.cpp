// The game's real start-up against the stand-in hall and game servers over loopback: the hall
// scene walks the version check, the areas, rooms and levels, the logon, the game information
// and the room's entry; the game delegate hands over to the online table, which enters at the
// game server, and the table's quit comes back to the hall; the offline table and back; a
// second logon elsewhere while the table runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Classes/hall/delegate/CMyGameDelegate.h"
#include "common/text/StringUtils.h"
#include "common/ui/InfoDialog.h"
#include "common/ui/OnPositiveClickListener.h"
#include "game/offline/scene/SinglePlayerGame.h"
#include "platform/engine/Label.h"
#include "platform/render/Renderer.h"
#include "tests/Classes/hall/core/PeerTestKit.h"
#include "tests/app/HallWalk.h"
#include "tests/platform/engine/TempFolder.h"
#include "tests/platform/render/Screenshot.h"

namespace {

using engine::Director;
using hallwalk::WalkingHallScene;
using hallwalk::running;
using peers::pumpUntil;

class HallStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here ends SetUp and skips the test body, but TearDown still runs, so
        // it must cope with a walk that is only partly started.
        ASSERT_TRUE(walk.startPeers()) << walk.failure;
        render::Renderer::install();
        ASSERT_TRUE(walk.launch(writable.path())) << walk.failure;
        // Fetched only after the launch, which purges both singletons; pointers taken earlier
        // would dangle.
        core = CoreImpl::sharedCoreImpl();
        hallCore = walk.hallCore();
    }
    void TearDown() override {
        walk.land();
        // Checked after landing, because landing can itself record a failure when a hall
        // connection is never let go. The walk keeps only its first failure, so the message names
        // the earliest cause.
        EXPECT_EQ(walk.failure, "");
        engine::FileUtils::reset();
        // Null when the peers never got as far as starting the game server.
        if (walk.game) walk.game->stop();
    }
    void shoot(const char* name) {
        rendertest::writeScreen(*Director::shared().getRunningScene(),
                                std::string(QUIB_BINARY_DIR) + "/tests/app", name);
    }

    enginetest::TempFolder writable;
    hallwalk::Walk walk;
    CoreImpl* core = nullptr;
    HallCore* hallCore = nullptr;
};

TEST_F(HallStartTest, TheHallHandsOverToTheOnlineTableAndTakesTheUserBack) {
    // Waits until the event has been recorded, so the scene's lines about areas and rooms can be
    // read below.
    ASSERT_TRUE(walk.heard("rooms")) << walk.failure;
    WalkingHallScene* first = running<WalkingHallScene>();
    ASSERT_NE(first, nullptr) << "the loading scene runs first";
    EXPECT_EQ(hallCore->getCurrentScene(), first);
    const std::vector<std::string> lines = first->lines();
    // Fatal, since the next lines index up to 3.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "hall: connected, version checked");
    EXPECT_EQ(lines[1], "areas: 3");
    EXPECT_EQ(lines[2], "rooms: 6");
    EXPECT_EQ(lines[3], "  BieSan master") << "ordered by lay order";
    shoot("hall_start.png");

    ASSERT_TRUE(walk.logOn()) << walk.failure;
    CGameScene* table = walk.enterTable();
    ASSERT_NE(table, nullptr) << walk.failure;
    EXPECT_EQ(hallCore->getCurrentScene(), nullptr) << "no hall scene while the table runs";
    CMyGameDelegate* delegate = CMyGameDelegate::sharedGameDelegate();
    EXPECT_NE(delegate->onlineTable, nullptr);
    EXPECT_NE(delegate->currentTable, nullptr);
    shoot("hall_to_table.png");

    // Quits through the table's own menu item, the way a user would.
    table->menuQuitCallback(table->topMenuItem(BaseGame::kQuitItemTag));
    ASSERT_NE(walk.backInTheHall(), nullptr) << walk.failure;
    // The loading scene is not recorded in this list, so a single entry means one lobby was asked
    // for since the launch, with its login flag set.
    EXPECT_EQ(walk.scenes.opened, std::vector<bool>{true}) << "through startRoomScene";
    EXPECT_EQ(core->roomClient(), nullptr) << "the room connection is destroyed";
    EXPECT_EQ(delegate->onlineTable, nullptr);
    EXPECT_EQ(delegate->currentTable, nullptr);
}

TEST_F(HallStartTest, TheOfflineTableOpensFromTheHallAndComesBack) {
    ASSERT_TRUE(walk.heard("rooms")) << walk.failure;
    // No logon comes first: the offline table needs only a chosen room and the offline flag, both
    // set before the delegate is asked for its scene.
    hallCore->setCurrentRoomById(hallCore->getRooms()->at(0)->getRoomId());
    hallCore->setOfflineFlag(true);
    CMyGameDelegate* delegate = CMyGameDelegate::sharedGameDelegate();
    engine::Scene* offline = delegate->getOfflineScene();
    ASSERT_NE(offline, nullptr);
    Director::shared().replaceScene(offline);
    SinglePlayerGame* table = nullptr;
    // The condition stores the table as well as testing for it, so the pointer is set once the
    // wait succeeds.
    ASSERT_TRUE(pumpUntil([&] { return (table = running<SinglePlayerGame>()) != nullptr; }));
    EXPECT_EQ(delegate->onlineTable, nullptr) << "the offline table is no online table";
    ASSERT_NE(delegate->currentTable, nullptr) << "but it pauses with the application";

    // With no online table the notice must be ignored, so no dialog may appear over the offline
    // game.
    delegate->onNotifyKickedOffAgainLogin();  // nothing to act on
    EXPECT_EQ(table->getChildByTag(BaseGame::kDialogTag), nullptr);
    table->menuExitButtonCallback(nullptr);  // the exit dialog's OK
    ASSERT_NE(walk.backInTheHall(), nullptr) << walk.failure;
    EXPECT_EQ(delegate->currentTable, nullptr);
}

TEST_F(HallStartTest, ASecondLogonWhileTheTableRunsLeadsToTheLoginScreen) {
    ASSERT_TRUE(walk.logOn()) << walk.failure;
    CGameScene* table = walk.enterTable();
    ASSERT_NE(table, nullptr) << walk.failure;

    // The second client has its own listener, which keeps its events apart from those of the walk.
    hallfakes::IdListener other;
    mc::MCClient* second = mc::MCClientFactory::createClient(
        "127.0.0.1", std::to_string(walk.hall->hallPort()).c_str(), &other);
    // The request may only go out once the connection is up.
    ASSERT_TRUE(pumpUntil([&] { return other.has(mc::kEventConnected); }));
    // A logon record of 288 zero bytes with the name at offset 40 and the password at 72. They
    // match those the walk logged on with, so the server sees the same user twice. The untouched
    // zeros after each text end it: "alice" fills bytes 40 to 44 and byte 45 stays zero.
    std::string logon(288, '\0');
    std::memcpy(&logon[40], "alice", 5);
    std::memcpy(&logon[72], "secret1", 7);
    second->sendRequest(30100, &logon[0], 288, true);
    InfoDialog* dialog = nullptr;
    // The notice travels through the server to the first connection, so the dialog appears some
    // time after the request and has to be waited for.
    ASSERT_TRUE(pumpUntil([&] {
        dialog = dynamic_cast<InfoDialog*>(table->getChildByTag(BaseGame::kDialogTag));
        return dialog != nullptr;
    })) << "no dialog on the table";
    EXPECT_EQ(dialog->getTextLabel()->getString(), StringUtils::getStringById("G_LOGON_AGAIN"));
    // The client was given a pointer to the local listener, so it has to be gone before this test
    // returns.
    hallfakes::destroyAndWait(second);

    // Answering the dialog is what leaves the table; until then it stays on screen.
    dialog->getPositiveListener()->onPositiveClick();
    ASSERT_NE(walk.backInTheHall(), nullptr) << walk.failure;
    EXPECT_EQ(walk.scenes.opened, std::vector<bool>{true}) << "the lobby in its login mode";
    // The user was logged on before the table opened, so the cleared flag shows that the hall
    // dropped the session.
    EXPECT_FALSE(hallCore->hasFlag(HallCore::kLoggedOn));
}

}  // namespace
