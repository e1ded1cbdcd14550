/*
 * Checks the clock in its fixed and system modes and the log's formatting, each through shared
 * state that a test puts back when it is done.
 */
#include "platform/base/Clock.h"
#include "platform/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { platform::Clock::useSystem(); }
};

TEST_F(ClockTest, FixedClockMovesOnlyWhenAdvanced) {
    platform::Clock::setFixed(1700000000, 250000);
    EXPECT_EQ(platform::Clock::time(), 1700000000);
    EXPECT_EQ(platform::Clock::now().micros, 250000);
    // 250000 + 750000 micros make a full second, so the carry goes into time() and micros returns
    // to 0.
    platform::Clock::advance(0.75);
    EXPECT_EQ(platform::Clock::time(), 1700000001);
    EXPECT_EQ(platform::Clock::now().micros, 0);
    EXPECT_EQ(platform::Clock::microseconds(), 1700000001000000LL);
}

TEST_F(ClockTest, SystemClockIsNearTheRealTime) {
    platform::Clock::setFixed(5);
    platform::Clock::useSystem();
    EXPECT_FALSE(platform::Clock::isFixed());
    EXPECT_NEAR(static_cast<double>(platform::Clock::time()), static_cast<double>(::time(nullptr)),
                2.0);
}

std::vector<std::string> lines;

TEST(Log, FormatsIntoTheSink) {
    lines.clear();
    // The lambda captures nothing, so the lines it collects live at namespace scope.
    platform::setLogSink([](const char* line) { lines.emplace_back(line); });
    platform::log("HallCore::onHallSocketError() %d", 7);
    // The sink goes back before the ASSERT, which would return early and leave it installed.
    platform::setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "HallCore::onHallSocketError() 7");
}

}  // namespace
