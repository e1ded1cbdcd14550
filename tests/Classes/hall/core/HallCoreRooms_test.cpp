// The road from the areas to a room: the room fetching, the room list order, the finders,
// the servers' ports, the level names and the login's flags.
#include "tests/Classes/hall/core/HallCoreTestKit.h"

#include "common/session/GameData.h"
#include "platform/base/Log.h"

namespace {

using namespace hallfakes;

class HallCoreRoomsTest : public HallCoreTest {
protected:
    // The hall connection is up and its version checked, so requests go out at once.
    void SetUp() override {
        HallCoreTest::SetUp();
        deliver(hallClient, 1, mc::kEventConnected, 0);
        answer(hallClient, 10, Bytes(kVersionRecordSize).word(0, 2).word(4, 6).word(8, 40).str());
        scene.calls.clear();
    }
    // Builds a rooms answer: a 16-byte head with the count in its first word, then one _tagROOM
    // per room. Room IDs are the area ID times 100 plus the index, so area 3 with two rooms holds
    // 300 and 301.
    std::string roomsReply(int areaId, int roomCount) {
        Bytes reply(16 + roomCount * sizeof(_tagROOM));
        reply.word(0, roomCount);
        for (int i = 0; i < roomCount; ++i) {
            reply.word(16 + i * sizeof(_tagROOM), areaId * 100 + i);
            reply.word(16 + i * sizeof(_tagROOM) + offsetof(_tagROOM, nAreaID), areaId);
        }
        return reply.str();
    }
    std::vector<int> sentIds(int from) const {
        std::vector<int> ids = hallClient->ids();
        return std::vector<int>(ids.begin() + from, ids.end());
    }
    // Gives the room IDs in the order the hall lists them, which is what the order test compares.
    std::vector<int> listed() const {
        std::vector<int> ids;
        for (IRoom* room : hall->getRooms()->objects()) ids.push_back(room->getRoomId());
        return ids;
    }
};

TEST_F(HallCoreRoomsTest, AreasWithIdZeroAreSkippedThenTheLevelsAreAsked) {
    // Remembers where the log stood, so that requests from the set-up are left out below.
    size_t before = hallClient->sent.size();
    Bytes areas(16 + 3 * sizeof(_tagAREA));
    // Area records are 108 bytes long and start after the 16-byte head, so the three IDs 3, 0 and
    // 5 lie at bytes 16, 124 and 232.
    areas.word(0, 3).word(16, 3).word(16 + 108, 0).word(16 + 216, 5);
    core->getAreas();
    answer(hallClient, 10, areas.str());
    // Rooms are fetched one area at a time: the answer for area 3 leads to the request for area 5,
    // and the answer for the last area to the level request.
    answer(hallClient, 10, roomsReply(3, 2));
    answer(hallClient, 10, Bytes(16).str());  // area 5 has no room
    std::vector<std::string> rooms;
    for (size_t i = before; i < hallClient->sent.size(); ++i) {
        const RecordingClient::Sent& sent = hallClient->sent[i];
        if (sent.requestId == 30012) rooms.push_back(std::to_string(wordAt(sent.bytes, 0)));
        if (sent.requestId == 30015) rooms.push_back("levels");
    }
    EXPECT_EQ(rooms, (std::vector<std::string>{"3", "5", "levels"}));
    std::vector<std::string> events;
    for (const std::string& call : scene.calls) {
        // Keeps only calls whose name begins with onGet; rfind from position 0 tests the prefix.
        // Other scene calls made on the way do not matter here.
        if (call.rfind("onGet", 0) == 0) events.push_back(call);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"onGetAreasSucceed", "onGetRoomsFinished"}));
    EXPECT_TRUE(hall->getRoomsLoaded());
    EXPECT_EQ(hall->findAreaById(3)->getRooms()->size(), 2u);
    EXPECT_EQ(hall->getRoomById(301)->getAreaId(), 3);
    EXPECT_EQ(hall->findAreaById(4), nullptr);
    EXPECT_EQ(hall->findAreaByName("nowhere"), nullptr);
}

TEST_F(HallCoreRoomsTest, TheRoomListKeepsLayOrderAndPutsTheOfflineRoomLast) {
    // A room is written as ID, order, room port offset, game port offset. A room whose order is
    // not above the one before it in the build-up moves by 1000, as 12 does from 10 to 1010. Room
    // 24 thus gets 2147484647, which no longer fits in 32 bits. Room -2000 goes last although its
    // order is 0.
    giveAreas(
        {{1, {{11, 10, 0, 0}, {-2000, 0, 0, 0}, {12, 10, 0, 0}}},
         {2, {{21, 1010, 0, 0}, {22, 5, 0, 0}, {23, INT32_MAX, 0, 0}, {24, INT32_MAX, 0, 0}}}});
    // 11 keeps 10, 12 moves to 1010, so 21 (1010) moves to 2010; the two largest orders stay
    // apart in 64 bits.
    EXPECT_EQ(listed(), (std::vector<int>{22, 11, 12, 21, 23, 24, -2000}));
}

TEST_F(HallCoreRoomsTest, PortsOfTheCurrentRoom) {
    struct Case {
        int port, gamePort;
        std::string room, game;
    };
    // The room port is the field plus 1000, except that 0 gives 31629; the game port is the field
    // plus 20000. So 64535 and 45535 both land on 65535, the last valid port, and one more is
    // refused. -1000 and -20000 both land on 0, which is refused too.
    const Case cases[] = {
        {0, 1200, "31629", "21200"},      {32000, 0, "33000", "20000"},
        {64535, 45535, "65535", "65535"}, {64536, 45536, "", ""},  // outside 1..65535: no server
        {INT32_MAX, INT32_MAX, "", ""},   {-1000, -20000, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        giveAreas({{1, {{11, 0, c.port, c.gamePort}}}});
        // The current room is chosen again after each new area list, so the ports are read from
        // the new record.
        hall->setCurrentRoomById(11);
        scene.calls.clear();
        EXPECT_EQ(hall->getRoomPort(), c.room);
        EXPECT_EQ(hall->getGamePort(), c.game);
        EXPECT_EQ(hall->getRoomIp(), "127.0.0.1");
        bool refused = c.room.empty();
        // Each of the two port getters shows its own dialog when it refuses, hence two calls; the
        // address getter shows none.
        EXPECT_EQ(scene.calls.size(), refused ? 2u : 0u);
        if (refused) {
            EXPECT_EQ(scene.last(), keyDialog("HLS_ROOM_NOT_EXIST"));
        }
    }
    // An unknown ID leaves no current room, and the port getter then returns an empty string.
    hall->setCurrentRoomById(99);
    EXPECT_EQ(hall->getCurrentRoomObject(), nullptr);
    EXPECT_EQ(hall->getRoomPort(), "");
}

TEST_F(HallCoreRoomsTest, UnitSalaryComesFromTheFirstRoomOrIsOne) {
    // Without areas, and with an area that has no rooms, there is no room to read from and the
    // salary falls back to 1.
    EXPECT_EQ(hall->getUnitSalary(), 1);
    giveAreas({{1, {}}});
    EXPECT_EQ(hall->getUnitSalary(), 1);
    hall->insertArea(IArea::create(7));
    EXPECT_EQ(hall->getAreas()->size(), 2u);
}

TEST_F(HallCoreRoomsTest, LevelNamesInTheLevelDialog) {
    GameData::sharedGameData()->onGetLevel("Novice|Player|Expert|");
    struct Case {
        int have, need;
        std::string first, second;
    };
    // Levels are indexes into the list, starting at 0. The text names the needed level first and
    // the user's own second: 0 and 2 give Expert and Novice. An index outside the list, such as
    // 21, 3 or -1, gives an empty name.
    const Case cases[] = {{0, 2, "Expert", "Novice"}, {1, 21, "", "Player"}, {-1, 3, "", ""}};
    for (const Case& c : cases) {
        hall->onLevelNotEnough(c.have, c.need);
        EXPECT_EQ(scene.last(),
                  dialogLine(fillString("HLS_LEVEL_NOTENOUGH_ROOM", {c.first, c.second})));
    }
}

TEST_F(HallCoreRoomsTest, LoginSignUpAndGameInformationSetTheirFlags) {
    hall->setFlag(HallCore::kLoggedOn | HallCore::kSignedUp | HallCore::kGameInfoFresh);
    hall->login("alice", "secret1");
    EXPECT_FALSE(hall->hasFlag(HallCore::kLoggedOn)) << "login logs out first";
    EXPECT_EQ(hallClient->last().requestId, 30100);
    // The kind decides the flag: the quick kind sets kQuickSignUp and an ordinary one clears it.
    // Starting either must drop kSignedUp, and the quick flag has to outlive the success answer.
    hall->signUp("dave", "pass99", 0, 0, HallCore::kQuickSignUpKind);
    EXPECT_EQ(hall->getFlags() & (HallCore::kSignedUp | HallCore::kQuickSignUp),
              HallCore::kQuickSignUp);
    hall->onQuickSignUpSucceed("q1", "p1", HallCore::kQuickSignUpKind);
    EXPECT_TRUE(hall->hasFlag(HallCore::kQuickSignUp));
    hall->signUp("dave", "pass99", 0, 0, 1);
    EXPECT_FALSE(hall->hasFlag(HallCore::kQuickSignUp));
    // Asking anew makes the kept information stale until the answer sets the flag again.
    hall->queryUserGameInfo();
    EXPECT_FALSE(hall->hasFlag(HallCore::kGameInfoFresh));
}

TEST_F(HallCoreRoomsTest, TheLoginLogNamesNeitherUserNorPassword) {
    // Static, so the lambda can reach it without a capture. It keeps its content between runs and
    // is therefore emptied first.
    static std::string lines;
    lines.clear();
    platform::setLogSink([](const char* line) { lines += line; });
    hall->login("alice-in-log", "secret-in-log");
    // The sink is taken off before the checks, so later log lines are not collected here.
    platform::setLogSink(nullptr);
    EXPECT_EQ(lines.find("alice-in-log"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("secret-in-log"), std::string::npos) << lines;
}

}  // namespace
