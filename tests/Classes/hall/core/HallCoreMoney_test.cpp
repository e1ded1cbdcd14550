// Silver, membership, props and the promotion data.
#include "tests/Classes/hall/core/HallCoreTestKit.h"

#include "Classes/hall/core/IUserGameInfo.h"
#include "Classes/hall/core/PropRecords.h"
#include "common/session/GameData.h"
#include "platform/engine/FrameDriver.h"

#include <climits>

namespace {

using namespace hallfakes;

// Fixture for tests that need a working hall connection. It goes through the connect event and the
// version answer first, so a request made by a test is sent at once and can be answered with
// answer().
class HallCoreMoneyTest : public HallCoreTest {
protected:
    void SetUp() override {
        HallCoreTest::SetUp();
        deliver(hallClient, 1, mc::kEventConnected, 0);
        answer(hallClient, 10, Bytes(kVersionRecordSize).word(0, 2).str());
        // Connecting and the version check can call the scene too, so its log is emptied here and
        // a test sees just the calls it causes itself.
        scene.calls.clear();
    }
    // word() takes byte offsets, so the user type is the fourth 32-bit word of the record. Its
    // lowest bit marks a member: logOn(0) gives a user without membership, logOn(1) a member.
    void logOn(int userType) {
        deliver(hallClient, 1, 60090, 0,
                Bytes(sizeof(_tagLOGON_SUCCEED)).word(0, 1001).word(12, userType).str());
    }
    // Counts from the start of the client's log, which is not emptied between queries, so the
    // numbers the tests expect are running totals.
    int memberQueries() const {
        int n = 0;
        for (const RecordingClient::Sent& sent : hallClient->sent) n += sent.requestId == 30210;
        return n;
    }
    // A 0 at byte 12 means the membership has not arrived and keeps the repeats going; a 1 ends
    // them.
    void memberAnswer(int third) { answer(hallClient, 10, Bytes(48).word(12, third).str()); }
    // Time moves by the amount passed in, so the tests cross the retry delays without really
    // waiting.
    static void step(double seconds) { engine::FrameDriver::advance(seconds); }
};

TEST_F(HallCoreMoneyTest, TheSafeBoxPlanesOperationsGoOverTheHallConnection) {
    struct Operation {
        // The call must come first: its request is what the reply then answers, and the scene
        // handler runs as a result of that reply. An empty reply stands for an answer that carries
        // no data.
        std::function<void(HallCore&)> call;
        int requestId;
        std::string reply;  // answering it
        std::string handled;
    };
    const Operation operations[] = {
        {[](HallCore& h) { h.onTransferDeposit(100); }, 30181, "", "onTransferSafeDepositSucceed"},
        {[](HallCore& h) { h.onGetRndKey(); }, 30120, Bytes(4).word(0, 4242).str(),
         "onGetRndKeySucceed(4242)"},
        {[](HallCore& h) { h.onMoveSaveDeposit(50, 1234); }, 30180, "", "onMoveSafeDepositSucceed"},
        {[](HallCore& h) { h.onQueryDeposit(); }, 30161, Bytes(12).word(4, 70).word(8, 1).str(),
         "onQuerySafeDepositSucceed(70,1)"},
    };
    for (const Operation& operation : operations) {
        operation.call(*hall);
        EXPECT_EQ(hallClient->last().requestId, operation.requestId);
        answer(hallClient, 10, operation.reply);
        EXPECT_EQ(scene.last(), operation.handled);
    }
}

TEST_F(HallCoreMoneyTest, ThePhoneCreditRoomIsReachedOnItsGamePort) {
    // The room ID comes from the configuration, so the test holds whatever ID is set there. The
    // game port is the room's last field plus 20000: 1500 gives 21500, while 50000 gives 70000,
    // above the limit of 65535. The lookup also fails while no area is known.
    int roomId = GameData::sharedGameData()->getConfig().getHuaFeiActRoom();
    std::string host, port;
    EXPECT_FALSE(hall->getHuaFeiActRoomPar(host, port));
    giveAreas({{1, {{roomId, 0, 0, 1500}}}});
    ASSERT_TRUE(hall->getHuaFeiActRoomPar(host, port));
    EXPECT_EQ(host + ":" + port, "127.0.0.1:21500");
    giveAreas({{1, {{roomId, 0, 0, 50000}}}});
    EXPECT_FALSE(hall->getHuaFeiActRoomPar(host, port)) << "70000 is no port";
}

TEST_F(HallCoreMoneyTest, DepositDialogsComputeTheirDifferencesInSixtyFourBits) {
    struct Case {
        const char* what;
        std::function<void(HallCore&)> call;
        std::string expected;
    };
    // The widest difference two ints can have, 2147483647 + 2147483648 = 4294967295. The cast
    // comes before the subtraction because in int it would overflow.
    const long long big = static_cast<long long>(INT_MAX) - INT_MIN;
    // The dialog text carries the full 64-bit difference, but a listener takes an int, so its
    // amount stops at INT_MAX. With 10 held and 1000 needed, 990 are missing: the safe box
    // listener gets 990 and the payment listener the whole 1000. A daily limit of 100 with 40 used
    // leaves 60; with 100 used nothing is left, and the dialog names tomorrow and has no listener.
    const Case cases[] = {
        {"too little to enter", [](HallCore& h) { h.onEnterRoomDepositNotEnough(10, 1000); },
         "showDepositNotEnoughDialog(" + fillString("HLS_DEPOSIT_NOTENOUGH_ROOM", {1000, 990}) +
             "|MoveSafeBoxDeposit:990|StartupSkyPay:1000)"},
        {"too much", [](HallCore& h) { h.onDepositOverFlow(5000, 3000); },
         dialogLine(fillString("HLS_DEPOSIT_OVERFLOW_ROOM", {3000, 2000}), "DepositOverFlow:2000",
                    "plain")},
        {"too much, words at their ends",
         [](HallCore& h) { h.onDepositOverFlow(INT_MAX, INT_MIN); },
         dialogLine(fillString("HLS_DEPOSIT_OVERFLOW_ROOM", {INT_MIN, big}),
                    "DepositOverFlow:" + std::to_string(INT_MAX), "plain")},
        {"too little, words at their ends",
         [](HallCore& h) { h.onEnterRoomDepositNotEnough(INT_MIN, INT_MAX); },
         "showDepositNotEnoughDialog(" + fillString("HLS_DEPOSIT_NOTENOUGH_ROOM", {INT_MAX, big}) +
             "|MoveSafeBoxDeposit:" + std::to_string(INT_MAX) +
             "|StartupSkyPay:" + std::to_string(INT_MAX) + ")"},
        {"daily limit used up", [](HallCore& h) { h.onInputLimitDaily(100, 100); },
         dialogLine(fillString("HLS_INPUTLIMIT_TOMORROW", {100}))},
        {"daily limit left", [](HallCore& h) { h.onInputLimitDaily(40, 100); },
         dialogLine(fillString("HLS_INPUTLIMIT_DAILY", {100, 60}), "DepositLimitDaily:60")},
        {"daily limit, words at their ends",
         [](HallCore& h) { h.onInputLimitDaily(INT_MIN, INT_MAX); },
         dialogLine(fillString("HLS_INPUTLIMIT_DAILY", {INT_MAX, big}),
                    "DepositLimitDaily:" + std::to_string(INT_MAX))},
        {"keep some", [](HallCore& h) { h.onKeepDepositLimit(800, 300); },
         dialogLine(fillString("HLS_KEEP_DEPOSIT", {500, 300}), "KeepDeposit:500")},
        {"keep some, words at their ends",
         [](HallCore& h) { h.onKeepDepositLimit(INT_MAX, INT_MIN); },
         dialogLine(fillString("HLS_KEEP_DEPOSIT", {big, INT_MIN}),
                    "KeepDeposit:" + std::to_string(INT_MAX))},
    };
    // The scene's log is not emptied between cases. Each expected line differs from the others, so
    // a case that shows nothing fails against the line before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.call(*hall);
        EXPECT_EQ(scene.last(), c.expected);
    }
}

TEST_F(HallCoreMoneyTest, PayResultsChangeTheKeptSilverOrScore) {
    struct Case {
        int kind, target, value;
        int deposit, score;
    };
    // The rows build on each other. Kind 2 brings the deposit to 700; kind 1 with target 0 changes
    // neither value, so 700 stays; kind 1 with target 1 sets the score to 55. The scene is told
    // the value in each case, even when nothing kept has changed.
    const Case cases[] = {{2, 0, 700, 700, 0}, {1, 0, 900, 700, 0}, {1, 1, 55, 700, 55}};
    for (const Case& c : cases) {
        _tagPAY_RESULT record{};
        record.nPayKind = c.kind;
        record.nTarget = c.target;
        record.nValue = c.value;
        hall->onPayResult(&record);
        IUserGameInfo* info = core->getUserGameInfo();
        EXPECT_EQ(info->getDeposit(), c.deposit);
        EXPECT_EQ(info->getScore(), c.score);
        EXPECT_EQ(scene.last(), "onPayResult(" + std::to_string(c.value) + ")");
    }
    // A second argument of 0 adds and 1 subtracts, and the new total is returned: 700 + 100 = 800,
    // then 800 - 300 = 500.
    EXPECT_EQ(hall->onUpdateDeposit(100, 0), 800);
    EXPECT_EQ(hall->onUpdateDeposit(300, 1), 500);
}

TEST_F(HallCoreMoneyTest, TheMembershipArrivesAtTheThirdQuery) {
    logOn(0);
    // The first query leaves at once; a repeat is due 3 s after an answer of 0. The steps of 2.5 s
    // and 0.75 s add up to 3.25 s, so the second query falls inside the second step.
    hall->updateMemberInfo();
    EXPECT_EQ(memberQueries(), 1);
    memberAnswer(0);
    step(2.5f);
    EXPECT_EQ(memberQueries(), 1) << "the next query waits 3 s";
    step(0.75f);
    EXPECT_EQ(memberQueries(), 2);
    memberAnswer(0);
    step(3.25f);
    EXPECT_EQ(memberQueries(), 3);
    memberAnswer(1);
    // The answer of 1 has to reach the user's kept type as its lowest bit, the same bit a logon
    // record brings.
    EXPECT_EQ(core->getUserType() & 1, 1);
    EXPECT_EQ(hallClient->ids().back(), 30210) << "30522 goes to the room, which is not open";
    EXPECT_EQ(hall->getMemberRetries(), 0);
    // Ten seconds would hold three more retry delays, so an unchanged count shows that the timer
    // has stopped.
    step(10);
    EXPECT_EQ(memberQueries(), 3);
    EXPECT_TRUE(services.calls.empty());
}

TEST_F(HallCoreMoneyTest, TenRepeatedFailuresReportThePurchaseAsFailed) {
    logOn(0);
    hall->updateMemberInfo();
    // Eleven answers of 0 use up the first query and its ten repeats. The last step gives a
    // twelfth query its chance to appear, and the count of 11 shows that none does.
    for (int i = 0; i < 11; ++i) {
        memberAnswer(0);
        step(3.25f);
    }
    EXPECT_EQ(memberQueries(), 11) << "the first query and ten repeats";
    EXPECT_EQ(services.calls, (std::vector<std::string>{"onBuyVipResultFailed"}));

    services.stopListening();  // no wealth listener: the scene hears it
    hall->updateMemberInfo();
    for (int i = 0; i < 11; ++i) {
        memberAnswer(0);
        step(3.25f);
    }
    EXPECT_EQ(scene.last(), "onBuyVipResultFailed");
}

TEST_F(HallCoreMoneyTest, AMemberAlreadyHearsOfSuccessHalfASecondLater) {
    // A user already marked as a member needs no query. The report is still delayed: nothing after
    // 0.25 s, and one call once 0.75 s have passed.
    logOn(1);
    hall->updateMemberInfo();
    EXPECT_EQ(memberQueries(), 0);
    step(0.25f);
    EXPECT_TRUE(services.calls.empty());
    step(0.5f);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"onBuyVipResultSucceed"}));
}

TEST_F(HallCoreMoneyTest, WealthAnswersReachTheStoresListener) {
    // Plain ASCII reads the same in GBK and UTF-8, so the text comes through the conversion
    // unchanged.
    std::string gbk = "err";
    hall->onQueryWealthSucceed(12.0);
    hall->onExchangeWealthSucceed();
    // The first argument picks the listener's method: 20 is a failed query and 25 a failed
    // exchange, both passed on with code 10100. The text is shown in a dialog on the scene as
    // well.
    hall->onErrorInformation(20, gbk.c_str(), 3);
    hall->onErrorInformation(25, gbk.c_str(), 3);
    EXPECT_EQ(services.calls, (std::vector<std::string>{
                                  "onQueryWealthResultSucceed(12)", "onExchangeWealthResultSucceed",
                                  "onQueryWealthResultFailed(10100,err)",
                                  "onExchangeWealthResultFailed(10100,err)"}));
    EXPECT_EQ(scene.last(), dialogLine("err"));
}

TEST_F(HallCoreMoneyTest, AssistServersRenewThePropClient) {
    // The array is on the heap because the hall takes it over, which is why the test does not
    // delete it. The braces zero the records. A count of 0 with a null array is accepted and still
    // renews the client, with no server.
    auto* servers = new _tagASSIST_SERVER[2]{};
    std::strcpy(servers[0].szServerIP, "10.0.0.1");
    std::strcpy(servers[1].szServerIP, "10.0.0.2");
    hall->onGetAssistSvrOK(2, servers);  // takes the array
    hall->onGetAssistSvrOK(0, nullptr);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"renew(2,10.0.0.1,10.0.0.2)", "renew(0)"}));
}

TEST_F(HallCoreMoneyTest, BroadcastServersAreRegisteredOnce) {
    // One room per area is used, the first: room 11 gives 1200 + 20000 = 21200, and room 12's
    // 21300 is not registered. The second call must not add the same address again.
    giveAreas({{1, {{11, 0, 0, 1200}, {12, 0, 0, 1300}}}, {2, {}}, {3, {{31, 0, 0, 45600}}}});
    hall->setHuaFeiBroadcastSvr();
    hall->setHuaFeiBroadcastSvr();
    EXPECT_EQ(game.calls, (std::vector<std::string>{"AddHuaFeiBroadcastSvr(127.0.0.1,21200)"}))
        << "area 2 has no room; area 3's game port 65600 is no port";
}

TEST_F(HallCoreMoneyTest, VideoTasksAndBoughtPropsUpdateWhatIsKept) {
    _tagMoraviTask task{};
    task.bValid = 1;
    task.nSeconds = 90;
    hall->NTF_GetMoraviTask(&task);
    EXPECT_EQ(hall->getVideoSeconds(), 90);
    EXPECT_TRUE(hall->getVideoTaskValid());
    // The award itself succeeded, but with bValid at 0 its 5 seconds must not replace the 90 kept
    // from the task.
    _tagMoraviAward award{};
    award.bSucceeded = 1;
    award.bValid = 0;
    award.nSeconds = 5;
    hall->NTF_AwardMoravi(&award);
    EXPECT_EQ(hall->getVideoSeconds(), 90) << "an invalid task's award changes nothing";
    tagBUY_PROP_OK bought{};
    bought.nUserID = 0;
    bought.nKind = 1;
    bought.nCount = 4;
    hall->NTF_BuyPropOK(&bought);  // no running scene: no toast, still counted
    _tagUserHuaFeiTicketData ticket{};
    ticket.bytes[3] = 9;
    hall->setTicketData(&ticket);
    EXPECT_EQ(hall->getTicketData()->bytes[3], 9);
    // After the reset the getter returns null, so users of the ticket data have to check for it.
    hall->resetTicketData();
    EXPECT_EQ(hall->getTicketData(), nullptr);
}

}  // namespace

#include "common/ui/Toast.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"

namespace {

using namespace hallfakes;

// The text of the running scene's toast.
std::string toastText() {
    // Gives an empty string when no scene runs, when the scene has no toast, or when the toast has
    // no label, so a test compares text without checking for null.
    engine::Scene* running = engine::Director::shared().getRunningScene();
    engine::Node* toast = running ? running->getChildByTag(Toast::kTag) : nullptr;
    if (!toast) return "";
    for (engine::Node* child : toast->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
    }
    return "";
}

// Uses the plain fixture without a connection, since the notification is handed straight to the
// hall.
class HallCorePropsTest : public HallCoreTest {};

// Regression: the bought-prop text was formatted in GBK with UTF-8 titles and converted.
TEST_F(HallCorePropsTest, TheBoughtPropTextIsUtf8Throughout) {
    // The toast is looked up on the running scene, so a scene is started and one frame of zero
    // length is stepped before the purchase arrives.
    engine::Director::shared().runWithScene(engine::Scene::create());
    engine::Director::shared().step(0);
    tagBUY_PROP_OK bought{};
    bought.nKind = 1;
    bought.nCount = 4;
    hall->NTF_BuyPropOK(&bought);
    // The title comes from the string table and appears twice in the sentence, followed by the new
    // count of 4. A wrong encoding of either the title or the fixed words would break the
    // comparison.
    std::string flower = StringUtils::getStringById("HLS_PLAYERINFO_FLOWER_TITLE");
    EXPECT_EQ(toastText(), "购买" + flower + "成功, 当前拥有" + flower + "数为4");
}

}  // namespace
