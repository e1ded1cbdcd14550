// The status bar against a real Java virtual machine running the game activity's stand-in:
// the levels it reads at its start, and the battery the activity reports through the native
// exports.
#include <jni.h>

#include "common/jni/JavaString.h"
#include "game/table/CTimeInfoPlane.h"
#include "game/table/MainActivityNatives.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UserDefault.h"
#include "tests/common/jni/JvmTest.h"

namespace {

constexpr const char* kActivity = "com/qelmo/mobile/quib/MainActivity";

// The two exports, registered on the activity's class as the library's loading does.
void registerExports() {
    // Registration is done once per process. The flag is set last: a failed ASSERT_EQ returns
    // early and leaves it false, so the next test tries again.
    static bool done = false;
    if (done) return;
    JNIEnv* env = jvmtest::env();
    jclass activity = env->FindClass(kActivity);
    const JNINativeMethod methods[] = {
        {const_cast<char*>("batteryChangeNotify"), const_cast<char*>("(II)V"),
         reinterpret_cast<void*>(Java_com_qelmo_mobile_quib_MainActivity_batteryChangeNotify)},
        {const_cast<char*>("wifiChangeNotify"), const_cast<char*>("(II)V"),
         reinterpret_cast<void*>(Java_com_qelmo_mobile_quib_MainActivity_wifiChangeNotify)},
    };
    ASSERT_EQ(env->RegisterNatives(activity, methods, 2), JNI_OK);
    env->DeleteLocalRef(activity);
    done = true;
}

// The Java side reports, as the activity does.
void javaReports(const char* method, int level, int status) {
    JNIEnv* env = jvmtest::env();
    jclass activity = env->FindClass(kActivity);
    // The call goes through the static Java method into the virtual machine and from there to the
    // registered C++ export, so it needs registerExports() first.
    env->CallStaticVoidMethod(activity, env->GetStaticMethodID(activity, method, "(II)V"), level, status);
    jvmtest::noException();
    env->DeleteLocalRef(activity);
}

// Collects log lines while it lives. The sink captures nothing and finds its object through
// current(), so use one instance at a time: a second would take over the lines, and its end would
// remove the sink for both.
struct LogLines {
    LogLines() {
        current() = this;
        platform::setLogSink([](const char* line) { current()->lines.push_back(line); });
    }
    ~LogLines() { platform::setLogSink(nullptr); }
    static LogLines*& current() {
        static LogLines* lines = nullptr;
        return lines;
    }
    // Compares whole lines; a line that merely contains the text does not count.
    bool has(const std::string& text) const {
        for (const std::string& line : lines) if (line == text) return true;
        return false;
    }
    std::vector<std::string> lines;
};

class StatusBarJvmTest : public jvmtest::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        registerExports();
        engine::Director::shared().reset();
        engine::UserDefault::reset();
        // The test adds its bar to the running scene, so a fresh one must run before the test
        // body.
        engine::Director::shared().runWithScene(engine::Scene::create());
        // Puts the shared state back to its defaults, so levels left by an earlier test do not
        // carry over.
        CTimeInfoPlane::shared() = CTimeInfoPlane::Shared();
    }
    void TearDown() override {
        engine::Director::shared().reset();
        engine::UserDefault::reset();
        JvmTest::TearDown();
    }
};

TEST_F(StatusBarJvmTest, TheBarReadsTheActivityAndFollowsItsReports) {
    // The levels must be set before the bar is created: a level of 30 then gives a gauge of 30 /
    // 100 = 0.3, and status 1 does not count as charging.
    jvmtest::StandIn::setInt("getBatteryLevel", 30);
    jvmtest::StandIn::setInt("getBatteryStatus", 1);
    LogLines log;
    CTimeInfoPlane* bar = CTimeInfoPlane::create();
    ASSERT_NE(bar, nullptr);
    engine::Director::shared().getRunningScene()->addChild(bar);
    EXPECT_TRUE(log.has("jni: getBatteryLevel exist."));
    EXPECT_TRUE(log.has("jni: getWifiState exist."));
    EXPECT_FLOAT_EQ(bar->getGauge(), 0.3f);
    EXPECT_FALSE(bar->isCharging());

    javaReports("batteryChangeNotify", 70, CTimeInfoPlane::kCharging);
    EXPECT_TRUE(bar->isCharging());
    javaReports("batteryChangeNotify", 8, 1);
    EXPECT_FALSE(bar->isCharging());
    EXPECT_FLOAT_EQ(bar->getGauge(), 0.08f);
    // The default of 0 makes a missing key fail here, so the value must really have been stored.
    EXPECT_EQ(engine::UserDefault::shared().getIntegerForKey("screen_bright", 0), 182)
        << "the low-power profile";
    javaReports("wifiChangeNotify", 3, 1);
    EXPECT_TRUE(log.has("updateSignal"));
    bar->removeFromParent();
}

}  // namespace
