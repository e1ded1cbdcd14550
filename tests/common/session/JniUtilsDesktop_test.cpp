// The Java bridge on the desktop host: no Java virtual machine, so every wrapper answers its
// default and touches nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "common/session/GameData.h"
#include "common/jni/JniHelper.h"
#include "common/jni/JniUtils.h"
#include "common/jni/Vibrator.h"
#include "tests/common/jni/JniDefaults.h"

namespace {

class JniUtilsDesktop : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(JniHelper::getJavaVM(), nullptr); }
    void TearDown() override { GameData::purgeGameData(); }
};

TEST_F(JniUtilsDesktop, EveryWrapperAnswersItsDefault) {
    for (const jnidefaults::Case& wrapper : jnidefaults::cases()) {
        EXPECT_EQ(wrapper.call(), wrapper.fallback) << wrapper.wrapper;
    }
    jnidefaults::callEveryVoidWrapper();
    Vibrator::VibrateShort();
    Vibrator::VibrateLong();
    Vibrator::CancelVibrate();
    Vibrator::VibratePattern(2);
}

TEST_F(JniUtilsDesktop, BufferGettersAndVersionInfoLeaveTheirOutputsAlone) {
    void (*getters[])(char*) = {JniUtils_getWifiId,   JniUtils_getImei,
                                JniUtils_getImsi,     JniUtils_getSimSerialNumber,
                                JniUtils_getSystemId, JniUtils_getHallUniqueID};
    for (auto getter : getters) {
        char buffer[32];
        std::memset(buffer, 'x', sizeof buffer);
        getter(buffer);
        EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(32, 'x'));
    }
    int major = 7, minor = 8, build = 9;
    JniUtils_getVersionInfo(major, minor, build);
    EXPECT_EQ(major * 100 + minor * 10 + build, 789);
}

TEST_F(JniUtilsDesktop, BrowserFlagStillFollowsThePayCalls) {
    JniUtils_hideBrowser();  // whatever an earlier test left
    EXPECT_FALSE(JniUtils_hideBrowser());
    JniUtils_makePayParams("order");
    EXPECT_TRUE(JniUtils_hideBrowser());
    EXPECT_FALSE(JniUtils_hideBrowser());
}

TEST_F(JniUtilsDesktop, NoJavaMapWithoutAnEnvironment) {
    std::map<std::string, std::string> content{{"key", "value"}};
    EXPECT_EQ(createJavaMapObject(&content), nullptr);
    EXPECT_EQ(createJavaMapObject(nullptr), nullptr);
}

TEST_F(JniUtilsDesktop, HardIdIsThirtyOneZerosAndPhysAddrStaysEmpty) {
    GameData::forgetHardId();
    char hardId[32] = {};
    GameData::sharedGameData()->getHardId(hardId);
    EXPECT_EQ(std::string(hardId), std::string(31, '0'));
    char physAddr[32] = {};
    GameData::sharedGameData()->getPhysAddr(physAddr);
    EXPECT_EQ(std::string(physAddr), "");
}

}  // namespace
