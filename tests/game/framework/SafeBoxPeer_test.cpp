// The safe box and relief money against the stand-in game server over loopback, with the fake
// safe-box plane playing its user; and the failures a scripted server answers.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "common/text/StringUtils.h"
#include "common/ui/InfoDialog.h"
#include "game/framework/GameConnect.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "tests/game/framework/MoneyTable.h"
#include "tests/peers/Frames.h"
#include "tests/peers/Peer.h"
#include "tests/peers/PeerProcess.h"
#include "tests/peers/TestSettings.h"
#include "tests/peers/game/PeerSafeBox.h"

namespace {

using moneytable::MoneyTable;

constexpr int kBox = 50000;
constexpr int kStartDeposit = 10000;  // the stand-in's deposit for every player

std::string gamePeerPath() {
    return std::string(QUIB_BINARY_DIR) + "/tests/peers/game_peer";
}

class SafeBoxPeerTest : public ::testing::Test {
protected:
    // The strings are loaded here because expected and shown dialog texts both come from them. The
    // scene must be running before a MoneyTable is built on it.
    void SetUp() override {
        ASSERT_TRUE(peers::loadTestSettings());
        engine::Director::shared().reset();
        scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
        StringUtils::sharedStringUtils()->loadString(StringUtils::kGameStrings);
    }
    void TearDown() override {
        engine::Director::shared().reset();
        StringUtils::purgeStringUtils();
    }
    // The caller has to hold the returned process for the whole test. The tests declare it before
    // the MoneyTable, so the table is destroyed first, while its server is still there.
    std::unique_ptr<peers::PeerProcess> startPeer(bool password) {
        std::vector<std::string> arguments = {"--seconds", "60", "--box", std::to_string(kBox)};
        if (password) arguments.push_back("--box-password");
        return peers::PeerProcess::start(gamePeerPath(), arguments);
    }
    // Opens the plane from the menu bar and waits for the box deposit in it.
    static void openPlane(MoneyTable& table) {
        // The helper returns void because the ASSERT macros need it. They leave only the function
        // they stand in.
        int shown = 0;
        table.table->menuMoneyBoxCallback(nullptr);
        ASSERT_NE(table.plane(), nullptr);
        // The amount shown and the idle table are awaited together, so the caller's next request
        // does not meet the look still pending.
        ASSERT_TRUE(peers::pumpUntil([&] {
            shown = table.plane()->boxDepositsShown;
            return shown > 0 && table.idle();
        }));
    }
    // The cast yields null both when no child has the tag and when that child is another kind of
    // node, and the result is then an empty text.
    static std::string dialogText(MoneyTable& table) {
        auto* box = dynamic_cast<InfoDialog*>(table.table->getChildByTag(BaseGame::kDialogTag));
        return box ? box->getTextLabel()->getString() : std::string();
    }

    engine::Scene* scene = nullptr;
};

// The amounts run on from step to step. Taking 3000 makes 13000 carried and 47000 in the box;
// saving 8000 makes 5000 and 55000; saving 6000 then fails and leaves the 5000 untouched.
TEST_F(SafeBoxPeerTest, TakeAndSaveWithoutAPassword) {
    auto peer = startPeer(false);
    ASSERT_NE(peer, nullptr);
    MoneyTable table(peer->portText(), scene);
    ASSERT_TRUE(peers::pumpUntil([&] { return table.table->entered; }));
    ASSERT_EQ(table.ownDeposit(), kStartDeposit);

    openPlane(table);
    EXPECT_EQ(table.plane()->boxDeposit, kBox);
    EXPECT_FALSE(table.plane()->needsPassword);
    table.plane()->take(3000);
    // A closed plane marks success, so a failed take would time out here instead of passing with a
    // wrong amount.
    ASSERT_TRUE(peers::pumpUntil([&] { return !table.plane() && table.idle(); }));
    EXPECT_EQ(table.ownDeposit(), kStartDeposit + 3000);
    EXPECT_EQ(table.table->plates, 1);

    openPlane(table);
    EXPECT_EQ(table.plane()->boxDeposit, kBox - 3000) << "the server moved it";
    table.plane()->save(8000);
    ASSERT_TRUE(peers::pumpUntil([&] { return !table.plane() && table.idle(); }));
    EXPECT_EQ(table.ownDeposit(), kStartDeposit + 3000 - 8000);
    // The count of plate updates rises by one for each transfer that succeeded.
    EXPECT_EQ(table.table->plates, 2);

    openPlane(table);
    EXPECT_EQ(table.plane()->boxDeposit, kBox - 3000 + 8000);
    table.plane()->save(6000);  // 5000 are carried
    ASSERT_TRUE(peers::pumpUntil([&] { return table.idle(); }));
    EXPECT_NE(table.plane(), nullptr) << "a failure keeps the plane";
    EXPECT_EQ(dialogText(table), StringUtils::getStringById("G_SAFEBOX_TRANSFER_NOTENOUGH"));
    EXPECT_EQ(table.ownDeposit(), 5000);
}

TEST_F(SafeBoxPeerTest, TakeWithAPasswordFetchesTheKeyFirst) {
    auto peer = startPeer(true);
    ASSERT_NE(peer, nullptr);
    MoneyTable table(peer->portText(), scene);
    ASSERT_TRUE(peers::pumpUntil([&] { return table.table->entered; }));
    openPlane(table);
    // The flag is read only after openPlane has waited for the look to end. Without a password on
    // the server, the take below would not test the longer path.
    ASSERT_TRUE(table.plane()->needsPassword);
    table.plane()->take(2000, "secret");
    ASSERT_TRUE(peers::pumpUntil([&] { return !table.plane() && table.idle(); }));
    EXPECT_EQ(table.ownDeposit(), kStartDeposit + 2000);
    EXPECT_EQ(table.table->plates, 1);
}

TEST_F(SafeBoxPeerTest, ReliefMoneyAddsItsAmount) {
    auto peer = startPeer(false);
    ASSERT_NE(peer, nullptr);
    MoneyTable table(peer->portText(), scene);
    ASSERT_TRUE(peers::pumpUntil([&] { return table.table->entered; }));
    ASSERT_TRUE(table.table->getGameConnect()->GC_GetWelfareConfig(1));
    ASSERT_TRUE(peers::pumpUntil([&] { return table.idle(); }));
    // The configuration reply must leave no dialog, so the text checked at the end can only come
    // from the grant.
    EXPECT_EQ(table.table->getChildByTag(BaseGame::kDialogTag), nullptr) << "nothing shown";
    ASSERT_TRUE(table.table->getGameConnect()->GC_ApplyWelfareEx(1, 0));
    ASSERT_TRUE(peers::pumpUntil([&] { return table.idle(); }));
    EXPECT_EQ(table.ownDeposit(), kStartDeposit + peers::PeerSafeBox::kRelief);
    EXPECT_EQ(table.table->plates, 1);
    // The amount is spelled out in this text, so a change of kRelief has to change it too.
    EXPECT_EQ(dialogText(table), "已赠送银子2000两到游戏中!");
}

// A server that fails every look into the box with the code and payload the test sets.
struct FailingLooks {
    // Shared between the test, which sets the next failure, and the server's callback, which reads
    // it. The mutex covers both fields, so an answer can't pair one case's code with another's
    // payload.
    struct Failure {
        std::mutex mutex;
        int code = 0;
        std::string payload;
    };
    FailingLooks() : failure(std::make_shared<Failure>()) {
        peers::Script script;
        // The callback captures this copy of the pointer and not the enclosing object, so the data
        // lives as long as the callback does.
        auto shared = failure;
        script.onMessage = [shared](peers::Conversation& conversation,
                                    const peers::PeerMessage& message) {
            // Other messages get no answer, which leaves the table's version check waiting until
            // the test clears it.
            if (message.requestId != GR_LOOK_SAFE_DEPOSIT) return;
            std::lock_guard<std::mutex> lock(shared->mutex);
            conversation.send(shared->code, message.session, &shared->payload, false, 2);
        };
        peer = std::make_unique<peers::Peer>(script);
    }
    void set(int code, const std::string& payload) {
        std::lock_guard<std::mutex> lock(failure->mutex);
        failure->code = code;
        failure->payload = payload;
    }
    std::shared_ptr<Failure> failure;
    std::unique_ptr<peers::Peer> peer;
};

TEST_F(SafeBoxPeerTest, AFailedLookShowsItsTextAndEndsTheWait) {
    FailingLooks server;
    ASSERT_TRUE(server.peer->start());
    MoneyTable table(server.peer->portText(), scene);
    // Connected, the table checks the version; this server answers only looks.
    ASSERT_TRUE(peers::pumpUntil([&] { return table.app->GetResponse()->isWaiting(); }));
    struct Case {
        int code;
        std::string payload;
        std::string shown;
    };
    const std::string failed = StringUtils::getStringById("G_SAFEBOX_OPERATE_FAILD");
    // Sent as its four raw bytes; the 12 returns in the expected text. The short payloads below
    // stop one byte before the 4 and the 16 their codes need, and so show the general text.
    int32_t bouts = 12;
    const Case cases[] = {
        {10100, {}, failed},  // the server's refusal of a waited request
        {60070, std::string(reinterpret_cast<const char*>(&bouts), 4),
         "至少玩满12局游戏才能从保险箱取银子。"},
        {60070, std::string(3, '\0'), failed},  // too short for its word
        {60095, std::string(15, '\0'), failed},
        {60005, {}, ""},  // nothing while looking
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Clears the unanswered version check before the first case. The old dialog goes too, or
        // the last case, which expects no text, would read the one before it.
        table.app->GetResponse()->wait(0, WAITING_NOTHING);
        table.table->removeChildByTag(BaseGame::kDialogTag);
        server.set(c.code, c.payload);
        // A failure keeps its plane, so the old one is removed to let the menu open a new one and
        // look again. The failure is set before that look goes out.
        table.table->removeChildByTag(BaseGame::kMoneyBoxTag);
        table.table->menuMoneyBoxCallback(nullptr);
        // Checked before pumping, so the wait that follows is known to be this look's and not an
        // idle table passing at once.
        ASSERT_EQ(table.app->GetResponse()->getResponse(), WAITING_LOOK_SAFE_DEPOSIT);
        ASSERT_TRUE(peers::pumpUntil([&] { return table.idle(); }));
        EXPECT_EQ(dialogText(table), c.shown);
        EXPECT_NE(table.plane(), nullptr) << "a failure keeps the plane";
    }
}

}  // namespace
