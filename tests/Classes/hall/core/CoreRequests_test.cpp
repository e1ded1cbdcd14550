// Every request as the core builds it: id, size, wait flag, operation and the fields at their
// offsets, over a recording connection.
#include "tests/Classes/hall/core/CoreTestKit.h"

#include <functional>
#include <vector>

namespace {

using hallfakes::Bytes;
using hallfakes::textAt;
using hallfakes::wordAt;

constexpr int kUser = 4242;
// Nothing here hands this or kGame to the core, so both must equal what the fakes report.
constexpr int kAgent = 6;
constexpr int kGame = 1203;

// One expectation at a byte offset. A non-empty text decides the kind of check; with an empty one
// the word is compared, so a text field that should be empty has to be expected as word 0.
struct Field {
    size_t offset;
    int32_t word;
    std::string text;  // checked instead of the word when not empty (width 32)
};

struct Case {
    const char* name;
    // Selects the room connection instead of the hall's, and with it the pending operation that is
    // read.
    bool room;
    std::function<void(CoreImpl&)> send;
    int id;
    int size;
    bool waited;
    int operation;  // the pending operation afterwards (waited requests)
    std::vector<Field> fields;
};

// The requests draw user, nick name, unique id, table, chair and status from the session, so SetUp
// plays a logon and a room entry before the tests. The sent lists and the waits are cleared at its
// end; the session values stay.
class RequestsTest : public hallfakes::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        connectHall();
        _tagLOGON_SUCCEED logon{};
        logon.nUserID = kUser;
        std::memcpy(logon.szNickName, "nick", 4);
        std::memcpy(logon.szUniqueID, "UNIQUE-ID-OF-THE-LOGON-RECORD-32", 32);
        // Delivered as a notification, so no login call and no waiting request is needed, and the
        // last logon name stays empty.
        deliver(hall, 1, 60090, 0, std::string(reinterpret_cast<char*>(&logon), sizeof logon));
        room = openRoom();
        // Leaves the wait that the enter record below answers. The second argument, 9, is kept:
        // 30523 carries it at offset 8 though checkGameVersion takes no argument.
        core->enterRoom(5, 9, 44);
        // Table 12 and chair 3 are both valid, so no table request follows the entry. The 30530
        // row expects both back, and that request goes out only with the status set here.
        std::string enter =
            Bytes(168).word(40, kUser).word(48, kStatusPlaying).word(52, 12).word(56, 3);
        answer(room, 70000, enter);
        room->sent.clear();
        hall->sent.clear();
        core->clearStatus();
    }
    hallfakes::RecordingClient* room = nullptr;
};

// The rows run in order on one core, and some depend on it: 30501 is sent only while in the room,
// and enterRoom clears that flag, so the leave row stands before the enter row. 30530 may follow,
// since it depends on the status. The amount 2.5 in 30191 is an 8-byte double, 0x4004000000000000;
// its low word 0 is expected at 40 and its high word 0x40040000 at 44.
TEST_F(RequestsTest, EveryRequestHasItsIdSizeOperationAndFields) {
    // Must equal the id the fakes report. Its 23 characters leave room for a terminator in the 32
    // bytes that are compared.
    const std::string hard = "HARDID-0123456789abcdef";
    // clang-format off
    const Case cases[] = {
        {"30002 version", false, [](CoreImpl& c) { c.checkVersion(); }, 30002, 64, true, 13,
         {{0, 2, ""}, {4, 5, ""}, {8, 31, ""}, {12, kGame, ""}, {16, 0, "AND"}}},
        {"30010 hall servers", false, [](CoreImpl& c) { c.getServerLists(); }, 30010, 32, false, 0,
         {{0, kGame, ""}, {4, 1, ""}, {12, kAgent, ""}, {16, 0x801, ""}}},
        {"30010 download servers", false, [](CoreImpl& c) { c.getUpdateServer(); }, 30010, 32,
         true, 14, {{4, 3, ""}, {12, kAgent, ""}, {16, 0x800, ""}}},
        {"30011 areas", false, [](CoreImpl& c) { c.getAreas(); }, 30011, 36, true, 2,
         {{0, kGame, ""}, {12, kAgent, ""}, {16, 0x800, ""}, {20, (3 << 16) | 2, ""}}},
        {"30012 rooms", false, [](CoreImpl& c) { c.getRooms(17); }, 30012, 32, true, 3,
         {{0, 17, ""}, {4, kGame, ""}, {8, kAgent, ""}, {12, 0x802, ""}}},
        {"30013 dxxw room", false, [](CoreImpl& c) { c.getDXXWRoom(8); }, 30013, 64, false, 0,
         {{0, kAgent, ""}, {4, 8, ""}, {8, kGame, ""}}},
        {"30015 levels", false, [](CoreImpl& c) { c.getLevel(); }, 30015, 20, false, 0,
         {{0, kGame, ""}}},
        {"30016 assist servers", false, [](CoreImpl& c) { c.getAssistSvr(); }, 30016, 52, true,
         38, {{0, kGame, ""}, {12, kAgent, ""}}},
        {"30100 logon", false, [](CoreImpl& c) { c.login("player", "secret"); }, 30100, 288, true,
         1, {{12, kAgent, ""}, {16, 1, ""}, {28, 0, ""}, {40, 0, "player"}, {72, 0, "secret"},
             {104, 0, hard}, {136, 0, "SYS-4"}, {168, 0, "IMEI-1"}, {252, 19, ""},
             {260, 31, ""}, {268, 0, ""}, {272, kGame, ""}, {276, (2 << 16) | 5, ""},
             {280, 77, ""}}},
        {"30101 logoff", false, [](CoreImpl& c) { c.logoff(); }, 30101, 128, false, 0,
         {{0, kUser, ""}, {8, kAgent, ""}, {24, 0, hard}, {56, 0, "SYS-4"}, {88, 0, "IMEI-1"}}},
        {"30120 random key", false, [](CoreImpl& c) { c.getRndKey(); }, 30120, 100, true, 12,
         {{0, 1, ""}, {4, kUser, ""}, {40, 0, hard}, {76, 0x800, ""}}},
        {"30140 sign-up", false,
         [](CoreImpl& c) { c.signUp("newbie", "pw", 1, 55, 16); }, 30140, 352, true, 15,
         {{0, kAgent, ""}, {16, 1, ""}, {28, 16, ""}, {44, 19, ""}, {52, 0, "newbie"},
          {100, 0, "pw"}, {148, 0, hard}, {180, 0, "SYS-4"}, {212, 0, "IMEI-1"},
          {244, 0, "IMSI-2"}, {276, 0, "SIM-3"}, {316, 55, ""}, {320, kGame, ""}}},
        {"30141 reset password", false,
         [](CoreImpl& c) { c.resetPassword("player", "new"); }, 30141, 316, true, 27,
         {{0, kAgent, ""}, {28, 0, "player"}, {76, 0, "new"}, {124, 0, hard},
          {156, 0, "SYS-4"}, {188, 0, "IMEI-1"}, {220, 0, "IMSI-2"}, {252, 0, "SIM-3"},
          {284, kGame, ""}}},
        {"30142 quick sign-up", false, [](CoreImpl& c) { c.quickSignup(); }, 30142, 216, true, 34,
         {{0, kAgent, ""}, {4, kGame, ""}, {8, 77, ""}, {16, 0x800, ""}, {84, 0, hard},
          {116, 0, "SYS-4"}, {148, 0, "IMEI-1"}}},
        {"30143 nick info", false, [](CoreImpl& c) { c.regNickInfo(1); }, 30143, 72, true, 35,
         {{0, kUser, ""}, {4, 0, "nick"}, {20, 1, ""}, {24, 0, hard}}},
        {"30144 modify name", false, [](CoreImpl& c) { c.modifyUserName(kUser, "renamed"); },
         30144, 148, true, 24,
         {{0, kAgent, ""}, {4, kGame, ""}, {8, kUser, ""}, {44, 0, "renamed"}, {76, 0, hard}}},
        {"30160 query name", false, [](CoreImpl& c) { c.queryUserName("who"); }, 30160, 88, true,
         16, {{0, kAgent, ""}, {8, 0, "who"}, {40, 0, hard}}},
        {"30161 safe deposit", false, [](CoreImpl& c) { c.querySafeDeposit(kUser); }, 30161, 52,
         true, 6, {{0, kUser, ""}, {4, 0, hard}}},
        {"30162 game info", false, [](CoreImpl& c) { c.queryUserGameInfo(kUser); }, 30162, 64,
         true, 18, {{0, kUser, ""}, {4, kGame, ""}, {8, 0x800, ""}, {16, 0, hard}}},
        {"30163 salary", false, [](CoreImpl& c) { c.querySalaryDeposit(kUser); }, 30163, 52, true,
         19, {{0, kUser, ""}, {4, 0, hard}, {40, kGame, ""}}},
        {"30164 back deposit", false, [](CoreImpl& c) { c.queryBackDeposit(kUser); }, 30164, 52,
         true, 7, {{0, kUser, ""}, {40, kGame, ""}}},
        {"30165 member", false, [](CoreImpl& c) { c.queryMember(kUser); }, 30165, 56, true, 17,
         {{0, kUser, ""}, {4, 0, hard}}},
        {"30180 take out", false, [](CoreImpl& c) { c.moveSaveDeposit(500, 9876); }, 30180, 104,
         true, 8, {{0, kUser, ""}, {4, kGame, ""}, {12, 500, ""}, {16, 9876, ""}, {24, 0, hard}}},
        {"30181 put in", false, [](CoreImpl& c) { c.transferSafeDeposit(700); }, 30181, 112, true,
         10, {{0, kUser, ""}, {4, kGame, ""}, {20, 700, ""}, {32, 0, hard}, {80, 1, ""}}},
        {"30182 take salary", false, [](CoreImpl& c) { c.takeSalaryDeposit(kUser, 30); }, 30182,
         76, true, 26, {{0, kUser, ""}, {4, kGame, ""}, {12, 30, ""}, {16, 0, hard}}},
        {"30184 back out", false, [](CoreImpl& c) { c.moveBackDeposit(40); }, 30184, 104, true, 9,
         {{0, kUser, ""}, {12, 40, ""}, {24, 0, hard}}},
        {"30185 back in", false, [](CoreImpl& c) { c.transferBackDeposit(41); }, 30185, 112, true,
         11, {{4, kGame, ""}, {8, kGame, ""}, {20, 41, ""}, {32, 0, hard}, {80, 1, ""}}},
        {"30190 wealth", false, [](CoreImpl& c) { c.queryWealth(kUser); }, 30190, 88, true, 20,
         {{0, kUser, ""}, {4, 0, hard}}},
        {"30191 exchange wealth", false, [](CoreImpl& c) { c.exchangeWealth(kUser, 2.5); }, 30191,
         88, true, 25, {{0, kUser, ""}, {4, 0, hard}, {40, 0, ""}, {44, 0x40040000, ""}}},
        {"30210 specify info", false, [](CoreImpl& c) { c.updateUserSpecifyInfo(kUser, 3); },
         30210, 76, true, 36, {{0, kUser, ""}, {4, 0, hard}, {40, 3, ""}}},
        {"30501 leave room", true, [](CoreImpl& c) { c.leaveRoom(5, 9); }, 30501, 64, false, 0,
         {{0, kUser, ""}, {4, 5, ""}, {8, kGame, ""}, {12, 9, ""}, {16, 0, hard}}},
        {"30500 enter room", true, [](CoreImpl& c) { c.enterRoom(5, 9, 44); }, 30500, 256, true,
         4, {{0, kUser, ""}, {4, 5, ""}, {8, kGame, ""}, {12, 44, ""}, {16, 9, ""}, {24, 3, ""},
             {28, 2, ""}, {40, 0x4800, ""}, {44, 0, hard}, {76, 0, "SYS-4"},
             {108, 0, "IMEI-1"}, {140, 0, "UNIQUE-ID-OF-THE-LOGON-RECORD-32"},
             {172, 0, "0a:1b:2c:3d:4e"}, {240, 101, ""}}},
        {"30520 new table", true, [](CoreImpl& c) { c.getNewTable(5, 9, -1); }, 30520, 72, true,
         28, {{0, kUser, ""}, {4, 9, ""}, {8, 5, ""}, {12, kGame, ""}, {16, 12, ""},
              {20, -1, ""}, {36, -200000, ""}}},
        {"30521 enter game", true, [](CoreImpl& c) { c.askEnterGame(9); }, 30521, 64, true, 29,
         {{0, kUser, ""}, {4, 9, ""}, {8, kGame, ""}, {20, 0, ""}}},
        {"30522 refresh member", true, [](CoreImpl& c) { c.refreshMember(kUser, 9, 2); }, 30522,
         60, false, 0, {{0, kUser, ""}, {4, 9, ""}, {8, 2, ""}, {12, 0, hard}}},
        {"30523 game version", true, [](CoreImpl& c) { c.checkGameVersion(); }, 30523, 80, true,
         37, {{0, kUser, ""}, {4, kGame, ""}, {8, 9, ""}, {12, 16, ""}}},
        {"30530 finished", true, [](CoreImpl& c) { c.getFinished(5, 9); }, 30530, 72, false, 0,
         {{0, kUser, ""}, {4, 9, ""}, {8, 5, ""}, {12, kGame, ""}, {16, 12, ""}, {20, 3, ""},
          {24, 0, hard}}},
    };
    // clang-format on
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        hallfakes::RecordingClient* client = test.room ? room : hall;
        client->sent.clear();
        // Ends the wait of the row before, so the operation read below belongs to this request.
        core->clearStatus();
        test.send(*core);
        ASSERT_EQ(client->sent.size(), 1u);
        const auto& sent = client->last();
        EXPECT_EQ(sent.requestId, test.id);
        EXPECT_EQ(static_cast<int>(sent.bytes.size()), test.size);
        EXPECT_EQ(sent.waited, test.waited);
        if (test.waited) {
            // Hall and room each have a waiting request of their own, so the operation is read
            // from the side the row used.
            int operation = test.room ? core->roomPendingOperation() : core->hallPendingOperation();
            EXPECT_EQ(operation, test.operation);
        }
        for (const Field& field : test.fields) {
            SCOPED_TRACE(field.offset);
            if (field.text.empty()) {
                // wordAt returns 0 when the offset lies past the end, so a word expected as 0
                // relies on the size check above to prove that the field exists.
                EXPECT_EQ(wordAt(sent.bytes, field.offset), field.word);
            } else {
                // The comparison ends at the first NUL or after 32 bytes. Shorter fields work too:
                // the nick at 4 in 30143 stops at its NUL before the word at 20.
                EXPECT_EQ(textAt(sent.bytes, field.offset, 32), field.text);
            }
        }
    }
}

TEST_F(RequestsTest, LongLayoutsAreCutAtTheirLimits) {
    // A name of exactly 32 bytes fills its field without a terminator.
    const std::string name32(32, 'n');
    core->login(name32.c_str(), "pw");
    EXPECT_EQ(hall->last().bytes.substr(40, 32), name32);
    // The password starts at 72, right after the name; a terminator written behind the full name
    // would land on this byte.
    EXPECT_EQ(hall->last().bytes[72], 'p');
    core->clearStatus();
    core->login((name32 + "tail").c_str(), "pw");
    EXPECT_EQ(hall->last().bytes.substr(40, 32), name32) << "a longer name is cut";

    // 300 room ids: 256 are sent, n = 256 (24 + 4 x 256 = 1,048 bytes).
    std::vector<int> ids(300);
    // The id shows its index, so 1255 at 24 + 4 x 255 = 1,044 proves that the last entry sent is
    // the one at index 255.
    for (int i = 0; i < 300; ++i) ids[i] = 1000 + i;
    core->getRoomUsers(300, ids.data());
    EXPECT_EQ(hall->last().bytes.size(), 1048u);
    EXPECT_EQ(wordAt(hall->last().bytes, 20), 256);
    EXPECT_EQ(wordAt(hall->last().bytes, 24 + 4 * 255), 1255);
    // A negative count leaves the 24-byte header alone.
    core->getRoomUsers(-3, ids.data());
    EXPECT_EQ(hall->last().bytes.size(), 24u);

    // The text of 30200: 1,100 bytes while the text and its NUL fit in 1,024, then longer.
    struct Http {
        size_t length;
        size_t size;
    };
    for (Http http : {Http{1023, 1100}, Http{1024, 1101}, Http{0, 1100}}) {
        SCOPED_TRACE(http.length);
        core->clearStatus();
        core->httpGetRequest(2, std::string(http.length, 'x').c_str(), 31);
        EXPECT_EQ(hall->last().bytes.size(), http.size);
        // The length field counts the NUL, so an empty text is sent as 1.
        EXPECT_EQ(wordAt(hall->last().bytes, 40), static_cast<int>(http.length + 1));
        EXPECT_EQ(hall->last().bytes[76 + http.length], '\0');
        EXPECT_EQ(core->hallPendingOperation(), 31);
    }
}

// The emulator sets bit 0x20 and the reminder bit 0x4000. With the fakes unchanged, the table
// above expects 0 at 28 for the logon, 0x800 at 16 for the quick sign-up and 0x4800 at 40 for
// entering a room.
TEST_F(RequestsTest, ClientFlagsFollowTheEmulatorAndTheReminder) {
    delegate.simulator = true;
    delegate.reminder = false;
    core->login("a", "b");
    EXPECT_EQ(wordAt(hall->last().bytes, 28), 0x20);
    core->clearStatus();
    core->signUp("a", "b", 0, 0, 0);
    EXPECT_EQ(wordAt(hall->last().bytes, 28), 0x20);
    core->clearStatus();
    core->quickSignup();
    EXPECT_EQ(wordAt(hall->last().bytes, 16), 0x820);
    // The quick sign-up still waits on the hall; that does not hold back a request on the room.
    // The emulator adds no 0x20 in this record.
    core->enterRoom(5, 9, 44);
    EXPECT_EQ(wordAt(room->last().bytes, 40), 0x800) << "no reminder bit";
}

// login keeps its name apart until the logon succeeds, while the password is stored at once.
// signUp, resetPassword and modifyUserName store the new name when they send, before an answer.
TEST_F(RequestsTest, StoredNamesAndPasswordFollowTheirRequests) {
    core->login("logging", "pw1");
    EXPECT_EQ(core->getLoginingGbName(), "logging");
    EXPECT_EQ(core->getLastPwd(), "pw1");
    EXPECT_EQ(core->getLastGbName(), "") << "the name is the last one only once logged on";
    // 104 zero bytes are enough for a logon record, and the session makes them the answer to the
    // login. This also ends the wait, so signUp needs no clearStatus before it.
    deliver(hall, 2, 60090, hall->lastSession(), std::string(104, '\0'));
    EXPECT_EQ(core->getLastGbName(), "logging");
    core->signUp("signer", "pw2", 0, 0, 0);
    EXPECT_EQ(core->getLastGbName(), "signer");
    EXPECT_EQ(core->getLastPwd(), "pw2");
    core->clearStatus();
    core->resetPassword("resetter", "pw3");
    EXPECT_EQ(core->getLastGbName(), "resetter");
    core->clearStatus();
    core->modifyUserName(kUser, "renamed");
    EXPECT_EQ(core->getLastGbName(), "renamed");
}

TEST_F(RequestsTest, LeavingAndFinishingGoOutOnlyInTheirStates) {
    // Out of the room: no 30501.
    core->enterRoom(5, 9, 44);  // a new entry clears the in-room flag
    room->sent.clear();
    core->leaveRoom(5, 9);
    EXPECT_TRUE(room->sent.empty());
    // The status is 14 from the enter record; another status sends no 30530.
    answer(room, 70000, Bytes(168).word(48, 2).word(52, 1).word(56, 1));
    room->sent.clear();
    core->getFinished(5, 9);
    EXPECT_TRUE(room->sent.empty());
}

}  // namespace
