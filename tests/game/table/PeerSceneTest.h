#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/table/SceneTest.h"
#include "tests/peers/Frames.h"
#include "tests/peers/PeerProcess.h"
#include "tests/peers/TestSettings.h"

namespace scenetest {

// An online table scene against the stand-in game server, a process of its own started with
// the given arguments; the scene connects to it as it is built.
class PeerSceneTest : public SceneTest {
protected:
    void TearDown() override {
        drop();
        if (peer) peer->stop();
        SceneTest::TearDown();
    }
    void openTable(const std::vector<std::string>& arguments) {
        ASSERT_TRUE(peers::loadTestSettings());
        peer = peers::PeerProcess::start(std::string(QUIB_BINARY_DIR) + "/tests/peers/game_peer",
                                         arguments);
        ASSERT_NE(peer, nullptr) << "game_peer did not start";
        table->hall.gamePort = peer->portText();
        GameData::sharedGameData()->fillGamePlayer();
        ASSERT_NE(adopt(CGameScene::create()), nullptr);
    }
    // A room of the variant ("biesan" or "bieliu") against a server of the same variant
    // started with the arguments after "--variant"; returns when the table is entered.
    void openVariantTable(const char* variant, std::vector<std::string> arguments) {
        constexpr int kBieLiuRoom = 0x10;  // the room option of the BieLiu rules
        table->hall.room.options = std::string(variant) == "bieliu" ? kBieLiuRoom : 0;
        arguments.insert(arguments.begin(), {"--variant", variant});
        openTable(arguments);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(peers::pumpUntil([&] { return panel(10045) && panel(10045)->isVisible(); }))
            << "the table never entered";
    }
    // How many lines the server printed with the word.
    int linesWith(const std::string& word) const {
        const std::vector<std::string> lines = peer->lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(word) != std::string::npos;
        }));
    }
    std::unique_ptr<peers::PeerProcess> peer;
};

}  // namespace scenetest
