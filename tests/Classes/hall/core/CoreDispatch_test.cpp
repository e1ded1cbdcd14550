// The dispatch of replies and notifications: which callback a message reaches, with what it
// read, or which result text it leaves.
#include "tests/Classes/hall/core/CoreTestKit.h"

#include "Classes/hall/core/IArea.h"
#include "Classes/hall/core/IRoom.h"

#include <vector>

namespace {

using hallfakes::Bytes;
using hallfakes::resultText;
using Lines = std::vector<std::string>;

// Both helpers clear the recorded calls just before they deliver, so the lines they return come
// from that one message and not from the request or an earlier row.
class DispatchTest : public hallfakes::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        connectHall();
        hall->sent.clear();
    }
    // A waited request of this operation is out on the hall; its answer is delivered.
    Lines answerOperation(int operation, int id, const std::string& payload) {
        core->clearStatus();
        // httpGetRequest takes the operation as an argument, so it can stand in for the real
        // request of each tested operation. Operation 0 sends nothing.
        if (operation) core->httpGetRequest(0, "", operation);
        delegate.calls.clear();
        // Type 2 with the session of the request just sent marks an answer; the core picks the
        // callback for reply 10 by the operation that waits.
        deliver(hall, 2, id, operation ? hall->lastSession() : 0, payload);
        return delegate.outcomes();
    }
    Lines notification(int id, const std::string& payload = {}) {
        core->clearStatus();
        delegate.calls.clear();
        // Type 1 with session 0 arrives unasked, and clearStatus has left nothing waiting, so the
        // id alone decides what is called.
        deliver(hall, 1, id, 0, payload);
        return delegate.outcomes();
    }
};

struct Case {
    int operation;  // 0: a notification (type 1, session 0)
    int id;
    std::string payload;
    Lines expected;
};

// Several rows sit at a length limit: with operation 18 a reply of 92 bytes is accepted and one of
// 91 gives the failure text. Counts and lengths inside a payload are bounded by what arrived:
// 80702 has a 20-byte header and 8-byte entries, so 12 further bytes hold 1 entry though the count
// says 3, and a count of -1 gives 0. In the same way 50803 with length 999 and 5 bytes of text
// from offset 72 reports 5.
TEST_F(DispatchTest, EachMessageReachesItsCallbackOrItsText) {
    // The text of result 10100 is what a payload too short for its record must leave in place of
    // the callback.
    const std::string failed = resultText(10100);
    // clang-format off
    const Case cases[] = {
        // Reply 10 by operation.
        {1, 10, "", {}},
        {6, 10, Bytes().word(4, 100).word(8, 200), {"onQuerySafeDepositSucceed(100,200)"}},
        {6, 10, Bytes().word(4, 100), {failed}},  // 8 of the 12 bytes it reads
        {7, 10, Bytes().word(4, 50), {"onQueryBackDepositSucceed(50)"}},
        {8, 10, "", {"onMoveSafeDepositSucceed"}},
        {10, 10, "", {"onTransferSafeDepositSucceed"}},
        {12, 10, Bytes().word(0, 31337), {"onGetRndKeySucceed(31337)"}},
        {12, 10, "", {failed}},
        {16, 10, "", {"onQueryUserNameSucceed"}},
        {17, 10, Bytes(36).word(4, 1).word(12, 2).word(16, 3), {"onQueryMemberSucceed(1,2,3)"}},
        {17, 10, Bytes(20).word(4, 1), {failed}},
        {18, 10, Bytes(92).word(8, 900), {"onQueryUserGameInfoSucceed"}},
        {18, 10, Bytes(91), {failed}},
        {19, 10, Bytes().word(8, 66), {"onQuerySalaryDepositSucceed(66)"}},
        {24, 10, "", {"onModifyUserNameSucceed"}},
        {26, 10, "", {"onTakeSalaryDepositSucceed"}},
        {27, 10, "", {"onResetPasswordSucceed"}},
        {28, 10, Bytes(44).word(4, 7).word(8, 2), {"onGetNewTableSucceed(7,2)"}},
        {28, 10, Bytes(44).word(4, 7).word(8, 5), {failed}},  // chair outside 0..4
        {28, 10, Bytes().word(4, 7), {failed}},
        {29, 10, Bytes(16).word(4, 8).word(8, 4), {"onAskEnterGameSucceed(8,4)"}},
        {34, 10, Bytes(96).text(0, std::string(32, 'u')).text(32, "pass"),
         {"onQuickSignUpSucceed(" + std::string(32, 'u') + ",pass,16)"}},
        {35, 10, "", {"onRegNickInfoSucceed"}},
        {36, 10, Bytes(48).word(4, 4).word(8, 5).word(12, 6),
         {"onUpdateSpecifyUserInfoSucceed(4,5,6)"}},
        {38, 10, Bytes(20 + 124).word(0, 1).word(20 + 24, 41000).text(20 + 28, "10.0.0.9"),
         {"onGetAssistSvrOK(1,10.0.0.9:41000)"}},
        {38, 10, Bytes(20 + 124).word(0, 5).text(48, std::string(96, 'h')),
         {"onGetAssistSvrOK(1," + std::string(95, 'h') + ":0)"}},  // count cut, host ended
        {38, 10, Bytes(20).word(0, -4), {"onGetAssistSvrOK(0,)"}},
        {5, 10, "", {}},
        {99, 10, "", {}},
        // Refusals that depend on the operation.
        {8, 60005, "", {"onMoveSafeDepositNotEnough"}},
        {26, 60005, "", {"onTakeSalaryDepositNotEnough"}},
        {4, 60005, Bytes().word(0, 10).word(4, 2000), {"onEnterRoomDepositNotEnough(10,2000)"}},
        {4, 60005, Bytes().word(0, 10), {failed}},
        {28, 60005, "", {"onGetNewTableDepositNotEnough"}},
        {0, 60005, "", {}},  // not an answer: no text is mapped
        {4, 60017, "", {"onEnterRoomNoThisFunction"}},
        {1, 60017, "", {resultText(60017)}},
        {27, 60027, "", {"onResetPasswordHardIdMisMatch"}},
        {1, 60027, "", {"onLoginHardIdMisMatch"}},
        {4, 60027, "", {"onEnterRoomHardIdMisMatch"}},
        {6, 60027, "", {resultText(60027)}},
        {8, 60029, "", {"onMoveSafeDepositContinuePwdWrong"}},
        {1, 60029, "", {"onLogonContinuePwdWrong"}},
        {16, 1000, "", {"onQueryUserNameObjectNotExsit"}},
        {1, 1000, "", {"onLoginObjectNotExsit"}},
        {18, 1000, "", {"onQueryGameUserInfoObjectNotExsit"}},
        {0, 1000, "", {resultText(1000)}},
        {15, 1001, "", {"onSignUpObjectExist"}},
        {34, 1001, "", {"onQuickSignUpObjectExist"}},
        {4, 1001, "", {"onEnterRoomObjectExist"}},
        {8, 1011, "", {"onMoveSafeDepositInvalidParam"}},
        {12, 1011, "", {resultText(1011)}},
        {1, 1020, "", {"onLoginPasswordWrong"}},
        {20, 60031, "bad wealth", {"onErrorInformation(20,bad wealth,10)"}},
        // Notifications and replies by id alone.
        {0, 50839, "", {"onKickedOffByAdmin"}},
        {0, 80104, "", {"onKickedOffByAdmin"}},
        {0, 80103, "", {"onKickedOffLogonAgain"}},
        {0, 60009, "", {"onRoomFull"}},
        {0, 60006, Bytes().word(0, 1).word(4, 2), {"onExperienceNotEnough(1,2)"}},
        {0, 60008, Bytes().word(0, 3), {failed}},
        {0, 60019, "", {"onSystemLocked", resultText(60019)}},
        {0, 60037, Bytes().word(0, 1).word(4, 9), {"onScoreOverflow(1,9)"}},
        {0, 60046, Bytes().word(0, 1700000000), {"onForbidEnterRoom(1700000000)"}},
        {0, 60066, Bytes().word(0, 0x0100007f), {"onForbidProxyIp(16777343)"}},
        {0, 60092, Bytes().word(0, 5).word(4, 6), {"onKeepDepositLimit(5,6)"}},
        {0, 60100, "", {"onUserLocked"}},
        {0, 60101, "", {"onUserForbidden", resultText(60101)}},
        {0, 1010, "", {"onUpdateSpecifyUserInfoDataError"}},
        {0, 39001, Bytes().word(0, 8080), {"onRegUserOk"}},
        {0, 39001, "", {failed}},
        {0, 60033, std::string("ip text\0tail", 12), {"onRoomForbidIp(ip text,7)"}},
        {0, 80800, "no terminator", {"onSystemMessage(no terminator,13)"}},
        {0, 80703, Bytes().word(0, 1).text(4, "Novice|Expert|"),
         {"onGetGameLevelOk(Novice|Expert|)"}},
        {0, 80703, "ab", {failed}},
        {0, 50803, Bytes(72).word(68, 5).text(72, "admin words"), {"onAdminMsgToRoom(admin,5)"}},
        {0, 50803, Bytes(72).word(68, 999).text(72, "short"), {"onAdminMsgToRoom(short,5)"}},
        {0, 50803, Bytes(72).word(68, -1).text(72, "x"), {"onAdminMsgToRoom(,0)"}},
        {0, 50803, Bytes(71), {failed}},
        {0, 80702, Bytes(20 + 16).word(0, 2).word(20, 9).word(24, 33), {"onGetRoomUsersOk(2)"}},
        {0, 80702, Bytes(20 + 12).word(0, 3), {"onGetRoomUsersOk(1)"}},
        {0, 80702, Bytes(20).word(0, -1), {"onGetRoomUsersOk(0)"}},
        {0, 115600, Bytes(112).word(24, 5000), {"onPayResult(5000)"}},
        {0, 115600, Bytes(111), {failed}},
        {0, 111150, "", {"onMatchFinished"}},
        {0, 10000, "", {resultText(10000)}},
        {0, 424242, "", {}},
    };
    // clang-format on
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.id) + " operation " + std::to_string(test.operation) +
                     ", " + std::to_string(test.payload.size()) + " bytes");
        // Operation 0 chooses the unasked path. This is why 60005 calls onMoveSafeDepositNotEnough
        // under operation 8 but leaves nothing as a notification.
        Lines got = test.operation ? answerOperation(test.operation, test.id, test.payload)
                                   : notification(test.id, test.payload);
        EXPECT_EQ(got, test.expected);
    }
}

// An answer of 1 from the delegate makes the core add the result text after the callback. For
// 60009 the callback stays alone even then.
TEST_F(DispatchTest, ADelegateThatDoesNotHandleLeavesTheText) {
    delegate.answer = 1;
    EXPECT_EQ(notification(1020), (Lines{"onLoginPasswordWrong", resultText(1020)}));
    EXPECT_EQ(notification(60009), (Lines{"onRoomFull"})) << "no text for 60009";
}

TEST_F(DispatchTest, AreasKeepTheirOrderAndRoomsAreOrderedByLayOrder) {
    // An area reply is a 16-byte header with the count at 0, then records of 108 bytes. The third
    // record starts at 16 + 2 x 108 = 232 and carries id 102.
    Bytes areas(16 + 3 * 108);
    areas.word(0, 3);
    for (int i = 0; i < 3; ++i) areas.word(16 + 108 * i, 100 + i).text(16 + 108 * i + 44, "area");
    EXPECT_EQ(answerOperation(2, 10, areas), (Lines{"onGetAreasSucceed(3)"}));
    ASSERT_EQ(delegate.areas->size(), 3u);
    EXPECT_EQ(delegate.areas->at(2)->getAreaId(), 102);
    EXPECT_EQ(delegate.areas->at(0)->getRooms()->size(), 0u);

    // Lay orders 5, 3, 5, 1 arrive; 1, 3, 5, 5 result with the two 5s in arrival order.
    const int orders[] = {5, 3, 5, 1};
    Bytes rooms(16 + 4 * 420);
    rooms.word(0, 4);
    for (int i = 0; i < 4; ++i) {
        rooms.word(16 + 420 * i, 200 + i).word(16 + 420 * i + 16, orders[i]);
    }
    EXPECT_EQ(answerOperation(3, 10, rooms), (Lines{"onGetRoomsSucceed(4)"}));
    std::vector<int> ids;
    for (IRoom* room : delegate.rooms->objects()) ids.push_back(room->getRoomId());
    // Room 203 has order 1 and 201 has 3; 200 and 202 share order 5, so a sort that does not keep
    // equal elements in place could swap them and fail here.
    EXPECT_EQ(ids, (std::vector<int>{203, 201, 200, 202}));

    // A count beyond the payload reads the whole records it holds; a short header nothing.
    rooms.word(0, 1000);
    // After the header, 4 x 420 + 7 bytes remain; the 7 bytes of "partial" are less than a record
    // and are left out.
    EXPECT_EQ(answerOperation(3, 10, rooms.str() + "partial"), (Lines{"onGetRoomsSucceed(4)"}));
    // The count at offset 0 is present, but 12 bytes do not fill the 16-byte header, so the reply
    // fails instead of giving an empty list.
    EXPECT_EQ(answerOperation(2, 10, Bytes(12).word(0, 1)), (Lines{resultText(10100)}));
}

TEST_F(DispatchTest, ServerListsAreStoredBoundedByThePayload) {
    // The list has a 20-byte header and 236-byte records with the address at 40 of each. The count
    // claims 7 while the bytes hold 2, and 2 are stored.
    Bytes list(20 + 2 * 236);
    list.word(0, 7).text(20 + 40, "10.1.1.1").text(20 + 236 + 40, std::string(32, 'z'));
    notification(80691, list);
    ASSERT_EQ(storage.saved.size(), 1u);
    EXPECT_EQ(storage.saved[0], "hall 2 10.1.1.1 " + std::string(32, 'z'));
    // A negative count is stored as an empty list instead of being skipped: the call still reaches
    // the storage.
    notification(80691, Bytes(20).word(0, -2));
    EXPECT_EQ(storage.saved.back(), "hall 0");
}

TEST_F(DispatchTest, TheLogonAndTheActivationFillTheSession) {
    _tagLOGON_SUCCEED logon{};
    logon.nUserID = 31;
    logon.nNickSex = 1;
    std::memcpy(logon.szUniqueID, std::string(32, 'q').data(), 32);
    std::string record(reinterpret_cast<char*>(&logon), sizeof logon);
    // The answer below does not go to this request: answerOperation clears the status and sends
    // its own with operation 1.
    core->login("someone", "pw");
    EXPECT_EQ(answerOperation(1, 60090, record), (Lines{"onLogonSucceed"}));
    EXPECT_EQ(core->getUserId(), 31);
    EXPECT_EQ(core->getUniqueID(), std::string(32, 'q'));
    EXPECT_EQ(answerOperation(1, 60090, record.substr(0, 103)), (Lines{resultText(10100)}));

    // 60081 keeps the address and asks for the web sign; its reply appends the query.
    Bytes activation(136);
    // The user id is at 0, 32 characters follow at 8 and the address at 40. The web-sign request
    // repeats the first two, with the characters moved to offset 4.
    activation.word(0, 31).text(8, "0123456789abcdef0123456789abcdef").text(40, "http://act/x");
    answerOperation(1, 60081, activation);
    ASSERT_EQ(hall->last().requestId, 30121);
    EXPECT_EQ(hallfakes::wordAt(hall->last().bytes, 0), 31);
    EXPECT_EQ(hall->last().bytes.substr(4, 32), "0123456789abcdef0123456789abcdef");
    // Operation 30 is now waiting, which is how the reply with the general id 10 below is taken as
    // the web sign.
    EXPECT_EQ(core->hallPendingOperation(), 30);
    delegate.calls.clear();
    answer(hall, 10, Bytes(280).word(0, 31).text(8, "SIG"));
    EXPECT_EQ(delegate.outcomes(), (Lines{"onGetWebSignSucceed(http://act/x?uid=31&sign=SIG)"}));
}

// An enter record puts the player in the room, but the callback needs a table and a chair too.
// When either is missing after 70000 the core asks with 30520; a missing table after 69996 makes
// it ask with 30521. In both cases no callback comes yet.
TEST_F(DispatchTest, EnterRecordsStoreThePlayerAndAskForATableWhenNeeded) {
    auto enter = [](int table, int chair) {
        // The record holds the token at 12, the user id at 40, the table at 52 and the chair at
        // 56.
        return Bytes(168).word(12, 777).word(40, 31).word(52, table).word(56, chair).str();
    };
    struct Entry {
        int id, table, chair;
        int sent;  // the follow-up request, 0 for none
        Lines expected;
        // The chair the core must hold afterwards: 9 becomes -1, while 0 is kept although the
        // table is missing.
        int keptChair;
    };
    // clang-format off
    const Entry entries[] = {
        {70000, 4, 2, 0, {"onEnterRoomOk"}, 2},
        {70000, 4, -1, 30520, {}, -1},
        {70000, 4, 9, 30520, {}, -1},  // a chair outside 0..4 counts as none
        {70000, -1, 0, 30520, {}, 0},
        {69996, 4, 1, 0, {"onEnterCloakingRoomOk"}, 1},
        {69996, -1, 1, 30521, {}, 1},
    };
    // clang-format on
    auto* room = openRoom();
    for (const Entry& entry : entries) {
        SCOPED_TRACE(std::to_string(entry.id) + " " + std::to_string(entry.table) + "/" +
                     std::to_string(entry.chair));
        core->clearStatus();
        // Opens the wait that the enter record answers. It also clears the in-room flag, so
        // isInRoom below tells about this row.
        core->enterRoom(5, 9, 44);
        // Drops the enter request itself, so that what is counted below is the follow-up.
        room->sent.clear();
        delegate.calls.clear();
        answer(room, entry.id, enter(entry.table, entry.chair));
        EXPECT_EQ(delegate.outcomes(), entry.expected);
        EXPECT_EQ(core->getRoomTokenID(), 777);
        EXPECT_EQ(core->getChairNo(), entry.keptChair);
        EXPECT_TRUE(core->isInRoom());
        ASSERT_EQ(room->sent.size(), entry.sent ? 1u : 0u);
        if (entry.sent) {
            EXPECT_EQ(room->last().requestId, entry.sent);
        }
    }
    core->clearStatus();
    core->enterRoom(5, 9, 44);
    delegate.calls.clear();
    // One byte short of the 168-byte record: the text is left and the in-room flag stays cleared
    // by the enterRoom above.
    answer(room, 70000, enter(1, 1).substr(0, 167));
    EXPECT_EQ(delegate.outcomes(), (Lines{resultText(10100)}));
    EXPECT_FALSE(core->isInRoom());
}

}  // namespace
