// The host's settings source: which file it reads, and what it says when it has no codec key
// (it once never loaded one, and would have connected with a zeroed key).
#include "app/HostOptions.h"
#include "app/HostSettings.h"
#include "common/config/Settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::HostOptions;
using app::HostSettings;

const std::string kTestSettings = std::string(QUIB_SOURCE_DIR) + "/tests/settings.json";

// The arguments come by value, so putting the program name in front leaves the caller's list
// alone. A command line that does not parse fails the test and yields default options, so the
// caller never dereferences an empty optional.
HostOptions parse(std::vector<const char*> args) {
    args.insert(args.begin(), "quib");
    auto options = HostOptions::parse(static_cast<int>(args.size()), args.data(), nullptr);
    EXPECT_TRUE(options);
    return options ? *options : HostOptions();
}

class HostSettingsTest : public ::testing::Test {
protected:
    // The settings are shared by the process: a key loaded by one test would otherwise still be
    // there for the next.
    void TearDown() override { Settings::shared().reset(); }
};

TEST_F(HostSettingsTest, TheFlagThenTheEnvironmentThenTheStandInsNameTheFile) {
    struct Case {
        std::vector<const char*> args;
        const char* environment;
        std::string file;
    };
    const Case cases[] = {
        {{"--settings", "a.json"}, "b.json", "a.json"},
        {{"--settings", "a.json", "--stand-ins"}, nullptr, "a.json"},
        {{}, "b.json", "b.json"},
        {{"--stand-ins"}, "b.json", "b.json"},
        {{"--stand-ins"}, nullptr, kTestSettings},
        {{"--stand-ins"}, "", kTestSettings},
        {{}, nullptr, ""},  // never the test settings unless told
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HostSettings::path(parse(c.args), c.environment), c.file)
            << (c.environment ? c.environment : "(unset)");
    }
}

TEST_F(HostSettingsTest, AFileThatCannotBeReadStopsTheHost) {
    std::string error;
    EXPECT_FALSE(HostSettings::load(parse({"--settings", "/no/such/settings.json"}), nullptr,
                                    &error, nullptr));
    // The message has to carry the path, so that the user can see which file was meant.
    EXPECT_NE(error.find("/no/such/settings.json"), std::string::npos) << error;
}

TEST_F(HostSettingsTest, WithoutAUsableKeyTheHostSaysHowToGiveOne) {
    std::string error, warning;
    ASSERT_TRUE(HostSettings::load(parse({}), nullptr, &error, &warning));
    EXPECT_NE(warning.find("--settings FILE"), std::string::npos) << warning;
    EXPECT_NE(warning.find("--stand-ins"), std::string::npos) << warning;

    // The text of the first load must go, or the check below could not tell whether the second
    // load warned.
    warning.clear();
    ASSERT_TRUE(HostSettings::load(parse({"--stand-ins"}), nullptr, &error, &warning));
    EXPECT_EQ(warning, "");
    EXPECT_TRUE(Settings::shared().has("codec_key"));
}

}  // namespace
