// The command line's --screenshots: the offline table's with --offline, the hall's without.
#include "app/HallScreenshots.h"
#include "app/OfflineTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The arguments left after the program name, which is skipped; argc must be at least 1.
std::vector<std::string> rest(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

TEST(HallScreenshotsTest, WithoutOfflineTheFolderIsLeftForTheHallAndAMissingValueIsRefused) {
    std::string error;
    {
        // Arrays rather than literals, because argv takes pointers to writable characters.
        char a0[] = "quib", a1[] = "--screenshots", a2[] = "shots", a3[] = "--headless";
        char* argv[] = {a0, a1, a2, a3, nullptr};
        int argc = 4;
        app::OfflineTableOptions offline;
        // Options that are taken leave argv and argc is lowered to match. Without --offline
        // nothing is taken, so --screenshots stays for the hall to read.
        ASSERT_TRUE(app::OfflineTable::takeOptions(argc, argv, &offline, &error)) << error;
        EXPECT_EQ(rest(argc, argv), (std::vector<std::string>{"--screenshots", "shots", "--headless"}));
        EXPECT_TRUE(offline.screenshots.empty());
    }
    {
        char a0[] = "quib", a1[] = "--offline", a2[] = "biesan", a3[] = "--screenshots", a4[] = "shots";
        char* argv[] = {a0, a1, a2, a3, a4, nullptr};
        int argc = 5;
        app::OfflineTableOptions offline;
        ASSERT_TRUE(app::OfflineTable::takeOptions(argc, argv, &offline, &error)) << error;
        EXPECT_EQ(offline.screenshots, "shots");
        // All four arguments after the program name were consumed, so argc falls from 5 to 1.
        EXPECT_EQ(argc, 1);
    }
    {
        char a0[] = "quib", a1[] = "--headless", a2[] = "--screenshots";
        char* argv[] = {a0, a1, a2, nullptr};
        int argc = 3;
        // The option comes last, so no value follows it and the call fails with a message.
        EXPECT_FALSE(app::takeHallScreenshots(argc, argv, &error));
        EXPECT_EQ(error, "--screenshots needs a value");
    }
    {
        char a0[] = "quib", a1[] = "--headless";
        char* argv[] = {a0, a1, nullptr};
        int argc = 2;
        // The option is optional: its absence counts as success and leaves the other arguments
        // alone.
        EXPECT_TRUE(app::takeHallScreenshots(argc, argv, &error));
        EXPECT_EQ(rest(argc, argv), (std::vector<std::string>{"--headless"}));
    }
}

}  // namespace
