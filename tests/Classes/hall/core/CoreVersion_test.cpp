// The version state: what the hall's version check, the game's hand-over and the room's
// notices make of it, and the update it offers.
#include "tests/Classes/hall/core/CoreTestKit.h"

#include <algorithm>
#include <vector>

namespace {

using hallfakes::Bytes;
using Lines = std::vector<std::string>;

class VersionTest : public hallfakes::CoreTest {
protected:
    // The connected event makes the core send its version check, which the record then answers.
    // The record reads 4, 1, 9 and the state at offset 12; the first three form the version 4_1_9.
    void check(int state) {
        event(hall, mc::kEventConnected);
        delegate.calls.clear();
        answer(hall, 10,
               Bytes(kVersionRecordSize).word(0, 4).word(4, 1).word(8, 9).word(12, state));
    }
};

// States 1 and 2 demand an update, 3 and 4 a wait, and 5 offers an update only if the delegate
// finds the build old and has the reminder on.
TEST_F(VersionTest, EachStateOfTheHallsCheckGivesItsStatus) {
    struct Case {
        int state;
        bool buildOld, reminder;
        int status;
        bool needUpdate, wait;
        int updateKind;
    };
    // clang-format off
    const Case cases[] = {
        {0, false, true, 0, false, false, 0},
        {1, false, true, 1, true, false, 1},
        {2, false, true, 1, true, false, 1},
        {3, false, true, 3, false, true, 0},
        {4, false, true, 3, false, true, 0},
        {5, true, true, 2, true, false, 1},
        {5, true, false, 0, false, false, 0},  // the reminder is off
        {5, false, true, 0, false, false, 0},
    };
    // clang-format on
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.state) + " " + std::to_string(test.buildOld) +
                     std::to_string(test.reminder));
        // The version state lives in the core, so each row starts a fresh one by hand. Setting the
        // delegate comes next, because the check asks it about the build.
        SetUp();
        delegate.buildOld = test.buildOld;
        delegate.reminder = test.reminder;
        check(test.state);
        Lines outcomes = delegate.outcomes();
        // The question to the delegate is covered by the next test; its line is taken out so that
        // one expectation fits all rows.
        outcomes.erase(std::remove_if(outcomes.begin(), outcomes.end(),
                                      [](const std::string& line) {
                                          return line.rfind("onWhetherNeedUpdate", 0) == 0;
                                      }),
                       outcomes.end());
        EXPECT_EQ(outcomes, (Lines{"setHallUpdateStatus(" + std::to_string(test.status) + ")",
                                   "onCheckVersionSucceed"}));
        EXPECT_EQ(hall->last().requestId, 30010) << "the hall-server list follows";
        EXPECT_EQ(core->needUpdateVersion(), test.needUpdate);
        EXPECT_EQ(core->needWaitVersion(), test.wait);
        EXPECT_EQ(core->updateKind(), test.updateKind);
        TearDown();
    }
}

TEST_F(VersionTest, TheBuildIsCheckedByTheHallsName) {
    delegate.buildOld = true;
    check(5);
    // The 9 is the third word of the hall's record; the game's hand-over below asks with its own
    // name and the build 3.
    EXPECT_EQ(delegate.outcomes().at(0), "onWhetherNeedUpdate(hall_AND,9)");
}

TEST_F(VersionTest, TheGamesHandOverSetsTheUpdateKind) {
    _tagINTERNAL_VERSION version{1, 2, 3, 2};
    core->updateAppVersion(&version);
    EXPECT_EQ(core->updateKind(), 2);
    EXPECT_TRUE(core->needUpdateVersion());
    // A fresh core, so that the kind 2 checked at the end cannot come from the first hand-over. It
    // gets no hall client: the hand-over works without a connection.
    CoreImpl::purgeCoreImpl();
    core = CoreImpl::sharedCoreImpl();
    core->init(&delegate, &config);
    delegate.buildOld = true;
    version.nVersionState = 5;
    core->updateAppVersion(&version);
    EXPECT_EQ(delegate.calls.back(), "onWhetherNeedUpdate(quib,3)");
    EXPECT_EQ(core->updateKind(), 2);
}

// Regression: the update offered "0_0_0" when the game-version block was never filled.
TEST_F(VersionTest, TheUpdateOffersTheVersionOfTheRecordThatAskedForIt) {
    storage.download = {"dl.example", 8080, 0};
    check(1);
    core->getUpdateServer();
    delegate.calls.clear();
    // The reply carries no servers; host and port come from what the storage holds.
    answer(hall, 10, Bytes(20));
    EXPECT_EQ(delegate.last(), "updateApk(http://dl.example:8080/apkdl/,4_1_9,1,0,)");

    // The room's notice asks for the game version; the block it fills is offered.
    connectHall();
    auto* room = openRoom();
    delegate.calls.clear();
    deliver(room, 1, 60077, 0);
    EXPECT_EQ(room->last().requestId, 30523);
    // In the room's reply the three version words start at 4, not at 0 as in the hall's record,
    // which gives 7_8_99. Receiving it makes the core ask the hall for the download servers.
    answer(room, 10, Bytes(48).word(4, 7).word(8, 8).word(12, 99));
    EXPECT_EQ(hall->last().requestId, 30010);
    storage.download.port = 0;
    delegate.calls.clear();
    answer(hall, 10, Bytes(20));
    EXPECT_EQ(delegate.last(), "updateApk(http://dl.example/apkdl/,7_8_99,1,1,)");

    // The loading scene's result wins.
    delegate.needUpdate = true;
    core->getUpdateServer();
    answer(hall, 10, Bytes(20));
    EXPECT_EQ(delegate.last(), "updateApk(http://dl.example/apkdl/,4_1_7,2,1,notes)");
}

TEST_F(VersionTest, NoVersionOrNoDownloadServerOffersNothing) {
    // 60044 before any version record: nothing to offer.
    event(hall, mc::kEventConnected);
    // A download server is known, so only the lack of a version keeps the offer away.
    storage.download = {"dl.example", 1, 0};
    deliver(hall, 2, 60044, hall->lastSession());
    EXPECT_EQ(hall->last().requestId, 30010);
    delegate.calls.clear();
    answer(hall, 10, Bytes(20));
    EXPECT_EQ(delegate.outcomes(), Lines{});

    // Now the reverse: state 2 asks for an update and gives a version, but the storage has no
    // server.
    check(2);
    storage.download = {};
    core->getUpdateServer();
    delegate.calls.clear();
    answer(hall, 10, Bytes(20));
    EXPECT_EQ(delegate.outcomes(), Lines{}) << "no \"http:///apkdl/\"";
}

TEST_F(VersionTest, GoingToTheUpdateWaitsForThePendingRequest) {
    check(0);
    core->getAreas();
    hall->sent.clear();
    core->gotoUpdate();
    EXPECT_TRUE(hall->sent.empty());
    // A bare header ends the wait of getAreas; gotoUpdate is then called again, and this call
    // sends.
    answer(hall, 10, Bytes(16));
    core->gotoUpdate();
    EXPECT_EQ(hall->last().requestId, 30010);
}

}  // namespace
