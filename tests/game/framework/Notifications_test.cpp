// The receivers over a fake layer and a recording connection: scripted conversations of
// connection events, replies and notices, the version relations, and the faults of short
// records, chairs and counts beyond the table, stray replies and the safe box's refusal.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/text/StringUtils.h"
#include "game/framework/SKGameNotify.h"
#include "tests/game/framework/FrameworkFakes.h"

namespace {

using frameworkfakes::FakeLayer;
using frameworkfakes::RecordingClient;
using frameworkfakes::TableFixtureBase;

// Supplies the shared app; everything else is the receiver under test.
struct TableNotify : CSKGameNotify {
    using CSKGameNotify::CSKGameNotify;
    CGameWinApp* GetGameWinApp() override { return CMyGameWinApp::sharedGpGameWinApp(); }
};

// Runs messages through the real receiver and request object between two recorders. What the
// receiver tells the table lands in layer.calls, what goes to the server lands in client.sent, and
// the app's response holds the request being waited for.
class NotificationsTest : public ::testing::Test, public TableFixtureBase {
protected:
    NotificationsTest() {
        seatFive();
        request.setTableLayer(&layer);
        layer.connect = &request;
        notify.setTableLayer(&layer);
        deliverEvent(mc::kEventConnected);  // every test starts connected, nothing pending
        // The connected event itself sends a version check and waits for its reply. The wait and
        // both records are wiped, so a test sees only what it causes.
        app->GetResponse()->wait(0, WAITING_NOTHING);
        client.sent.clear();
        layer.calls.clear();
    }

    // One message as the client hands it over.
    void deliver(int id, const std::string& payload = {}, int session = 0, int msgType = 1) {
        // The payload is copied into a buffer of exactly its own length that lives until the
        // receiver returns, so no terminator follows the last byte. An empty payload goes over as
        // null with length 0.
        _tagCONTEXT_HEAD head;
        head.nSessionId = session;
        std::vector<char> bytes(payload.begin(), payload.end());
        REQUEST request;
        request.nMsgType = msgType;
        request.nRequestID = id;
        request.nDataLen = payload.size();
        request.pData = bytes.empty() ? nullptr : bytes.data();
        notify.onDataReceived(&client, &head, &request);
    }
    void deliverEvent(int event) { deliver(event); }
    // A reply to the waited request, or a refusal with that code.
    void reply(const std::string& payload = {}) { deliver(10, payload, waitedSession()); }
    // Message type 2 marks a refusal, with its code in place of the request id. An ordinary reply
    // has type 1 and id 10.
    void refuse(int code) { deliver(code, {}, waitedSession(), 2); }
    // Read at the moment of the call, so a reply fits the latest request only if it is built after
    // that request was made.
    int waitedSession() { return app->GetResponse()->getSession(); }
    int state() { return app->GetResponse()->getResponse(); }

    template <class Record>
    static std::string bytesOf(const Record& record) {
        // Takes the record's bytes as they lie in memory, which suits plain records without
        // pointers of their own.
        return std::string(reinterpret_cast<const char*>(&record), sizeof record);
    }
    static std::string words(std::vector<int> values, size_t size = 0) {
        // The size is a minimum that is filled up with zeros and never cuts a value: words({1, 2,
        // 3}, 28) has 12 bytes of values and 16 of zeros.
        std::string payload(std::max(size, values.size() * 4), '\0');
        std::memcpy(&payload[0], values.data(), values.size() * 4);
        return payload;
    }

    // Declared before the request, which keeps its address: the client has to be built first and
    // destroyed last.
    RecordingClient client;
    CMyRequest request{&client};
    FakeLayer layer;
    TableNotify notify;
};

TEST_F(NotificationsTest, ConnectChecksTheVersionAndErrorsReconnectOnce) {
    deliverEvent(mc::kEventConnected);
    ASSERT_EQ(client.sent.size(), 1u);
    EXPECT_EQ(client.sent[0].id, 300001);
    EXPECT_EQ(state(), WAITING_CHECK_VERSION);

    // Errors are answered by a reconnection only while a game runs; the end of the test shows the
    // other case.
    app->GameRun();
    deliverEvent(1);
    deliverEvent(1);
    // Two errors in a row, but one reconnection: the first error starts it and the second is
    // reported as failed.
    EXPECT_EQ(client.reconnections, std::vector<int>{3});
    EXPECT_TRUE(layer.called("socketError"));
    EXPECT_TRUE(layer.called("reconnectionFailed"));

    deliverEvent(mc::kEventConnected);  // resets the count
    layer.calls.clear();
    deliverEvent(1);
    EXPECT_EQ(layer.calls, std::vector<std::string>{"socketError"});

    // With the game stopped there is nothing to reconnect to, so an error leads back to the room
    // and a close leads back to the login.
    app->GameStop();
    layer.calls.clear();
    deliverEvent(mc::kEventError);
    deliverEvent(mc::kEventClosed);
    EXPECT_EQ(layer.calls, (std::vector<std::string>{"backToRoom", "backToLoginScene"}));
}

TEST_F(NotificationsTest, VersionVersionStates) {
    // The desktop's app version is 0.0.0 (no Java side answers).
    struct Case {
        const char* name;
        // The version the server reports. Since the app's own is 0.0.0, a positive part means that
        // the app is lower and a negative one that it is higher.
        int major, minor, build;
        bool buildMustMatch;
        // The first differing part decides. Server version -1.5.0 gives 3 for the higher app
        // major, although the app's minor is lower. The build counts only when both other parts
        // are equal and it must match.
        int relation;  // 0: enters the game
    } cases[] = {
        {"equal", 0, 0, 0, true, 0},
        {"app major lower", 1, 0, 0, true, 1},
        {"app minor lower", 0, 2, 0, true, 2},
        {"app major higher", -1, 5, 0, true, 3},
        {"app minor higher", 0, -1, 0, true, 4},
        {"server build higher, must match", 0, 0, 7, true, 5},
        {"server build higher, need not match", 0, 0, 7, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameHall.checkBuild = c.buildMustMatch;
        gameHall.versions.clear();
        gameHall.cleanups = 0;
        client.sent.clear();
        // Ends whatever the pass before left waiting, so that this pass's version check is the
        // request being answered.
        app->GetResponse()->wait(0, WAITING_NOTHING);
        request.GC_CheckVersion();
        // The three parts lead a 28-byte reply, and the rest is zeros.
        reply(words({c.major, c.minor, c.build}, 28));
        EXPECT_NE(state(), WAITING_CHECK_VERSION);
        if (c.relation == 0) {
            EXPECT_EQ(client.sent.back().id, 200110);
            EXPECT_EQ(gameHall.cleanups, 1);
            EXPECT_TRUE(gameHall.versions.empty());
        } else {
            ASSERT_EQ(gameHall.versions.size(), 1u);
            EXPECT_EQ(gameHall.versions[0].nVersionState, c.relation);
            EXPECT_EQ(gameHall.versions[0].nBuildNO, c.build);
            // The version check is still the last thing sent, so no attempt to enter followed it.
            EXPECT_EQ(client.sent.back().id, 300001);
        }
    }
}

TEST_F(NotificationsTest, EnterRepliesCloseTheWaitedRequest) {
    std::string text;
    request.GC_EnterGame(text);
    reply(std::string(1096, '\0'));
    EXPECT_EQ(state(), WAITING_NOTHING);
    // The list spans request and reply: sending arms the timer, and the reply stops it only after
    // the layer has been told.
    EXPECT_EQ(layer.calls, (std::vector<std::string>{"arm 20", "onEnterGameOk", "stop"}));

    request.GC_EnterGame(text);
    // The other way in: this reply resumes a game that is already under way, so the game counts as
    // running at once.
    deliver(210210, std::string(10560, '\0'), waitedSession());
    EXPECT_EQ(app->IsDXXW(), 1);
    EXPECT_TRUE(app->IsGameRunning());
    EXPECT_TRUE(layer.called("OnEnterGameDXXW"));
    EXPECT_EQ(state(), WAITING_NOTHING);
}

TEST_F(NotificationsTest, RefusedEnterTellsTheRoomServerWeAreFinished) {
    // No request is waited for here and the message carries session 0, yet this refusal is still
    // acted on.
    deliver(210078);
    EXPECT_EQ(gameHall.finished, 1);
    EXPECT_EQ(layer.calls, std::vector<std::string>{"enterGameFailed"});
}

TEST_F(NotificationsTest, RepliesForAnotherSessionChangeNothing) {
    const int stray[] = {210200, 210210, 210220, 10};
    for (int id : stray) {
        std::string text;
        app->GetResponse()->wait(0, WAITING_NOTHING);
        request.GC_EnterGame(text);
        // The request has just armed the timer. Clearing that entry lets an empty list mean that
        // the stray reply did nothing.
        layer.calls.clear();
        // Only the session is wrong. The payload has the length that was accepted for 210210 in
        // EnterRepliesCloseTheWaitedRequest, so a length check cannot be what stops it.
        deliver(id, std::string(10560, '\0'), waitedSession() + 1);
        EXPECT_EQ(state(), WAITING_ENTER_GAME) << id;
        EXPECT_FALSE(app->IsGameRunning()) << id;
        EXPECT_TRUE(layer.calls.empty()) << id;
    }
    refuse(0);  // nothing
    app->GetResponse()->wait(0, WAITING_NOTHING);
}

TEST_F(NotificationsTest, LeavePendingStaysPendingOnItsReply) {
    request.GC_LeaveGameEx(501, 0);
    layer.calls.clear();
    reply();
    EXPECT_EQ(layer.calls, std::vector<std::string>{"leaveGameOk"});
    // The reply alone does not end the wait. The later notice 210085 does, and its word, 30, is
    // passed on to the layer.
    EXPECT_EQ(state(), WAITING_LEAVE_GAME);
    deliver(210085, words({30}));
    EXPECT_EQ(state(), WAITING_NOTHING);
    EXPECT_TRUE(layer.called("leaveGameTooFast 30"));
}

TEST_F(NotificationsTest, WelfareRefusalWithErrorTextCallsBackAndToasts) {
    request.GC_GetWelfareConfig(1);
    layer.calls.clear();
    // The error text starts after 16 bytes, so this payload is 18 bytes long and only its length
    // tells where the text ends.
    std::string error(16, '\0');
    error += "no";  // no terminator: the text ends with the payload
    deliver(60031, error, waitedSession(), 2);
    EXPECT_EQ(state(), WAITING_NOTHING);
    EXPECT_EQ(layer.calls,
              (std::vector<std::string>{"OnAfterGetWelConfig 0", "stop", "toast 3 no"}));
}

TEST_F(NotificationsTest, SafeBoxRefusalReachesTheLayerAndCloses) {
    // Without both flags the take below would not be sent, and there would be no request to
    // refuse.
    hall.room.options = CGameWinApp::kOptionPlayDeposit;
    hall.room.configs = CGameWinApp::kConfigDepositInGame;
    const int codes[] = {10100, 60027};
    for (int code : codes) {
        request.GC_TakeSafeDeposit(10, 1);
        layer.calls.clear();
        refuse(code);
        EXPECT_EQ(state(), WAITING_NOTHING) << code;
        EXPECT_EQ(layer.calls,
                  (std::vector<std::string>{"safeBoxFailed " + std::to_string(code), "stop"}));
    }
}

TEST_F(NotificationsTest, RefusedThrowAsksForTheTable) {
    _tagCARDS_THROW thrown{};
    request.ThrowCard(nullptr, &thrown);
    refuse(10100);
    // The refused throw is followed by a request for the table, whose wait takes the place of the
    // throw's.
    EXPECT_EQ(client.sent.back().id, 201140);
    EXPECT_EQ(state(), WAITING_GET_TABLE_INFO);
}

TEST_F(NotificationsTest, ThrowNoticesCloseOnlyTheOwnChairsThrow) {
    _tagCARDS_THROW thrown{};
    request.ThrowCard(nullptr, &thrown);
    reply();
    EXPECT_TRUE(layer.called("RSP_CardsThrow"));
    // The server's reply does not finish a throw. The wait lasts until the notice of the own
    // chair, 0 in the zeroed record, comes round.
    EXPECT_EQ(state(), WAITING_THROW_CARDS);
    _tagCARDS_THROW other{};
    // Another chair's notice still reaches the layer, as the last check shows, but it leaves the
    // own wait alone.
    other.chair = 2;
    deliver(221170, bytesOf(other));
    EXPECT_EQ(state(), WAITING_THROW_CARDS);
    deliver(221170, bytesOf(thrown));
    EXPECT_EQ(state(), WAITING_NOTHING);
    EXPECT_TRUE(layer.called("NTF_CardsThrow 2"));
}

TEST_F(NotificationsTest, ResumedTableDropsStalePlayNotices) {
    layer.resumed = true;
    _tagCARDS_THROW thrown{};
    _tagCARDS_PASS pass{};
    deliver(221170, bytesOf(thrown));
    deliver(223100, bytesOf(pass));
    deliver(221168, words({1}));
    EXPECT_TRUE(layer.calls.empty());
    // The auction notice is not among the dropped ones, which shows that the resumed state filters
    // by kind and does not silence the receiver.
    deliver(221165, words({0, 3}));
    EXPECT_EQ(layer.calls, std::vector<std::string>{"onBankerAuction"});
}

TEST_F(NotificationsTest, RecordsBeyondTheirBoundsAreDropped) {
    _tagCARDS_THROW tooMany{};
    // The record keeps its full size, so only the check of the count can reject it.
    tooMany.unite.count = 65;
    _tagCARDS_THROW offTable{};
    // Chairs run from 0 to 4 at this table of five, so 5 is the first one outside.
    offTable.chair = 5;
    std::string soloTooMany(64, '\0');
    // Byte 8 is the low byte of the player count. All six players of 136 bytes and the 764 bytes
    // after them are really there, 1644 bytes in all, so the length is right and only the count is
    // too high.
    soloTooMany[8] = 6;
    soloTooMany += std::string(6 * 136 + 764, '\0');
    std::string soloNoStart = std::string(64, '\0');  // no start record after the players
    std::string position(68, '\0');
    // The low byte of the chair, which NoticesReachTheTableStateThenTheLayer writes at the same
    // offset.
    position[12] = 7;
    struct Case {
        const char* name;
        int id;
        std::string payload;
    } cases[] = {
        {"player enter shorter than a player", 211011, std::string(100, '\1')},
        {"game abort shorter than its record", 211000, words({1})},
        {"start game at chair 9", 201160, words({501, 33, 7, 9})},
        {"user position at chair 7", 211700, position},
        {"user position shorter than its header", 211700, std::string(20, '\0')},
        {"solo table with six players", 211028, soloTooMany},
        {"solo table without its start record", 211028, soloNoStart},
        {"throw of 65 cards", 221170, bytesOf(tooMany)},
        {"throw at chair 5", 221170, bytesOf(offTable)},
        {"throw shorter than its head", 221170, std::string(40, '\0')},
        {"pass shorter than a pass", 223100, std::string(40, '\0')},
        {"error info without its text", 60031, std::string(10, 'x')},
        {"lottery draw without its prize", 214102, words({0, 1, 1})},
        // a count whose players would overflow the offset of the start record
        {"solo table with a huge count", 211028, words({0, 4, 1414091599}, 64 + 764)},
    };
    // A dropped record must leave no half-done change, so the players and the own chair are
    // checked besides the layer. In the last case 1414091599 players of 136 bytes come to about
    // 192 thousand million bytes, far more than a 32-bit int can hold.
    for (const Case& c : cases) {
        int players = playerCount();
        deliver(c.id, c.payload);
        EXPECT_TRUE(layer.calls.empty()) << c.name;
        EXPECT_EQ(playerCount(), players) << c.name;
        EXPECT_EQ(app->GetChairNO(), 0) << c.name;
    }
}

TEST_F(NotificationsTest, NoticesReachTheTableStateThenTheLayer) {
    _tagSOLO_PLAYER newcomer = soloPlayer(888, 3, "new");
    // All five chairs are taken from the start, so one is freed for the newcomer.
    GameData::sharedGameData()->removeGamePlayerByChairNo(3);
    deliver(211011, bytesOf(newcomer));
    EXPECT_NE(app->GetGamePlayerByUserID(888), nullptr);
    deliver(201160, words({888, 33, 7, 3}));
    EXPECT_TRUE(app->GetGameInfo()->IsChairReady(3) == false);  // the scene marks it
    _tagGAME_ABORT abort{888, 3, {}, 7};
    deliver(211010, bytesOf(abort));
    EXPECT_EQ(app->GetGamePlayerByUserID(888), nullptr);
    // One abort gives two calls: onPlayerAbort comes before NTF_PlayerAbort.
    EXPECT_EQ(layer.calls, (std::vector<std::string>{"NTF_PlayerEnter", "NTF_StartGame 3",
                                                     "onPlayerAbort", "NTF_PlayerAbort"}));

    layer.calls.clear();
    std::string position(68, '\0');
    int table = 9, chair = 2, count = 1;
    // The 68-byte head holds the table at 8, the own chair at 12 and the number of players at 16.
    // The player records follow directly after it.
    std::memcpy(&position[8], &table, 4);
    std::memcpy(&position[12], &chair, 4);
    std::memcpy(&position[16], &count, 4);
    position += bytesOf(soloPlayer(501, 2, "me"));
    deliver(211700, position);
    EXPECT_EQ(app->GetChairNO(), 2);
    EXPECT_EQ(app->GetTableNO(), 9);
    // The players in the message replace those at the table instead of joining them, so only the
    // one sent remains.
    EXPECT_EQ(playerCount(), 1);
    EXPECT_EQ(layer.calls, std::vector<std::string>{"onUserPosition"});
}

TEST_F(NotificationsTest, StartFailuresHoldTheirDifferenceToAnInt) {
    // 1577232651 + 1280068771 = 2857301422, which is held at 2147483647 and passed as the first
    // argument.
    deliver(210541, words({0, 0, -1280068771, 1577232651}));  // +12 - +8 passes INT_MAX
    // -2147483648 - 1 is one below the smallest int, so it is held at -2147483648 and passed as
    // the second argument.
    deliver(210542, words({0, 0, INT32_MIN, 1}));              // +8 - +12 passes INT_MIN
    EXPECT_EQ(layer.calls, (std::vector<std::string>{"onStartFailed 2147483647 0",
                                                     "onStartFailed 0 -2147483648"}));
}

TEST_F(NotificationsTest, DailyLimitUsedUpShowsTomorrow) {
    // The dialogs are built from the game's string table, so it has to be loaded before the
    // notices arrive.
    StringUtils::sharedStringUtils()->loadString(StringUtils::kGameStrings);
    deliver(60086, words({500, 500}));
    // The words are the amount used and the limit: 500 of 500 leaves 0, while 100 of 500 leaves
    // the 400 seen in the second dialog.
    deliver(60086, words({100, 500}));
    ASSERT_EQ(layer.calls.size(), 2u);
    // rfind with position 0 can match only at the start, so this checks how the entry begins
    // without fixing the whole text.
    EXPECT_EQ(layer.calls[0].rfind("dialog 0 0 ", 0), 0u) << layer.calls[0];
    EXPECT_NE(layer.calls[0].find("500"), std::string::npos);
    EXPECT_EQ(layer.calls[1].rfind("dialog 2 400 ", 0), 0u) << layer.calls[1];
}

TEST_F(NotificationsTest, PlayerLimitsNameTheUser) {
    StringUtils::sharedStringUtils()->loadString(StringUtils::kGameStrings);
    // The notice carries only the user id. The name in the dialog is looked up among the seated
    // players.
    deliver(211110, words({502}));
    ASSERT_EQ(layer.calls.size(), 1u);
    EXPECT_EQ(layer.calls[0].rfind("dialog 1 0 ", 0), 0u);
    EXPECT_NE(layer.calls[0].find("“p”"), std::string::npos) << layer.calls[0];
}

TEST_F(NotificationsTest, BroadcastTextsStayInTheirFields) {
    std::string broadcast(52, '\0');
    broadcast[16] = 1;
    // The field covers bytes 20 to 51 and the text starts at 52. A sender read up to a terminator
    // would run on into "hi", so the comma after the 32nd letter shows where reading stopped.
    std::memset(&broadcast[20], 's', 32);  // a sender filling its field, no terminator
    broadcast += "hi";
    deliver(214103, broadcast);
    ASSERT_EQ(layer.calls.size(), 1u);
    EXPECT_NE(layer.calls[0].find(std::string(32, 's') + ",") , std::string::npos)
        << layer.calls[0];
    EXPECT_NE(layer.calls[0].find(":hi"), std::string::npos);
}

}  // namespace
