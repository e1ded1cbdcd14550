/*
 * Builds a fresh hall core and core for each test and lets the test play the server. SetUp ties
 * them together: the core reports to the hall core, which in turn calls the recording scene and
 * game delegate. A test acts on the hall, feeds server messages in through deliver() or answer(),
 * then compares the recorded lines, with dialogLine() and keyDialog() building the expected dialog
 * ones. The singletons are shared by the whole process, so they are purged both before and after
 * each test.
 */
#pragma once

// The hall core over a recording hall connection, with a recording hall scene, game delegate
// and forward services.

#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/ICore.h"
#include "common/session/SessionCore.h"
#include "common/session/SessionHall.h"
#include "common/text/StringUtils.h"
#include "common/text/TextFormat.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/UserDefault.h"
#include "tests/Classes/hall/core/CoreTestKit.h"
#include "tests/Classes/hall/core/HallSceneFakes.h"
#include "tests/peers/TestSettings.h"
#include "tests/platform/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace hallfakes {

// The line a dialog of a key's text leaves in the recording scene.
inline std::string dialogLine(const std::string& text, const std::string& positive = "-",
                              const std::string& negative = "-") {
    // Must stay in step with the format written by RecordingScene::showDialog: dialogLine("hi")
    // gives "showDialog(hi|-|-)", where "-" stands for no listener.
    return "showDialog(" + text + "|" + positive + "|" + negative + ")";
}
inline std::string keyDialog(const char* key, const std::string& positive = "-",
                             const std::string& negative = "-") {
    return dialogLine(StringUtils::getStringById(key), positive, negative);
}

// RecordingServices installs itself when constructed, so the forward services are in place before
// SetUp runs and stay until after TearDown.
class HallCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(peers::loadTestSettings());
        engine::FileUtils::reset();
        engine::FileUtils::shared().setWritablePath(writable.path());
        engine::UserDefault::reset();
        engine::Director::shared().reset();
        // Singletons left by an earlier test go first, so that the sharedHallCore() and
        // sharedCoreImpl() calls below start from new objects.
        CoreImpl::purgeCoreImpl();
        HallCore::purgeHallCore();
        hall = HallCore::sharedHallCore();
        hall->init(&game);
        core = CoreImpl::sharedCoreImpl();
        core->init(hall, &config);
        core->createHallClient();
        // The maker has a client to hand out only after createHallClient(). The pointer is
        // borrowed from maker.clients and does not follow a client made later.
        hallClient = maker.clients.back().get();
        SessionCore::install(ICore::sharedCore());
        SessionHall::install(hall);
        hall->setCurrentScene(&scene);
    }
    void TearDown() override {
        // The session slots are emptied before the objects they point to are purged.
        SessionCore::install(nullptr);
        SessionHall::install(nullptr);
        HallCore::purgeHallCore();
        CoreImpl::purgeCoreImpl();
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
        engine::UserDefault::reset();
        engine::FileUtils::reset();
    }

    void deliver(mc::MCClient* client, int type, int id, int session,
                 const std::string& payload = {}) {
        deliverTo(core, client, type, id, session, payload);
    }
    // Replies with type 2 under the client's lastSession(); to reply under another session, call
    // deliver() with that number.
    void answer(RecordingClient* client, int id, const std::string& payload = {}) {
        deliver(client, 2, id, client->lastSession(), payload);
    }
    // Areas of these ids, each with the rooms given as (room id, lay order, port, game port).
    struct RoomSpec {
        int id, layOrder, port, gamePort;
    };
    // For example {{5, {{51, 1, 100, 200}}}} gives the hall one area 5 holding room 51 with
    // nAreaID 5. An area with an empty room list is still added.
    void giveAreas(const std::vector<std::pair<int, std::vector<RoomSpec>>>& areas) {
        RefArray<IArea>* list = RefArray<IArea>::create();
        for (const auto& area : areas) {
            IArea* made = IArea::create(area.first);
            for (const RoomSpec& spec : area.second) {
                _tagROOM record{};
                record.nRoomID = spec.id;
                record.nAreaID = area.first;
                record.nLayOrder = spec.layOrder;
                record.nPort = spec.port;
                record.nGamePort = spec.gamePort;
                // Nine characters are copied without a terminator; the zeroed record supplies it.
                std::memcpy(record.szGameIP, "127.0.0.1", 9);
                made->addRoom(IRoom::create(record));
            }
            list->add(made);
        }
        hall->setAreas(list);
    }

    enginetest::TempFolder writable;
    ClientMaker maker;
    FakeStorage storage;
    FakeConfig config;
    RecordingScene scene;
    RecordingGameDelegate game;
    RecordingServices services;
    HallCore* hall = nullptr;
    CoreImpl* core = nullptr;
    RecordingClient* hallClient = nullptr;
};

}  // namespace hallfakes
