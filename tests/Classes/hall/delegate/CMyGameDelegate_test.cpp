/*
 * Drives the game delegate against recording fakes and compares what reaches them, in order, with
 * what each operation should pass on. The delegate is shared by all the tests, and its tables,
 * scene factory, phone credit connection and event log are plain pointers put in place from
 * outside. The fixture clears them around each test, so every test starts with nothing installed.
 * Several tests use that state first, to show that a hook without its partner does nothing or
 * returns a fallback, and then install a fake and repeat the calls.
 */
#include "Classes/hall/delegate/CMyGameDelegate.h"

#include "Classes/hall/core/IRoom.h"
#include "Classes/hall/delegate/PhoneCredit.h"
#include "Classes/hall/delegate/TableScenes.h"
#include "common/session/HallEvents.h"
#include "common/text/StringUtils.h"
#include "common/ui/Toast.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// One object plays both table roles, so it can be set as the online table and as the current table
// at once. Each call becomes a line of text with its arguments, which lets a single comparison
// check calls, values and order.
class FakeTable : public OnlineTable, public RunningTable {
public:
    Calls calls;
    void disconnect() override { calls.push_back("disconnect"); }
    void showKickedOffDialog(const char* text) override {
        calls.push_back(std::string("dialog ") + text);
    }
    void showToast(const char* text, int duration) override {
        calls.push_back(std::string("toast ") + text + " " + std::to_string(duration));
    }
    void updatePlaneSalary(int amount) override {
        calls.push_back("salary " + std::to_string(amount));
    }
    void onGetAssistSvrOK(int count, _tagASSIST_SERVER*) override {
        calls.push_back("assist " + std::to_string(count));
    }
    void pause() override { calls.push_back("pause"); }
    void resume() override { calls.push_back("resume"); }
};

// Keeps only the names of logged events; their parameters are ignored.
class EventLog : public HallEvents {
public:
    Calls events;
    void logEvent(const char* name, const std::map<std::string, std::string>*) override {
        events.push_back(name);
    }
    void recordHallEvent(int) override {}
};

class CMyGameDelegateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The delegate outlives the single test, so table pointers left by an earlier one are
        // cleared here as well as in TearDown.
        delegate->onlineTable = nullptr;
        delegate->currentTable = nullptr;
        HallEvents::install(&log);
    }
    void TearDown() override {
        delegate->onlineTable = nullptr;
        delegate->currentTable = nullptr;
        // The log is a member of the fixture, so it is withdrawn before it is destroyed.
        HallEvents::install(nullptr);
        TableScenes::install(nullptr);
        PhoneCredit::install(nullptr);
        engine::Director::shared().reset();
        // Drained after the director has been reset, so objects the tests made with create() don't
        // pile up from one test to the next.
        engine::AutoreleasePool::shared().drain();
    }
    static std::string text(const char* key) { return StringUtils::getStringById(key); }

    CMyGameDelegate* delegate = CMyGameDelegate::sharedGameDelegate();
    FakeTable table;
    EventLog log;
};

TEST_F(CMyGameDelegateTest, ALevelStartsAtItsBound) {
    struct Case {
        // Values stand in pairs on either side of a bound: 39 is still point level 0 and 40 is
        // level 1. The two scales differ, as 1000 gives point level 5 but deposit level 1.
        // Negative values give level 0, and the largest int stays at level 19.
        int value, point, deposit;
    } cases[] = {
        {-5, 0, 0},           {0, 0, 0},           {39, 0, 0},           {40, 1, 0},
        {119, 1, 0},          {120, 2, 0},         {999, 5, 0},          {1000, 5, 1},
        {346559, 18, 10},     {346560, 19, 10},    {8663999, 19, 18},    {8664000, 19, 19},
        {2147483647, 19, 19},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CMyGameDelegate::pointLevel(c.value), c.point) << c.value;
        EXPECT_EQ(CMyGameDelegate::depositLevel(c.value), c.deposit) << c.value;
    }
    // The level's number completes the string key: 40 points give level 1 and so G_POINT_LEVEL_1.
    EXPECT_EQ(std::string(delegate->getPointLevel(40)), text("G_POINT_LEVEL_1"));
    EXPECT_EQ(std::string(delegate->getDepositLevel(8664000)), text("G_DEPOSIT_LEVEL_19"));
}

TEST_F(CMyGameDelegateTest, QuickStartPrefersTheFirstChoiceAndNeverTheOfflineRoom) {
    struct Room {
        int id, options;
    };
    // A room with 0x10 wins over an earlier room without it, so room 2 beats room 1. A room with
    // 0x04 alone is passed over, but 0x14 is accepted because it also has 0x10. The room numbered
    // -2000 is not picked even with 0x10; that number is the answer when no other room will do.
    struct Case {
        std::vector<Room> rooms;
        int chosen;
    } cases[] = {
        {{}, -2000},
        {{{1, 0x04}, {2, 0x04}}, -2000},
        {{{1, 0}, {2, 0x10}}, 2},
        {{{-2000, 0x10}, {3, 0x04}, {4, 0}}, 4},
        {{{-2000, 0}, {5, 0x14}}, 5},
    };
    for (const Case& c : cases) {
        RefArray<IRoom>* rooms = RefArray<IRoom>::create();
        for (const Room& room : c.rooms) {
            _tagROOM record{};
            record.nRoomID = room.id;
            record.nOptions = room.options;
            rooms->add(IRoom::create(record));
        }
        EXPECT_EQ(delegate->GetQuickStartRoomID(rooms), c.chosen);
    }
    // A missing list gives the same answer as an empty one.
    EXPECT_EQ(delegate->GetQuickStartRoomID(nullptr), -2000);
    // Five cases and the null list make six clicks. The click is logged even when no room was
    // found.
    EXPECT_EQ(log.events, Calls(6, "HALL_CLICK_QUICKSTART"));
}

TEST_F(CMyGameDelegateTest, TheTableHooksActOnlyOnARunningOnlineTable) {
    static _tagASSIST_SERVER servers[1];
    // Calls each hook once in a fixed order, so the three rounds below differ only in which table
    // pointers are set.
    auto everyHook = [&] {
        delegate->onNotifyKickedOffAgainLogin();
        delegate->onNotifyKickedOffByAdmin();
        delegate->onNotifyQuerySalary(10);
        delegate->onNotifyTakeSalary(20);
        delegate->onNotifyTakeGiftFailed("no gift");
        delegate->onNotifyTakeGiftSucceed(1);
        delegate->onNotifyTakeSalaryFailed("no salary");
        delegate->onGetAssistSvrOK(1, servers);
        delegate->onPause();
        delegate->onResume();
    };
    delegate->currentTable = &table;  // the offline table: paused and resumed only
    everyHook();
    EXPECT_EQ(table.calls, (Calls{"pause", "resume"}));

    table.calls.clear();
    // Both pointers now lead to the same object. Pause and resume must still arrive once each, not
    // once per pointer.
    delegate->onlineTable = &table;
    everyHook();
    std::string shortToast = " " + std::to_string(Toast::kShort);
    // A kick closes the connection before its dialog is shown. Taking a salary shows the toast
    // first and then updates the amount, while a query only updates it.
    EXPECT_EQ(table.calls, (Calls{"disconnect", "dialog " + text("G_LOGON_AGAIN"), "disconnect",
                                  "dialog " + text("G_KICKEDOFF_BYADMIN"), "salary 10",
                                  "toast " + text("G_SALARY_GOT") + shortToast, "salary 20",
                                  "toast no gift" + shortToast,
                                  "toast " + text("G_GIFT_GOT") + shortToast,
                                  "toast no salary" + shortToast, "assist 1", "pause", "resume"}));

    table.calls.clear();
    delegate->onlineTable = nullptr;
    delegate->currentTable = nullptr;
    everyHook();
    EXPECT_TRUE(table.calls.empty());
}

class FakeScenes : public TableScenes {
public:
    // Two separate scenes, so handing out the wrong one would be noticed.
    engine::Scene* online = engine::Scene::create();
    engine::Scene* offline = engine::Scene::create();
    engine::Scene* onlineScene() override { return online; }
    engine::Scene* offlineScene() override { return offline; }
    engine::Layer* settingLayer() override { return nullptr; }
};

TEST_F(CMyGameDelegateTest, TheTableScenesComeFromTheInstalledFactory) {
    engine::Director& director = engine::Director::shared();
    // Without a factory there is no scene to give, and the answer is null.
    EXPECT_EQ(delegate->getOfflineScene(), nullptr);
    delegate->onStart();  // nothing installed: nothing replaced
    director.step(0);
    EXPECT_EQ(director.getRunningScene(), nullptr);

    FakeScenes scenes;
    TableScenes::install(&scenes);
    EXPECT_EQ(delegate->getOfflineScene(), scenes.offline);
    // A scene has to be running before onStart can replace it. The step that follows lets the
    // director carry out the change.
    director.runWithScene(engine::Scene::create());
    delegate->onStart();
    director.step(0);
    EXPECT_EQ(director.getRunningScene(), scenes.online);
}

class FakeCredit : public PhoneCredit {
public:
    Calls calls;
    // The comma expression records the call and then yields 7, a value that can't be mistaken for
    // the -1 returned when nothing is installed.
    int note(const std::string& call) { return calls.push_back(call), 7; }
    int SendEnterActSvrInfo(bool) override { return note("enter"); }
    int SendExchangeHuaFeiInfo(int amount, char* phone, bool) override {
        return note("exchange " + std::to_string(amount) + " " + phone);
    }
    int SendHuaFeiTicketLotteryInfo(bool) override { return note("lottery"); }
    int SendUserEnterActPageInfo(bool) override { return note("page"); }
    void setListener(IHuaFeiActRequest*) override { note("listener"); }
    void setConnectPar(const std::string& host, const std::string& port) override {
        note("target " + host + ":" + port);
    }
    int connect() override { return note("connect"); }
    void release() override { note("release"); }
    int addSvr(const std::string& host, const std::string& port) override {
        return note("add " + host + ":" + port);
    }
    void SendHuaFeiActInfoBroadcast(int kind, int amount, bool) override {
        note("broadcast " + std::to_string(kind) + " " + std::to_string(amount));
    }
    void disconnectBroadcastSvr() override { note("close"); }
};

TEST_F(CMyGameDelegateTest, ThePhoneCreditOperationsReachTheInstalledConnection) {
    // A writable array, because the exchange takes its phone number as a non-const char pointer.
    char phone[] = "13800000000";
    auto everyOperation = [&] {
        // Braced initialisers are evaluated from left to right, so the calls are recorded in the
        // order written here.
        return std::vector<int>{delegate->SendEnterActSvrInfo(true),
                                delegate->SendExchangeHuaFeiInfo(30, phone, true),
                                delegate->SendHuaFeiTicketLotteryInfo(false),
                                delegate->SendUserEnterActPageInfo(false),
                                delegate->HuaFeiActSvrConnect(),
                                delegate->AddHuaFeiBroadcastSvr("127.0.0.1", "9")};
    };
    // With no connection installed the six operations that return a value give -1, and the two
    // calls below must simply do nothing.
    EXPECT_EQ(everyOperation(), std::vector<int>(6, -1));
    delegate->SetHuaFeiActObj(nullptr);
    delegate->HuaFeiActSvrDisConnect();

    FakeCredit credit;
    PhoneCredit::install(&credit);
    // The fake's own result has to come back unchanged through the delegate.
    EXPECT_EQ(everyOperation(), std::vector<int>(6, 7));
    delegate->SetHuaFeiActObj(nullptr);
    delegate->setHuaFeiConnectTarget("127.0.0.1", "8");
    delegate->HuaFeiActSvrDisConnect();
    delegate->SendHuaFeiBroadcastInfo(2, 30, false);
    delegate->CloseBroadcastSvrConnect();
    // Only calls made after the installation appear: the six operations first, then the five that
    // return nothing. The earlier round left no trace.
    EXPECT_EQ(credit.calls,
              (Calls{"enter", "exchange 30 13800000000", "lottery", "page", "connect",
                     "add 127.0.0.1:9", "listener", "target 127.0.0.1:8", "release",
                     "broadcast 2 30", "close"}));
}

TEST_F(CMyGameDelegateTest, AHallEventIsLoggedByItsKeyAndANumberWithoutKeyIsNot) {
    // Number 79 has a string key and number 1 has none, so two calls leave one event.
    delegate->recordHallEvent(79);
    delegate->recordHallEvent(1);
    EXPECT_EQ(log.events, Calls{text("HALL_RECORD_EVENT_79")});
    // Guards the comparison above, which would also hold if the key's text were empty on both
    // sides.
    EXPECT_FALSE(log.events[0].empty());
}

}  // namespace
