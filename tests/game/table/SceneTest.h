#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/network/MCClientImpl.h"
#include "common/text/StringUtils.h"
#include "game/framework/MyRequest.h"
#include "game/rules/CardFunctions.h"
#include "game/table/CGameScene.h"
#include "game/table/CMyPlayerPlane.h"
#include "game/table/InfoPlane.h"
#include "game/table/TableRegistry.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/FrameSizes.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "tests/game/framework/FrameworkFakes.h"
#include "tests/peers/Frames.h"
#include "tests/platform/engine/EngineTest.h"

namespace scenetest {

// The game delegate's two table pointers, as the hall core's delegate keeps them.
struct FakeRegistry : TableRegistry {
    FakeRegistry() { TableRegistry::install(this); }
    ~FakeRegistry() { TableRegistry::install(nullptr); }
    void setOnlineTable(CGameScene* scene) override { online = scene; }
    void setCurrentTable(BaseGame* layer) override { current = layer; }
    CGameScene* online = nullptr;
    BaseGame* current = nullptr;
};

// The inner game messages (inside 229510) a recording client was asked to send.
inline std::vector<int> innerMessages(const frameworkfakes::RecordingClient& client) {
    std::vector<int> ids;
    for (const auto& sent : client.sent) {
        if (sent.id != 229510 || sent.body.size() < 12) continue;
        int32_t inner = 0;
        std::memcpy(&inner, sent.body.data() + 8, 4);
        ids.push_back(inner);
    }
    return ids;
}

inline int sentCount(const frameworkfakes::RecordingClient& client, int id) {
    int n = 0;
    for (const auto& sent : client.sent) n += sent.id == id;
    return n;
}

// A running engine, the session of user 501 at chair 0 of table 7 (five players seated), the
// hall fakes, and an online table scene whose requests go to a recording client. Its own
// connection points at a closed loopback port and is closed at once. The fixture holds that
// connection until the network worker has let go of it after the scene is gone, so that no
// director reset stops the pump that frees it.
class SceneTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SK_InstallCardFunctions(SK_DefaultCardFunctions());
        engine::SpriteFrameCache::shared().reset();
        engine::NotificationCenter::reset();
        StringUtils::sharedStringUtils()->loadString(StringUtils::kGameStrings);
        table = std::make_unique<frameworkfakes::TableFixtureBase>();
        table->hall.gameIp = "127.0.0.1";
        table->hall.gamePort = "1";
    }
    void TearDown() override {
        drop();
        table.reset();
        engine::NotificationCenter::reset();
        engine::SpriteFrameCache::shared().reset();
        engine::TextureCache::shared().reset();
        engine::FrameSizes::shared().reset();
        EngineTest::TearDown();
    }
    template <class Scene = CGameScene>
    Scene* build(int ownChair = 0) {
        drop();
        table->hall.chairNo = ownChair;
        auto* made = makeScene<Scene>();
        if (!adopt(made)) return nullptr;
        // The scene's own connection would fail against the closed port, and its error, come
        // back within the test once the network worker is warm, would open the lost-connection
        // dialog over whatever the test touches.
        layer->disconnect();
        request = std::make_unique<CMyRequest>(&client);
        request->setTableLayer(layer);
        layer->setGameConnect(request.get());
        return made;
    }
    template <class Scene>
    static Scene* makeScene() {
        if constexpr (std::is_same_v<Scene, CGameScene>) {
            return CGameScene::create();
        } else {
            return Scene::create();
        }
    }
    // Puts a new scene on the running one as the layer under test and holds its connection.
    CGameScene* adopt(CGameScene* made) {
        layer = made;
        if (!made) return nullptr;
        scene->addChild(made);
        CGameConnect* connect = made->getGameConnect();
        connection_ = connect ? static_cast<MCClientImpl*>(connect->getClient()) : nullptr;
        if (connection_) connection_->retain();
        return made;
    }
    // The scene goes, then its connection once the worker has let go of it.
    void drop() {
        if (layer) layer->removeFromParent();
        layer = nullptr;
        frames(1);
        if (!connection_) return;
        EXPECT_TRUE(peers::pumpUntil([this] { return connection_->referenceCount() == 1; }))
            << "the network worker kept the scene's connection";
        connection_->release();
        connection_ = nullptr;
    }
    // Runs the virtual clock past the smoke bursts of the seats that just changed, so that a
    // picture shows the table as a player sees it once it has settled.
    static void letSeatsSettle() { engine::FrameDriver::advance(1); }
    CMyGameWinApp* app() const { return CMyGameWinApp::sharedGpGameWinApp(); }
    // The five players 501 (chair 0) to 505 (chair 4), in the session.
    void seatFive() { table->seatFive(); }
    // The enter information's status word of the chair.
    void setStatus(int chair, int status) {
        auto* enter = reinterpret_cast<char*>(app()->GetEnterInfo());
        std::memcpy(enter + CGameScene::kEnterStatusAt + 4 * chair, &status, 4);
    }
    void setEnterWord(int offset, int value) {
        std::memcpy(reinterpret_cast<char*>(app()->GetEnterInfo()) + offset, &value, 4);
    }
    CMyPlayerPlane* panel(int seatTag) const {
        return dynamic_cast<CMyPlayerPlane*>(layer->getChildByTag(seatTag));
    }
    engine::Node* child(int tag) const { return layer->getChildByTag(tag); }

    FakeRegistry registry;
    std::unique_ptr<frameworkfakes::TableFixtureBase> table;
    frameworkfakes::RecordingClient client;
    std::unique_ptr<CMyRequest> request;
    CGameScene* layer = nullptr;

private:
    MCClientImpl* connection_ = nullptr;
};

}  // namespace scenetest
