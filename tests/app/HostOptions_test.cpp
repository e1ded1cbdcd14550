/*
 * Checks how command-line arguments become host options, and which combinations are refused with a
 * message. Each test passes its arguments through one helper, which puts the program name in front
 * and returns either the parsed options or nothing. Tables of cases cover the conversion of
 * seconds to frames and the refusals.
 */
#include "app/HostOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::HostOptions;

// The vector is taken by value, so adding the program name leaves the caller's case untouched.
std::optional<HostOptions> parse(std::vector<const char*> args, std::string* error = nullptr) {
    args.insert(args.begin(), "quib");
    return HostOptions::parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(HostOptionsTest, DefaultsToAWindowOf1280By720) {
    auto options = parse({});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->frameSize, engine::Size(1280, 720));
    EXPECT_FALSE(options->headless);
    EXPECT_TRUE(options->screenshotPath.empty());
}

TEST(HostOptionsTest, ReadsAHeadlessRunWithAScreenshot) {
    auto options = parse({"--size", "854x480", "--headless", "--frames", "90", "--screenshot",
                          "out.png", "--screenshot-frame", "30"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->frameSize, engine::Size(854, 480));
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 90);
    EXPECT_EQ(options->screenshotPath, "out.png");
    EXPECT_EQ(options->screenshotFrame, 30);
}

TEST(HostOptionsTest, ReadsTheSettingsFileAndTheStandIns) {
    auto options = parse({"--settings", "my.json", "--stand-ins"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->settingsPath, "my.json");
    EXPECT_TRUE(options->standIns);
    // A second parse without arguments shows the defaults and that nothing carries over from the
    // first.
    options = parse({});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->settingsPath, "");
    EXPECT_FALSE(options->standIns);
}

TEST(HostOptionsTest, HeadlessTimeBecomesWholeFrames) {
    struct Case {
        std::vector<const char*> args;
        int frames;
    };
    // Seconds are divided by the frame time and rounded, but never below one frame: 0.5 s gives
    // 30, while 0.001 s would be 0.06 of a frame and still gives 1. A frame count is used as
    // given.
    const Case cases[] = {
        {{"--headless"}, 60},  // one second unless told
        {{"--headless", "--seconds", "0.5"}, 30},
        {{"--headless", "--seconds", "0.2"}, 12},  // 0.2 / (1/60) rounds to 12, not 11
        {{"--headless", "--seconds", "0.001"}, 1},
        {{"--headless", "--frames", "7"}, 7},
    };
    for (const Case& c : cases) {
        auto options = parse(c.args);
        ASSERT_TRUE(options);
        EXPECT_EQ(options->headlessFrames(1.0 / 60), c.frames) << c.args.back();
    }
}

TEST(HostOptionsTest, RefusesWhatItCannotRun) {
    // Covers missing, empty and malformed values, sizes out of range, and options that clash or
    // lack their partner: frames and seconds both set the run's length, so they can't be combined,
    // and a frame count needs a headless run. "nan" has its own case because it compares false
    // with every number and would slip past a plain check for negative values.
    const std::vector<std::vector<const char*>> bad = {
        {"--size"},
        {"--size", "1280"},
        {"--size", "0x720"},
        {"--size", "1280x-1"},
        {"--size", "99999x720"},
        {"--size", "12a0x720"},
        {"--headless", "--frames", "0"},
        {"--headless", "--frames", "ten"},
        {"--headless", "--seconds", "-1"},
        {"--headless", "--seconds", "nan"},
        {"--headless", "--frames", "3", "--seconds", "1"},
        {"--frames", "3"},
        {"--screenshot-frame", "3"},
        {"--screenshot", ""},
        {"--settings"},
        {"--settings", ""},
        {"--fullscreen"},
    };
    for (const auto& args : bad) {
        // Fresh for each case, so a message left by an earlier refusal can't satisfy the check.
        std::string error;
        EXPECT_FALSE(parse(args, &error)) << args.front();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
