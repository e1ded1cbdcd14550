// The device's hard id and physical address, from the Java side's identity getters.
#include <gtest/gtest.h>

#include <string>

#include "common/session/GameData.h"
#include "tests/common/jni/JvmTest.h"

namespace {

namespace StandIn = jvmtest::StandIn;

// GameData keeps a found id for the whole process, so it is forgotten on both sides of each test;
// otherwise an id from one test would answer in another.
class HardIdTest : public jvmtest::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        GameData::forgetHardId();
    }
    void TearDown() override {
        GameData::forgetHardId();
        JvmTest::TearDown();
    }

    static std::string hardId() {
        // 32 bytes hold the 31 characters of an id and its terminator.
        char buffer[32] = {};
        GameData::sharedGameData()->getHardId(buffer);
        return std::string(buffer);
    }
};

const std::string kZeros(31, '0');

// The sources count in the order of the columns: wifi, imei, imsi, sim, hall. An empty or all-zero
// value is passed over, and the winner is filled up with zeros to 31 characters, as in 17 + 14 for
// the wifi address.
TEST_F(HardIdTest, FirstUsableSourceWins) {
    struct Case {
        const char* what;
        const char* wifi;
        const char* imei;
        const char* imsi;
        const char* sim;
        const char* hall;
        std::string expected;
    };
    const std::string imei = "356938035643809";  // 15 digits
    // 32 characters, of which the first 31 are zeros: the closing "1" falls outside the id, so
    // this source is passed over and "x" wins.
    const std::string zerosThenOne = std::string(31, '0') + "1";
    const Case cases[] = {
        {"wifi first", "aa:bb:cc:dd:ee:ff", imei.c_str(), "", "", "",
         "aa:bb:cc:dd:ee:ff" + std::string(14, '0')},
        {"zero wifi passed over", "0000000000000000", imei.c_str(), "", "", "",
         imei + std::string(16, '0')},
        {"empty sources passed over", "", "", "460001234567890", "", "",
         "460001234567890" + std::string(16, '0')},
        {"sim serial", "", "000", "", "89860012345678901234", "",
         "89860012345678901234" + std::string(11, '0')},
        {"hall id last", "", "", "", "", "hall-unique", "hall-unique" + std::string(20, '0')},
        {"long id cut to 31", "", "0123456789012345678901234567890123456789", "", "", "",
         "0123456789012345678901234567890"},
        {"zeros beyond 31 characters count as zeros", zerosThenOne.c_str(), "", "", "", "x",
         "x" + std::string(30, '0')},
    };
    for (const Case& c : cases) {
        // Without this, the id found in the first case would be returned for all the others.
        GameData::forgetHardId();
        StandIn::setString("getWifi", c.wifi);
        StandIn::setString("getImei", c.imei);
        StandIn::setString("getImsi", c.imsi);
        StandIn::setString("getSimSerialNumber", c.sim);
        StandIn::setString("getHallUniqueID", c.hall);
        EXPECT_EQ(hardId(), c.expected) << c.what;
    }
}

TEST_F(HardIdTest, WithoutAnyIdItIsZerosAndJavaIsAskedAgain) {
    EXPECT_EQ(hardId(), kZeros);
    EXPECT_EQ(hardId(), kZeros);
    // Two calls, two questions: the all-zero result is not kept, so an id that turns up later is
    // still found.
    EXPECT_EQ(StandIn::callCount("getWifi"), 2);
    EXPECT_EQ(StandIn::callCount("getHallUniqueID"), 2);

    StandIn::setString("getHallUniqueID", "late");
    EXPECT_EQ(hardId(), "late" + std::string(27, '0'));
}

TEST_F(HardIdTest, AFoundIdIsKeptWithoutAskingJavaAgain) {
    StandIn::setString("getImei", "356938035643809");
    std::string first = hardId();
    StandIn::setString("getImei", "999999999999999");
    EXPECT_EQ(hardId(), first);
    EXPECT_EQ(StandIn::callCount("getImei"), 1);
    // The search stops at the first usable source, so the imsi is never asked for.
    EXPECT_EQ(StandIn::callCount("getImsi"), 0);
}

TEST_F(HardIdTest, ThrowingSourceIsPassedOver) {
    // An exception from one getter must neither end the search nor disturb the Java calls after
    // it.
    StandIn::throwFrom("getWifi");
    StandIn::setString("getImei", "356938035643809");
    EXPECT_EQ(hardId(), "356938035643809" + std::string(16, '0'));
}

// The address is a MAC of 17 characters; all of it reaches the hall.
TEST_F(HardIdTest, PhysAddrKeepsTheWholeMac) {
    StandIn::setString("getWifi", "0a:1b:2c:3d:4e:5f");
    char buffer[32] = {};
    GameData::sharedGameData()->getPhysAddr(buffer);
    EXPECT_EQ(std::string(buffer), "0a:1b:2c:3d:4e:5f");

    // 23 characters this time; only the first 17, the length of a MAC, are handed over.
    StandIn::setString("getWifi", "0a:1b:2c:3d:4e:5f:60:71");
    char longer[32] = {};
    GameData::sharedGameData()->getPhysAddr(longer);
    EXPECT_EQ(std::string(longer), "0a:1b:2c:3d:4e:5f");
}

}  // namespace
