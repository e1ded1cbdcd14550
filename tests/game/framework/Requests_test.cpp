// The request object over a recording connection: every request's id, size, waiting state
// and the words at their offsets, the guards, and the faults of the throw, the chat and a
// send the connection refuses.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/game/framework/FrameworkFakes.h"

namespace {

using frameworkfakes::FakeLayer;
using frameworkfakes::RecordingClient;
using frameworkfakes::TableFixtureBase;

// Sends requests through one CMyRequest into a recording client and reads back what was sent: the
// id, the body size and the words at their offsets. Three objects are watched together: the client
// holds the sent bodies, the app's Response holds the one pending wait, and the fake layer logs
// the calls made on it. A pending wait can refuse later requests, so tests that send in a loop
// reset or set it before each send. The constructor's room, seat and deposit values are the ones
// expected in the bodies.
class RequestsTest : public ::testing::Test, public TableFixtureBase {
protected:
    RequestsTest() {
        // These values come back in the expected words: the token 4242 at +88 of the enter
        // request, and the deposit 880 set below at +80 of a take or save. The deposit flags let
        // money move during the game; clearing configs turns such requests away.
        hall.roomToken = 4242;
        hall.room.options = CGameWinApp::kOptionPlayDeposit;
        hall.room.configs = CGameWinApp::kConfigDepositInGame;
        seatFive();
        GameData::sharedGameData()->getGamePlayerByUserID(501)->nDeposit = 880;
        request.setTableLayer(&layer);
        layer.connect = &request;
    }
    ~RequestsTest() override { CMyGameWinApp::purgeGpGameWinApp(); }

    Response& response() { return *app->GetResponse(); }
    size_t sentCount() const { return client.sent.size(); }
    // Plants a wait under the made-up session 99 without sending anything, so sentCount() still
    // counts only real sends.
    void pend(int state) { response().wait(99, state); }

    // The first count slots hold the cards 0, 1, 2 and so on, and the rest hold -1. A count of 3
    // gives 0, 1, 2, -1 and onwards, which is why the throw case expects 0 at +64 and 2 at +72.
    static _tagCARDS_THROW throwOf(int count) {
        _tagCARDS_THROW thrown{};
        thrown.chair = 0;
        thrown.unite.count = count;
        for (int i = 0; i < SK_HAND_SLOTS; ++i) thrown.unite.cards[i] = i < count ? i : -1;
        return thrown;
    }

    RecordingClient client;  // outlives the request, which destroys it
    CMyRequest request{&client};
    FakeLayer layer;
};

// A 32-bit value expected at a byte offset of the body. Text is checked the same way with its
// first character in the lowest byte: "hi" is 'h' | 'i' << 8, or 104 + 105 x 256 = 26984.
struct Word {
    size_t offset;
    int value;
};

// One request and the traces it should leave. Some send lambdas compare the result with 0, which
// turns it into the 0 or 1 that returns holds.
struct RequestCase {
    const char* name;
    std::function<int(CMyRequest&)> send;
    int id;
    size_t bytes;
    int waiting;  // 0: not waited
    int returns;
    std::vector<Word> words;
};

TEST_F(RequestsTest, EveryRequestHasItsIdSizeStateAndFields) {
    _tagCARDS_THROW thrown = throwOf(3);
    _tagCARDS_PASS pass{};
    pass.chair = 0;
    pass.nextChair = 4;
    // Only the first byte is set, so the word at +20, where the record starts after the 20-byte
    // header, reads 7.
    char call[88] = {7};
    char prop[76] = {};
    prop[0] = 5;
    const int game = app->GetGameID();
    // user 501, room 33, table 7, chair 0; "AND" is the word 0x444E41
    const std::vector<Word> key = {{0, 501}, {4, 33}, {8, 7}, {12, 0}};
    // Puts the four key words in front of a case's own, so the case lists only what is special to
    // it. The argument is taken by value, which leaves key unchanged for the next case.
    auto withKey = [&](std::vector<Word> more) {
        more.insert(more.begin(), key.begin(), key.end());
        return more;
    };
    const RequestCase cases[] = {
        {"version", [](CMyRequest& r) { return r.GC_CheckVersion(); }, 300001, 48, 1, 1,
         {{0, 0x444E41}, {4, 0}}},
        {"enter", [](CMyRequest& r) { std::string t; return r.GC_EnterGame(t); }, 200110, 108,
         2, 0, {{0, 501}, {8, game}, {12, 33}, {16, 7}, {20, 0}, {56, 0}, {88, 4242}}},
        {"pulse", [](CMyRequest& r) { return r.GC_SendGamePulse(); }, 201020, 16, 0, 1,
         {{0, 501}, {4, 0}}},
        {"leave ex", [](CMyRequest& r) { return r.GC_LeaveGameEx(501, 0); }, 201125, 96, 7, 1,
         withKey({{16, 0}, {20, 7}, {24, 0}, {28, 501}})},
        {"leave", [](CMyRequest& r) { return r.GC_LeaveGame(501, 3); }, 201120, 96, 0, 1,
         {{0, 501}, {4, 33}, {8, 7}, {12, 3}, {20, 0}}},
        {"start", [](CMyRequest& r) { return r.GC_StartGame(); }, 201160, 32, 0, 1, key},
        {"start ex", [](CMyRequest& r) { return r.GC_StartGameEx(); }, 201165, 32, 5, 1, key},
        {"query break", [](CMyRequest& r) { return r.GC_QueryBreak(); }, 201130, 32, 17, 1, key},
        {"table info", [](CMyRequest& r) { return r.GC_GetTableInfo(); }, 201140, 32, 9, 1, key},
        {"new chair", [](CMyRequest& r) { return r.GC_AskNewTableChair(); }, 201300, 32, 8, 1,
         key},
        {"random table", [](CMyRequest& r) { return r.GC_AskReRandomTable(); }, 201302, 32, 6,
         1, key},
        {"chat", [](CMyRequest& r) { return r.GC_ChatToTableEx("hi"); }, 201211, 128, 0, 1,
         withKey({{48, 'h' | 'i' << 8}})},
        {"welfare config", [](CMyRequest& r) { return r.GC_GetWelfareConfig(9); }, 214010, 320,
         18, 1, withKey({{20, 9}, {284, 1}})},
        {"apply welfare", [](CMyRequest& r) { return r.GC_ApplyWelfareEx(8, 1); }, 214001, 136,
         19, 1, withKey({{16, 'p'}, {52, 8}, {56, 1}, {68, 1}})},
        {"lottery", [](CMyRequest& r) { return r.GC_DrawLottery(); }, 214102, 428, 0, 1,
         withKey({{28, 'p'}, {360, 3}})},
        {"look safe", [](CMyRequest& r) { return r.GC_LookSafeDeposit(); }, 200040, 76, 10, 1,
         {{0, 501}, {4, game}, {8, 0}}},
        {"look back", [](CMyRequest& r) { return r.GC_LookBackDeposit(); }, 200044, 76, 11, 1,
         {{0, 501}, {4, game}}},
        {"random key", [](CMyRequest& r) { return r.GC_TakeRndKey(); }, 200043, 76, 16, 1,
         {{0, 501}, {4, game}}},
        {"take safe", [](CMyRequest& r) { return r.GC_TakeSafeDeposit(100, 55); }, 200041, 112,
         12, 1,
         {{0, 501}, {4, game}, {8, 33}, {12, 7}, {16, 0}, {20, 100}, {24, 55}, {80, 880},
          {84, 2}}},
        {"take back", [](CMyRequest& r) { return r.GC_TakeBackDeposit(100, 55); }, 200045, 112,
         13, 1, {{20, 100}, {24, 55}, {84, 2}}},
        {"save", [](CMyRequest& r) { return r.GC_SaveDeposit(70); }, 200042, 112, 14, 1,
         {{20, 70}, {24, 0}, {80, 880}, {84, 1}}},
        {"save back", [](CMyRequest& r) { return r.GC_SaveBackDeposit(70); }, 200046, 112, 15, 1,
         {{20, 70}, {84, 1}}},
        // 64 + 4 x 3 cards; the card count at +60, the cards from +64
        {"throw", [&](CMyRequest& r) { return r.ThrowCard(nullptr, &thrown); }, 221080, 76, 21,
         0, {{12, 0}, {60, 3}, {64, 0}, {72, 2}}},
        {"pass", [&](CMyRequest& r) { return r.PassCard(nullptr, &pass); }, 223000, 56, 22, 0,
         {{8, 0}, {16, 4}}},
        {"auction", [](CMyRequest& r) { return r.AuctionBanker(1, 9); }, 221070, 40, 23, 1,
         withKey({{16, 1}, {20, 9}})},
        // the 20-byte header, then the 88-byte call record
        {"game message", [&](CMyRequest& r) { return r.SendMsgToServer(19840343, 88, call, false); },
         229510, 108, 0, 0, {{0, 33}, {4, 501}, {8, 19840343}, {12, 0}, {16, 88}, {20, 7}}},
        {"deal over", [](CMyRequest& r) { return r.GR_SendDealOverMsg() > 0; }, 19840341, 16, 0,
         1, key},
        {"buy3 over", [](CMyRequest& r) { return r.GR_SendBuy3OverMsg() > 0; }, 19840342, 16, 0,
         1, key},
        {"check cards", [](CMyRequest& r) { return r.GR_CheckHandCard() > 0; }, 19840348, 16, 0,
         1, key},
        {"check offline", [](CMyRequest& r) { return r.GR_CheckOffLine() > 0; }, 19840340, 16, 0,
         1, key},
        {"use prop", [&](CMyRequest& r) { return r.GR_UserProp(prop); }, 401007, 76, 0, 1,
         {{0, 5}}},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A wait left by the case before could refuse this request, and an unwaited request is
        // expected to leave the state at 0. The layer's log is emptied for the same reason: an old
        // "arm 20" would pass for a new one.
        response().wait(0, WAITING_NOTHING);
        layer.calls.clear();
        size_t before = sentCount();
        EXPECT_EQ(c.send(request), c.returns);
        // This has to be an ASSERT, because back() on an empty list is undefined.
        ASSERT_EQ(sentCount(), before + 1);
        const RecordingClient::Sent& sent = client.sent.back();
        EXPECT_EQ(sent.id, c.id);
        EXPECT_EQ(sent.body.size(), c.bytes);
        EXPECT_EQ(sent.wait, c.waiting != 0);
        EXPECT_EQ(response().getResponse(), c.waiting);
        if (c.waiting) {
            // The wait must carry the session the message went out with, since a session from
            // another message would not match this request.
            EXPECT_EQ(response().getSession(), sent.session);
        }
        // The timer is armed for waited requests and for no others.
        EXPECT_EQ(layer.called("arm 20"), c.waiting != 0);
        for (const Word& w : c.words) EXPECT_EQ(client.word(w.offset), w.value) << "+" << w.offset;
    }
}

TEST_F(RequestsTest, HardIdTravelsInItsField) {
    char id[32] = {};
    GameData::sharedGameData()->getHardId(id);
    request.GC_LeaveGameEx(501, 0);
    // The id field takes the bytes from +32 to +63: 31 bytes of text and a closing zero. The local
    // buffer starts zeroed, so an id shorter than 31 bytes is compared together with its padding.
    EXPECT_EQ(client.sent.back().body.substr(32, 31), std::string(id, 31));
    EXPECT_EQ(client.sent.back().body[63], '\0');
}

TEST_F(RequestsTest, LeavePendingRefusesTheGuardedAndSendsTheOthers) {
    _tagCARDS_THROW thrown = throwOf(1);
    _tagCARDS_PASS pass{};
    const std::vector<std::function<void()>> refused = {
        [&] { std::string t; request.GC_EnterGame(t); },
        [&] { request.GC_StartGameEx(); },
        [&] { request.PassCard(nullptr, &pass); },
        [&] { request.ThrowCard(nullptr, &thrown); },
        [&] { request.GC_LookSafeDeposit(); },
        [&] { request.GC_TakeSafeDeposit(1, 1); },
        [&] { request.GC_SaveDeposit(1); },
        [&] { request.GC_LeaveGameEx(501, 0); },
        [&] { request.GR_UserProp("x"); },
    };
    // The wait is planted anew for each request, and a refusal must leave it as it was as well as
    // send nothing.
    for (size_t i = 0; i < refused.size(); ++i) {
        pend(WAITING_LEAVE_GAME);
        refused[i]();
        EXPECT_EQ(sentCount(), 0u) << "refused #" << i;
        EXPECT_EQ(response().getResponse(), WAITING_LEAVE_GAME);
    }
    // The state is still the pending leave from the loop's last round, so a second leave returns 0
    // where a sent one returns 1.
    EXPECT_EQ(request.GC_LeaveGameEx(501, 0), 0);
    const std::vector<std::function<void()>> sent = {
        [&] { request.GC_StartGame(); },
        [&] { request.GC_ChatToTableEx("a"); },
        [&] { request.GC_SendGamePulse(); },
        [&] { request.GC_AskReRandomTable(); },
        [&] { request.AuctionBanker(0, 0); },
        [&] { request.GC_GetTableInfo(); },
    };
    for (size_t i = 0; i < sent.size(); ++i) {
        // Some of these requests are waited and put their own state in place of the leave, so it
        // has to be planted again before each one. The count runs on from 0 because the refused
        // half sent nothing.
        pend(WAITING_LEAVE_GAME);
        sent[i]();
        EXPECT_EQ(sentCount(), i + 1) << "sent #" << i;
    }
    EXPECT_EQ(response().getResponse(), WAITING_GET_TABLE_INFO);  // replaced the pending one
}

TEST_F(RequestsTest, EnterGameInASoloRoomCarriesThePlayer) {
    // The flag is added to the configs the fixture set. In such a room the 108-byte enter request
    // is followed by a 136-byte player record, 244 bytes in all, and the offsets below count from
    // the record's start at 108.
    hall.room.configs |= CGameWinApp::kConfigSoloRoom;
    std::string text;
    request.GC_EnterGame(text);
    ASSERT_EQ(client.sent.back().body.size(), 244u);
    EXPECT_EQ(client.word(108), 501);                      // the player's user id
    EXPECT_EQ(client.word(108 + 16), 0);                   // its chair
    EXPECT_EQ(client.sent.back().body[108 + 36], 'p');     // its name
}

TEST_F(RequestsTest, EnterGameWithoutTheOwnRecordSendsNothing) {
    GameData::sharedGameData()->clearGamePlayer();
    std::string text;
    // A sent enter request returns 0 too, so the return value alone can't tell a refusal; the sent
    // count does.
    EXPECT_EQ(request.GC_EnterGame(text), 0);
    EXPECT_EQ(sentCount(), 0u);
}

// The size is 64 bytes plus 4 for each card: 27 cards give 64 + 108 = 172, and the largest
// accepted count, 64, gives 320.
TEST_F(RequestsTest, ThrowSizeFollowsTheCardCountAndRefusesCountsBeyondTheRecord) {
    struct Case {
        int count;
        size_t bytes;  // 0: nothing sent
    } cases[] = {{0, 64}, {27, 172}, {64, 320}, {65, 0}, {-1, 0}};
    for (const Case& c : cases) {
        // The previous throw left its wait behind. With it cleared, WAITING_NOTHING below shows
        // that a refused throw registers no wait.
        response().wait(0, WAITING_NOTHING);
        client.sent.clear();
        // The record is built with a count between 0 and 64, and the real count is written over it
        // afterwards, so 65 and -1 reach the request unchanged.
        _tagCARDS_THROW thrown = throwOf(c.count < 0 ? 0 : std::min(c.count, 64));
        thrown.unite.count = c.count;
        request.ThrowCard(nullptr, &thrown);
        if (c.bytes == 0) {
            EXPECT_TRUE(client.sent.empty()) << c.count;
            EXPECT_EQ(response().getResponse(), WAITING_NOTHING);
        } else {
            ASSERT_EQ(client.sent.size(), 1u) << c.count;
            EXPECT_EQ(client.sent.back().body.size(), c.bytes) << c.count;
        }
    }
}

TEST_F(RequestsTest, ChatKeepsSixtyTwoBytesCutAtAWholeCharacter) {
    // The kept column counts bytes, not characters. The letter after the two-byte character is a
    // literal of its own, because a hex escape would take a following b as one more digit.
    struct Case {
        const char* name;
        std::string text;
        size_t kept;
    } cases[] = {
        {"short", "hello", 5},
        {"ascii, long", std::string(70, 'a'), 62},
        // 61 ASCII bytes, then a two-byte GBK character that would pass byte 62
        {"gbk at the limit", std::string(61, 'a') + "\xC4\xE3" + "b", 61},
        {"gbk inside", std::string(60, 'a') + "\xC4\xE3" + "bb", 62},
    };
    for (const Case& c : cases) {
        request.GC_ChatToTableEx(c.text);
        const std::string& body = client.sent.back().body;
        ASSERT_EQ(body.size(), 128u) << c.name;
        EXPECT_EQ(body.substr(48, c.kept), c.text.substr(0, c.kept)) << c.name;
        // The rest of the body must be zero. With 61 bytes kept, that is everything from 48 + 61 =
        // 109 to 127, so half a character left at byte 62 would be found here.
        EXPECT_EQ(body.find_first_not_of('\0', 48 + c.kept), std::string::npos) << c.name;
    }
}

TEST_F(RequestsTest, GameMessageWithoutBodyIsItsHeader) {
    // With no body the pointer may be null; the length word at +16 is then 0 and the message ends
    // after the header.
    request.SendMsgToServer(19840327, 0, nullptr, false);
    EXPECT_EQ(client.sent.back().body.size(), 20u);
    EXPECT_EQ(client.word(16), 0);
    EXPECT_FALSE(client.sent.back().wait);
}

TEST_F(RequestsTest, RefusedAsksSendNothing) {
    EXPECT_EQ(request.GC_ApplyWelfareEx(1, 2), 0);  // kind above 1
    hall.room.configs = 0;                          // deposit may not move during the game
    EXPECT_EQ(request.GC_TakeSafeDeposit(10, 1), 0);
    EXPECT_EQ(request.GC_SaveBackDeposit(10), 0);
    EXPECT_EQ(sentCount(), 0u);
    // Comparing the whole log shows that the two deposit requests each report 60017 to the layer,
    // while the refused welfare request reports nothing.
    EXPECT_EQ(layer.calls, (std::vector<std::string>{"safeBoxFailed 60017", "safeBoxFailed 60017"}));
}

TEST_F(RequestsTest, AWaitedSendTheConnectionRefusesLeavesNothingPending) {
    // A refused send must leave neither a wait nor an armed timer, or the table would be held up
    // by a reply that cannot come.
    client.refusing = true;
    request.GC_StartGameEx();
    EXPECT_EQ(response().getResponse(), WAITING_NOTHING);
    EXPECT_FALSE(layer.called("arm 20"));
    client.refusing = false;
    request.GC_StartGameEx();  // not refused by a stale entry
    EXPECT_EQ(response().getResponse(), WAITING_START_GAME);
}

// Both calls run on the same state, background first, so the idle case also shows that going to
// the background does not block coming back. A running game stops only the background message:
// that row expects 0 + 1 = 1 message.
TEST_F(RequestsTest, BackgroundAndForegroundOnlyForAnIdleSeatInASoloRoom) {
    struct Case {
        const char* name;
        bool solo, running, ready;
        int pending;
        bool background, foreground;
    } cases[] = {
        {"idle seat", true, false, false, 0, true, true},
        {"not solo", false, false, false, 0, false, false},
        {"game running", true, true, false, 0, false, true},
        {"ready", true, false, true, 0, false, false},
        {"pending", true, false, false, WAITING_START_GAME, false, false},
    };
    for (const Case& c : cases) {
        hall.room.configs = c.solo ? CGameWinApp::kConfigSoloRoom : 0;
        c.running ? app->GameRun() : app->GameStop();
        app->GetGameInfo()->SetChairReady(0, c.ready);
        // A pending row gets the session 5; the others pass 0 and 0, which clears what the row
        // before left.
        response().wait(c.pending ? 5 : 0, c.pending);
        client.sent.clear();
        EXPECT_EQ(request.GC_AppEnterBackground(), c.background ? 1 : 0) << c.name;
        EXPECT_EQ(request.GC_AppEnterForeground(), c.foreground ? 1 : 0) << c.name;
        EXPECT_EQ(client.sent.size(), size_t(c.background) + size_t(c.foreground)) << c.name;
        for (const auto& sent : client.sent) EXPECT_EQ(sent.body.size(), 40u) << c.name;
    }
}

TEST_F(RequestsTest, DestroyingTheRequestObjectDestroysTheConnection) {
    // The connection is declared outside the inner block so that its counter can still be read
    // once the owner is gone. The count must be exactly 1: a second destruction would be as wrong
    // as none.
    RecordingClient other;
    { CMyRequest owner(&other); }
    EXPECT_EQ(other.destroyed, 1);
}

}  // namespace
