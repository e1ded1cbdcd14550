// Where every hall event goes: the current hall scene's handler, a dialog on it, or the game
// delegate while a table scene runs; and the flags each event leaves.
#include "tests/Classes/hall/core/HallCoreTestKit.h"

#include <functional>

namespace {

using namespace hallfakes;
using Call = std::function<void(HallCore&)>;

// One row of the routing table: an event, the state it meets, and everything it may leave behind.
// The test compares both call lists and the flags in full, so an extra call or flag fails a row
// just as a lacking one does.
struct Route {
    const char* what;
    Call call;
    // False means that no hall scene is current, which is how the hall sees a running table. The
    // same event can then take another way: a salary of 30 goes to the scene's
    // onQuerySalaryDepositSucceed with a scene, and to the delegate's onNotifyQuerySalary without
    // one.
    bool sceneCurrent;
    // Dialogs are recorded here too, as the lines built by dialogLine and keyDialog. An empty list
    // means that the scene must hear nothing, as with an error text that arrives while a table
    // runs.
    std::vector<std::string> scene;  // the scene's calls
    // The delegate is mostly called while no scene is current, but an administrator's message goes
    // to it even when one is.
    std::vector<std::string> game;   // the game delegate's calls
    // Set just before the call, so that a row can show a flag being dropped. A logon starts with
    // kHallLost and kVersionChecked and must end with kLoggedOn alone.
    int flagsBefore;
    // The complete flag word after the event, not just the changed bits. State is kept even where
    // nothing is shown: a lost hall connection sets kHallLost with or without a scene, and a
    // device mismatch at a table still clears kLoggedOn.
    int flagsAfter;
};

// The mask has each of the low eight bits except 0x04. It serves to clear the flags before a row,
// and as the full starting state in the row that shows a kick by the administrator dropping
// kLoggedOn and nothing else.
const int kAll = 0xFB;  // every flag the core keeps

// Used where a looked-up text is part of a delegate call's line rather than a dialog.
std::string text(const char* key) {
    return StringUtils::getStringById(key);
}

// Built when the test runs, because the expected lines look up texts in the string table. Some
// rows pin down how arguments change on the way: the waiting layer drops its first one, and the
// experience and score dialogs name the limit before the user's own value. The proxy address is
// read lowest byte first, so 0x0401a8c0 becomes 192.168.1.4. In the administrator's message closed
// tags are removed, while the unclosed "<x" stays as text.
std::vector<Route> routes() {
    // Two characters of two bytes each, hence the length of 4 passed with it. The rows that use it
    // capture by copy, because this local is gone by the time the test runs their calls; a
    // reference would dangle. The expected dialogs hold the same words in UTF-8, which shows that
    // the conversion took place.
    const std::string gbkNotice = "\xb2\xe2\xca\xd4";  // "测试" in GBK
    // clang-format off
    return {
        {"room connection error", [](HallCore& h) { h.onRoomSocketError(); }, true,
         {"processConnectError"}, {}, 0, 0},
        {"hall connection error", [](HallCore& h) { h.onHallSocketError(); }, true,
         {"processConnectError"}, {}, 0, HallCore::kHallLost},
        {"hall connection error, table running", [](HallCore& h) { h.onHallSocketError(); },
         false, {}, {}, 0, HallCore::kHallLost},
        {"waiting layer shown", [](HallCore& h) { h.onShowWaitingProcess(3, 1, 15); }, true,
         {"showWaitingProcess(1,15)"}, {}, 0, 0},
        {"waiting layer hidden", [](HallCore& h) { h.onHideWaitingProcess(); }, true,
         {"hideWaitingProcess"}, {}, 0, 0},
        {"error text converted", [=](HallCore& h) { h.onErrorInformation(7, gbkNotice.c_str(), 4); },
         true, {dialogLine("测试")}, {}, 0, 0},
        {"error text while a table runs",
         [=](HallCore& h) { h.onErrorInformation(7, gbkNotice.c_str(), 4); }, false, {}, {}, 0, 0},
        {"administrator message without tags",
         [](HallCore& h) { h.onAdminMsgToRoom("<b>noon</b> stop <x", 19); }, true, {},
         {"onNotifyAdminMsgToRoom(noon stop <x)"}, 0, 0},
        {"logon", [](HallCore& h) { h.onLogonSucceed(); }, true, {"onLogonSucceed"}, {},
         HallCore::kHallLost | HallCore::kVersionChecked, HallCore::kLoggedOn},
        {"version checked", [](HallCore& h) { h.onCheckVersionSucceed(); }, true,
         {"onCheckVersionSucceed"}, {}, 0, HallCore::kVersionChecked},
        {"safe deposit", [](HallCore& h) { h.onQuerySafeDepositSucceed(70, 1); }, true,
         {"onQuerySafeDepositSucceed(70,1)"}, {}, 0, 0},
        {"random key", [](HallCore& h) { h.onGetRndKeySucceed(4242); }, true,
         {"onGetRndKeySucceed(4242)"}, {}, 0, 0},
        {"salary to the scene", [](HallCore& h) { h.onQuerySalaryDepositSucceed(30); }, true,
         {"onQuerySalaryDepositSucceed(30)"}, {}, 0, 0},
        {"salary to the table", [](HallCore& h) { h.onQuerySalaryDepositSucceed(30); }, false, {},
         {"onNotifyQuerySalary(30)"}, 0, 0},
        {"salary taken, table", [](HallCore& h) { h.onTakeSalaryDepositSucceed(); }, false, {},
         {"onNotifyTakeSalary(0)"}, 0, 0},
        {"salary not enough, scene", [](HallCore& h) { h.onTakeSalaryDepositNotEnough(); }, true,
         {}, {}, 0, 0},
        {"salary not enough, table", [](HallCore& h) { h.onTakeSalaryDepositNotEnough(); }, false,
         {},
         {std::string("onNotifyTakeSalaryFailed(") + text("HLS_TAKESALARYDEPOSIT_NOTENOUGH") +
          ")"},
         0, 0},
        {"game information", [](HallCore& h) { h.onQueryUserGameInfoSucceed(); }, true,
         {"onQueryUserGameInfoSucceed"}, {}, 0, HallCore::kGameInfoFresh},
        {"new table", [](HallCore& h) { h.onGetNewTableSucceed(3, 2); }, true,
         {"onGetNewTableSucceed"}, {}, 0, 0},
        {"hidden room's table", [](HallCore& h) { h.onAskEnterGameSucceed(3, 2); }, true,
         {"onGetNewTableSucceed"}, {}, 0, 0},
        {"activation", [](HallCore& h) { h.onGetWebSignSucceed("http://a/?uid=1"); }, true,
         {keyDialog("HLS_LOGON_NEED_ACTIVATE", "ActiveListener", "plain")}, {}, 0, 0},
        {"member answer", [](HallCore& h) { h.onQueryMemberSucceed(1, 2, 3); }, true,
         {"onQueryMemberSucceed(1,2,3)"}, {}, 0, 0},
        {"not a quick account", [](HallCore& h) { h.onNotQuickRegUser(); }, true,
         {keyDialog("HLS_NOT_QUICK_SIGNUP")}, {}, 0, 0},
        {"entered", [](HallCore& h) { h.onEnterRoomOk(); }, true, {"onEnterRoomOk"}, {}, 0, 0},
        {"kicked by the administrator", [](HallCore& h) { h.onKickedOffByAdmin(); }, true,
         {keyDialog("HLS_KICKEDOFF_BYADMIN", "KickedOff")}, {}, kAll, kAll & ~HallCore::kLoggedOn},
        {"kicked by the administrator, table", [](HallCore& h) { h.onKickedOffByAdmin(); }, false,
         {}, {"onNotifyKickedOffByAdmin"}, HallCore::kLoggedOn, 0},
        {"logged on elsewhere", [](HallCore& h) { h.onKickedOffLogonAgain(); }, true,
         {keyDialog("HLS_LOGON_AGAIN", "KickedOff")}, {}, HallCore::kLoggedOn, 0},
        {"logged on elsewhere, table", [](HallCore& h) { h.onKickedOffLogonAgain(); }, false, {},
         {"onNotifyKickedOffAgainLogin"}, HallCore::kLoggedOn, 0},
        {"signed up", [](HallCore& h) { h.onRegUserOk(); }, true, {"onRegUserOk"}, {}, 0,
         HallCore::kSignedUp},
        {"busy", [](HallCore& h) { h.onServiceBusy(); }, true, {keyDialog("HLS_ROOMSERVER_BUSY")},
         {}, 0, 0},
        {"busy, table", [](HallCore& h) { h.onServiceBusy(); }, false, {}, {}, 0, 0},
        {"dxxw room", [](HallCore& h) { h.onRoomNeedDXXW(12); }, true,
         {keyDialog("HLS_ROOM_NEED_DXXW", "RoomNeedDXXW:12")}, {}, 0, 0},
        {"move not enough", [](HallCore& h) { h.onMoveBackDepositNotEnough(); }, true,
         {keyDialog("HLS_MOVESAFEDEPOSIT_NOTENOUGH")}, {}, 0, 0},
        {"transfer not enough", [](HallCore& h) { h.onTransferSafeDepositNotEnough(); }, true,
         {keyDialog("HLS_DEPOSIT_NOTENOUGH")}, {}, 0, 0},
        {"bad key", [](HallCore& h) { h.onMoveSafeDepositInvalidParam(); }, true,
         {keyDialog("HLS_SECUREPWD_KEY_ERROR")}, {}, 0, 0},
        {"playing", [](HallCore& h) { h.onPlayingGame(); }, true,
         {keyDialog("HLS_PLAYING_GAME_NOTTRANS")}, {}, 0, 0},
        {"quick sign-up name taken", [](HallCore& h) { h.onQuickSignUpObjectExist(); }, true,
         {"onSignUpObjectExist"}, {}, 0, 0},
        {"entered twice", [](HallCore& h) { h.onEnterRoomObjectExist(); }, true,
         {keyDialog("HLS_ENTERROOM_AGAIN")}, {}, 0, 0},
        {"same machine", [](HallCore& h) { h.onContinueReg(); }, true, {"onContinueReg"}, {}, 0, 0},
        {"reserved name", [](HallCore& h) { h.onForbidWord(); }, true,
         {keyDialog("HLS_USERNAME_RESERVED")}, {}, 0, 0},
        {"full", [](HallCore& h) { h.onRoomFull(); }, true, {keyDialog("HLS_ROOM_FULL")}, {}, 0, 0},
        {"no room", [](HallCore& h) { h.onRoomNotExist(); }, true,
         {keyDialog("HLS_ROOM_NOT_EXIST")}, {}, 0, 0},
        {"dian xin room", [](HallCore& h) { h.onRoomDianXin(); }, true,
         {keyDialog("HLS_NO_PERMISSION_ROOM")}, {}, 0, 0},
        {"promotion", [](HallCore& h) { h.onMatchScoreNotEnough(); }, true,
         {keyDialog("HLS_NO_PROMOTION")}, {}, 0, 0},
        {"needs logon", [](HallCore& h) { h.onNeedLogon(); }, true,
         {keyDialog("HLS_NEED_LOGON", "ConnectErrorListener")}, {}, HallCore::kLoggedOn, 0},
        {"forbidden address text", [=](HallCore& h) { h.onRoomForbidIp(gbkNotice.c_str(), 4); },
         true, {dialogLine("测试")}, {}, 0, 0},
        {"reset on another device", [](HallCore& h) { h.onResetPasswordHardIdMisMatch(); }, true,
         {keyDialog("HLS_NOT_SIGNUP_DEVICE", "HardidMismatchListener")}, {}, HallCore::kLoggedOn,
         0},
        {"bound elsewhere", [](HallCore& h) { h.onLoginHardIdMisMatch(); }, true,
         {keyDialog("HLS_BINDUSER_ALREADY", "LogonHardidMismatchListener")}, {},
         HallCore::kLoggedOn, 0},
        {"device mismatch, table", [](HallCore& h) { h.onEnterRoomHardIdMisMatch(); }, false, {},
         {}, HallCore::kLoggedOn, 0},
        {"bouts", [](HallCore& h) { h.onBoutNotEnough(12); }, true,
         {dialogLine(fillString("HLS_OUTPUT_BOUT_NOTENOUGH", {12}))}, {}, 0, 0},
        {"room users dropped", [](HallCore& h) { h.onGetRoomUsersOk({}); }, true, {}, {}, 0, 0},
        {"user name unknown", [](HallCore& h) { h.onQueryUserNameObjectNotExsit(); }, true,
         {"onQueryUserNameObjectNotExsit"}, {}, 0, 0},
        {"reset name unknown", [](HallCore& h) { h.onMoveResetPasswordObjectNotExsit(); }, true,
         {keyDialog("HLS_USERNAME_NOT_EXIST")}, {}, 0, 0},
        {"login name unknown", [](HallCore& h) { h.onLoginObjectNotExsit(); }, true,
         {"onLoginObjectNotExsit"}, {}, 0, 0},
        {"experience", [](HallCore& h) { h.onExperienceNotEnough(5, 90); }, true,
         {dialogLine(fillString("HLS_EXPERIENCE_NOTENOUGH", {90, 5}))}, {}, 0, 0},
        {"score over", [](HallCore& h) { h.onScoreOverflow(900, 500); }, true,
         {dialogLine(fillString("HLS_ROOMSCORE_OVERFLOW", {500, 900}))}, {}, 0, 0},
        {"play score over", [](HallCore& h) { h.onPlayScoreOverflow(900, 500); }, true,
         {keyDialog("HLS_ROOMSCORE_OVERFLOW2")}, {}, 0, 0},
        {"old build", [](HallCore& h) { h.onOldHallBuildNo(); }, true, {}, {}, 0, 0},
        {"proxy address dotted", [](HallCore& h) { h.onForbidProxyIp(0x0401a8c0); }, true,
         {dialogLine(fillString("HLS_ROOM_FORBID_PROXYIP", {"192.168.1.4"}))}, {}, 0, 0},
        {"locked", [](HallCore& h) { h.onSystemLocked(); }, true, {keyDialog("HLS_LOGON_LOCKED")},
         {}, 0, 0},
        {"mobile only", [](HallCore& h) { h.onEnterRoomNoThisFunction(); }, true,
         {keyDialog("HLS_ROOM_NOT_SUPPORT_MOBILE_USER")}, {}, 0, 0},
        {"other message", [](HallCore& h) { h.onOtherMessage("plain words"); }, true,
         {dialogLine("plain words")}, {}, 0, 0},
        {"wrong password", [](HallCore& h) { h.onLoginPasswordWrong(); }, true,
         {"onLoginPasswordWrong"}, {}, 0, 0},
        {"welfare", [](HallCore& h) { h.onQueryWelfareConfigComplete(1, 2); }, true,
         {"onQueryWelfareConfigComplete(1,2)"}, {}, 0, 0},
        {"resume", [](HallCore& h) { h.onResume(); }, true, {"onResume"}, {}, 0, 0},
    };
    // clang-format on
}

// Needs no connection: the events are called on the hall directly, as if an answer had already
// been decoded.
class HallCoreRoutingTest : public HallCoreTest {};

TEST_F(HallCoreRoutingTest, EveryEventReachesItsHandlerDialogOrHook) {
    for (const Route& route : routes()) {
        SCOPED_TRACE(route.what);
        // Both logs are emptied for each row, since one hall and one pair of fakes serve the whole
        // table and the lists are compared in full.
        scene.calls.clear();
        game.calls.clear();
        // A null scene puts the hall into the state of a running table. It is set for each row, so
        // the rows do not depend on their order.
        hall->setCurrentScene(route.sceneCurrent ? &scene : nullptr);
        // Clearing comes before setting, otherwise flags left by the row before, such as kLoggedOn
        // after a logon, would show up in this row's result.
        hall->clearFlag(kAll);
        hall->setFlag(route.flagsBefore);
        route.call(*hall);
        EXPECT_EQ(scene.calls, route.scene);
        EXPECT_EQ(game.calls, route.game);
        EXPECT_EQ(hall->getFlags(), route.flagsAfter);
    }
}

TEST_F(HallCoreRoutingTest, TheListenersCallTheirHandlers) {
    // A row fills one of the two listener pointers and leaves the other null. The expected text is
    // the scene call that a click on that button must cause.
    struct Click {
        OnPositiveClickListener* positive;
        OnNegativeClickListener* negative;
        const char* expected;
    };
    // The amount given at creation has to come back unchanged in the scene's handler, as 600 does
    // for the safe box. StartupSkyPay and GameContinueListener sit on the negative button, the
    // others on the positive one. A listener created without a scene must accept the click and do
    // nothing.
    const Click clicks[] = {
        {ConnectErrorListener::create(&scene), nullptr, "onConnectErrorPositiveClick"},
        {MoveSafeBoxDeposit::create(&scene, 600), nullptr, "onMoveDepositPositiveClick(600)"},
        {DepositOverFlow::create(&scene, 7), nullptr, "onTransferDepositPositiveClick(7)"},
        {KeepDeposit::create(&scene, 9), nullptr, "onKeepDepositPositiveClick(9)"},
        {nullptr, StartupSkyPay::create(&scene, 1000), "onStartupSkyPayPositiveClick(1000)"},
        {nullptr, GameContinueListener::create(&scene), "onGameContinueButtonClick"},
        {KickedOff::create(nullptr), nullptr, ""},  // no scene: nothing
    };
    for (const Click& click : clicks) {
        // Needed for the last row: it expects an empty string, which a call left over from the row
        // before would spoil.
        scene.calls.clear();
        if (click.positive) click.positive->onPositiveClick();
        if (click.negative) click.negative->onNegativeClick();
        EXPECT_EQ(scene.last(), click.expected);
    }
}

TEST_F(HallCoreRoutingTest, LogoutUnbindsPushOnlyWhenPushIsOn) {
    // The flag is set first so that its removal by logout can be seen.
    hall->setFlag(HallCore::kLoggedOn);
    hall->logout();
    EXPECT_FALSE(hall->hasFlag(HallCore::kLoggedOn));
    // The services fake records what it is asked to do, so an empty list shows that logout made no
    // call to it.
    EXPECT_TRUE(services.calls.empty()) << "push is off in the default configuration";
}

TEST_F(HallCoreRoutingTest, TheUpdateStatusDecidesWhetherTheHallNeedsAnUpdate) {
    struct Case {
        int status;
        int remind;
        bool expected;
    };
    // Status 1 needs the update whatever the reminder says, status 2 only while the reminder is
    // on, and 0 and 3 do not need it even with the reminder on.
    const Case cases[] = {{0, 1, false}, {1, 0, true}, {2, 1, true}, {2, 0, false}, {3, 1, false}};
    for (const Case& c : cases) {
        hall->setHallUpdateStatus(c.status);
        // The reminder is read from the stored user settings, which keep their value between
        // cases, so it is written again for each one.
        engine::UserDefault::shared().setIntegerForKey("remindupdate", c.remind);
        EXPECT_EQ(hall->needUpdateHall(), c.expected) << c.status << " " << c.remind;
    }
    // Resetting must leave the reminder switched on, so that an update of status 2 is announced
    // again.
    hall->resetRemindUpdate();
    EXPECT_TRUE(hall->remindUpdate());
}

TEST_F(HallCoreRoutingTest, ADialogWhileATableRunsIsNotShownAndMakesNoListener) {
    // Without a current scene there is nothing to carry a dialog. These handlers must return
    // quietly, although the same amounts do open dialogs when a scene is current: 2000 too much,
    // 60 left for the day and 990 missing.
    hall->setCurrentScene(nullptr);
    hall->onDepositOverFlow(5000, 3000);
    hall->onInputLimitDaily(40, 100);
    hall->onEnterRoomDepositNotEnough(10, 1000);
    EXPECT_TRUE(scene.calls.empty());
}

}  // namespace
