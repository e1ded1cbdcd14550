// The status bar: the clock through the clock seam, the battery gauge while charging and
// discharging, the low-power profile, and the game activity's native reports.
#include "common/jni/BatteryChangedInfo.h"
#include "game/table/CTimeInfoPlane.h"
#include "game/table/MainActivityNatives.h"
#include "tests/game/table/SidePanelTest.h"

namespace {

// Tests the status bar that the scene creates for itself. Battery changes go in through the
// activity's native function, as on the device, and the results are read from the bar's gauge,
// flash and clock.
class StatusBarTest : public sidepanels::SidePanelTest {
protected:
    void SetUp() override {
        SidePanelTest::SetUp();
        // shared() returns a reference, so the assignment clears what earlier tests left in it. It
        // must come before build(), which creates the bar.
        CTimeInfoPlane::shared() = CTimeInfoPlane::Shared();
        ASSERT_NE(build(), nullptr);
        bar = dynamic_cast<CTimeInfoPlane*>(child(CGameScene::kStatusBarTag));
        ASSERT_NE(bar, nullptr);
    }
    static void report(int level, int status) {
        Java_com_qelmo_mobile_quib_MainActivity_batteryChangeNotify(nullptr, nullptr, level, status);
    }
    // The gauge after each of `count` charging steps, in whole percent.
    std::vector<int> stages(int count) {
        // Each advance lasts exactly one charging step, so each entry is one stage. The gauge is a
        // fraction, and adding 0.5 before the cut rounds it: 0.2917 becomes 29.
        std::vector<int> seen;
        for (int i = 0; i < count; ++i) {
            engine::FrameDriver::advance(CTimeInfoPlane::kChargeStepSeconds);
            seen.push_back(static_cast<int>(bar->getGauge() * 100 + 0.5f));
        }
        return seen;
    }
    CTimeInfoPlane* bar = nullptr;
};

TEST_F(StatusBarTest, WithoutTheJavaSideEachMissingMethodIsLoggedAndTheBarStillStands) {
    enginetest::LogCapture log;
    // A second bar is created while the log is being captured, because the scene's own bar was
    // made in SetUp, before the capture began.
    CTimeInfoPlane* another = CTimeInfoPlane::create();
    ASSERT_NE(another, nullptr);
    for (const char* method : {"getBatteryLevel", "getBatteryStatus", "getWifiLevel", "getWifiState"}) {
        const std::string line = std::string("jni: ") + method + " not exist.";
        EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), line), log.lines.end()) << line;
    }
    EXPECT_FALSE(another->isCharging());
}

TEST_F(StatusBarTest, TheClockShowsTheLocalTimeAndMovesEveryMinute) {
    EXPECT_EQ(bar->getClock()->getString(), "09:00");
    EXPECT_EQ(bar->getZOrder(), 5);
    engine::FrameDriver::advance(59);
    EXPECT_EQ(bar->getClock()->getString(), "09:00");
    // 59 + 61.5 seconds make 120.5 since the start, just past the second full minute, hence 09:02.
    engine::FrameDriver::advance(61.5);
    EXPECT_EQ(bar->getClock()->getString(), "09:02");
    layer->createCurrentTime();
    EXPECT_EQ(child(CGameScene::kStatusBarTag), bar) << "a second call leaves the first bar";
}

TEST_F(StatusBarTest, ChargingClimbsInStagesFromTheLevelToFullAndStartsAgain) {
    struct Case {
        int level;
        std::vector<int> stages;
    };
    // The first stage is the reported level itself. From 50 the gauge rises by 12.5 a step: 50,
    // 62.5, 75, 87.5 and 100, seen as 50, 63, 75, 88 and 100. Each list runs past 100 to show the
    // return to the level.
    const Case cases[] = {
        // Six steps of (100 - 15) / 6: seven stages, then again from 15 %.
        {15, {15, 29, 43, 58, 72, 86, 100, 15, 29}},
        // One step: 90 % and full in turn.
        {90, {90, 100, 90, 100}},
        {50, {50, 63, 75, 88, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        report(c.level, 1);  // not charging first: the animation starts over
        report(c.level, CTimeInfoPlane::kCharging);
        EXPECT_TRUE(bar->isCharging());
        EXPECT_TRUE(bar->getFlash()->isVisible());
        EXPECT_EQ(stages(static_cast<int>(c.stages.size())), c.stages);
    }
    report(101, CTimeInfoPlane::kCharging);
    EXPECT_FALSE(bar->isCharging()) << "a level above 100 stops the animation";
    EXPECT_TRUE(bar->getFlash()->isVisible()) << "and leaves the flash shown";
    // Three more seconds must leave the gauge where it stood, which shows that the animation has
    // really stopped and not just lost its charging mark.
    const float gauge = bar->getGauge();
    engine::FrameDriver::advance(3);
    EXPECT_EQ(bar->getGauge(), gauge);
}

TEST_F(StatusBarTest, LowPowerIsAppliedOnceUntilTheNextChargingReport) {
    // The stored brightness of 182 serves as the sign that the low-power profile was written.
    // forget() puts the key back to 0, so that a second write can be told from the first.
    auto lowPowerWrites = [] {
        return engine::UserDefault::shared().getIntegerForKey("screen_bright", 0) == 182;
    };
    auto forget = [] { engine::UserDefault::shared().setIntegerForKey("screen_bright", 0); };
    EXPECT_FALSE(lowPowerWrites()) << "no level from the Java side counts as full";
    EXPECT_FLOAT_EQ(bar->getGauge(), 1);
    // The limit lies between these two reports: 10 percent does not apply the profile and 9
    // percent does.
    report(10, 1);
    EXPECT_FALSE(lowPowerWrites());
    EXPECT_FLOAT_EQ(bar->getGauge(), 0.1f);
    report(9, 1);
    EXPECT_TRUE(lowPowerWrites());
    EXPECT_FLOAT_EQ(engine::UserDefault::shared().getFloatForKey("background_vol", 0), 0.5f);
    EXPECT_EQ(engine::UserDefault::shared().getIntegerForKey("silence_mode", 0), 1);
    forget();
    report(8, 1);
    EXPECT_FALSE(lowPowerWrites()) << "once";
    // The charging report lifts the once-only lock, so the next low level without charging writes
    // the profile again.
    report(8, CTimeInfoPlane::kCharging);
    report(8, 1);
    EXPECT_TRUE(lowPowerWrites()) << "again after a charging report";
    EXPECT_FALSE(bar->getFlash()->isVisible());
}

TEST_F(StatusBarTest, TheNativeReportsPostBatteryAndWifi) {
    int battery = 0, wifi = 0;
    BatteryChangedInfo* seen = nullptr;
    // The observers are registered under the fixture and capture local variables by reference, so
    // both must be removed before the test returns.
    engine::NotificationCenter::shared().addObserver(this, "Battery", [&](engine::Ref* object) {
        ++battery;
        seen = dynamic_cast<BatteryChangedInfo*>(object);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->level, 42);
        EXPECT_EQ(seen->status, 2);
    });
    engine::NotificationCenter::shared().addObserver(this, "Wifi", [&](engine::Ref*) { ++wifi; });
    report(42, 2);
    // Only the arrival of the Wi-Fi notice is counted; its two values are not checked.
    Java_com_qelmo_mobile_quib_MainActivity_wifiChangeNotify(nullptr, nullptr, 3, 1);
    EXPECT_EQ(battery, 1);
    EXPECT_EQ(wifi, 1);
    EXPECT_TRUE(bar->isCharging()) << "the bar hears the same report";
    engine::NotificationCenter::shared().removeObserver(this, "Battery");
    engine::NotificationCenter::shared().removeObserver(this, "Wifi");
}

}  // namespace
