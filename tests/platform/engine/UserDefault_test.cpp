/*
 * Checks a key-value store that works in memory and reaches the disk on flush(). The fixture
 * points FileUtils at a temporary folder before the store is first asked for, so the tests do not
 * share a file. Dropping the shared store and asking for it again stands in for a restart, since
 * the new one can know only what was flushed. The later tests damage the file or take its folder
 * away, to see that the store carries on and that a following flush() succeeds.
 */
#include "platform/engine/UserDefault.h"

#include "platform/base/Log.h"
#include "platform/engine/FileUtils.h"
#include "tests/platform/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <limits>
#include <string>

namespace {

using engine::FileUtils;
using engine::UserDefault;

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::reset();
        FileUtils::shared().setWritablePath(writable.path());
        UserDefault::reset();
    }
    // The folder is deleted with the fixture, so neither shared object may carry its path into the
    // next test.
    void TearDown() override {
        UserDefault::reset();
        FileUtils::reset();
    }

    // A new store reading what the last one flushed, as after a restart of the application.
    UserDefault& restart() {
        // Resetting does not flush, so unsaved changes are lost here. References to the old store
        // must not be used afterwards; callers go on with the one returned.
        UserDefault::reset();
        return UserDefault::shared();
    }

    enginetest::TempFolder writable;
};

TEST_F(UserDefaultTest, MissingKeysGiveTheDefaults) {
    UserDefault& store = UserDefault::shared();
    EXPECT_EQ(store.getIntegerForKey("remindupdate", 1), 1);
    // Without a default of the caller's own, a missing number reads as 0 and a missing string as
    // empty.
    EXPECT_EQ(store.getIntegerForKey("pavil_run_count"), 0);
    EXPECT_FLOAT_EQ(store.getFloatForKey("game_vol", 0.8f), 0.8f);
    EXPECT_TRUE(store.getBoolForKey("silence", true));
    EXPECT_EQ(store.getStringForKey("lastopendate", "00000000"), "00000000");
    EXPECT_EQ(store.getStringForKey("area.name"), "");
}

TEST_F(UserDefaultTest, FlushedValuesSurviveARestart) {
    UserDefault& store = UserDefault::shared();
    store.setIntegerForKey("7_lianshengcount", 3);
    store.setIntegerForKey("pay_config_update_time", std::numeric_limits<int>::min());
    store.setFloatForKey("background_vol", 0.1f);
    store.setBoolForKey("tutorial_seen", true);
    // Multi-byte text, quotes and a line break; the last two have to be escaped in JSON.
    store.setStringForKey("area.name", "\xe5\x9b\x9b\xe5\xb7\x9d \"quoted\"\n");
    ASSERT_TRUE(store.flush());

    UserDefault& again = restart();
    EXPECT_EQ(again.getIntegerForKey("7_lianshengcount"), 3);
    EXPECT_EQ(again.getIntegerForKey("pay_config_update_time"), std::numeric_limits<int>::min());
    // Compared exactly rather than with EXPECT_FLOAT_EQ, because 0.1f has no exact decimal
    // shorthand to hide behind: the same bits must come back.
    EXPECT_EQ(again.getFloatForKey("background_vol"), 0.1f) << "floats round-trip exactly";
    EXPECT_TRUE(again.getBoolForKey("tutorial_seen"));
    EXPECT_EQ(again.getStringForKey("area.name"), "\xe5\x9b\x9b\xe5\xb7\x9d \"quoted\"\n");
}

// JSON strings hold Unicode text, so bytes like these cannot be written as they stand, yet the
// same bytes must come back. The third value is built with its length of 3, because a plain
// literal would stop at the zero byte after "a".
TEST_F(UserDefaultTest, StringsSurviveARestartByteForByte) {
    // Texts kept as the server sent them (GBK), a half-cut UTF-8 sequence, and a zero byte.
    const std::string values[] = {
        "\xcb\xc4\xb4\xa8",
        "abc\xe5\x9b",
        std::string("a\0b", 3),
        "\xff\xfe\x80",
    };
    UserDefault& store = UserDefault::shared();
    for (size_t i = 0; i < std::size(values); ++i) {
        store.setStringForKey("text" + std::to_string(i), values[i]);
    }
    ASSERT_TRUE(store.flush());

    UserDefault& again = restart();
    for (size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(again.getStringForKey("text" + std::to_string(i)), values[i]) << i;
    }
}

TEST_F(UserDefaultTest, ChangesAfterTheLastFlushAreNotOnDisk) {
    UserDefault::shared().setIntegerForKey("moravi_tip", 1);
    ASSERT_TRUE(UserDefault::shared().flush());
    UserDefault::shared().setIntegerForKey("moravi_tip", 2);
    UserDefault::shared().setIntegerForKey("firstopen", 1);
    // This restart serves the next line too, which reads the same new store: the 2 and "firstopen"
    // were set after the flush and are gone.
    EXPECT_EQ(restart().getIntegerForKey("moravi_tip"), 1);
    EXPECT_EQ(UserDefault::shared().getIntegerForKey("firstopen", -1), -1);
}

TEST_F(UserDefaultTest, OverwritingChangesTheTypeAndReadsConvert) {
    UserDefault& store = UserDefault::shared();
    store.setStringForKey("key", "text");
    // Replaces the text together with its type. Numbers convert among themselves, but a number is
    // not turned into text, so the string read below gives its default and not "5".
    store.setIntegerForKey("key", 5);
    EXPECT_EQ(store.getIntegerForKey("key"), 5);
    EXPECT_FLOAT_EQ(store.getFloatForKey("key"), 5.0f);
    EXPECT_TRUE(store.getBoolForKey("key"));
    EXPECT_EQ(store.getStringForKey("key", "none"), "none");

    store.setFloatForKey("vol", 0.75f);
    // 0.75 is cut to 0, not rounded up to 1.
    EXPECT_EQ(store.getIntegerForKey("vol"), 0);
    store.setBoolForKey("flag", true);
    EXPECT_EQ(store.getIntegerForKey("flag"), 1);
    store.setStringForKey("date", "20261227");
    EXPECT_EQ(store.getIntegerForKey("date", -1), -1) << "text is not read as a number";
}

TEST_F(UserDefaultTest, DamagedFileStartsEmptyAndIsReplacedOnFlush) {
    // A cut file, and one nested deeper than the JSON library goes (that one used to end
    // every launch).
    const std::string tooDeep = "{\"screen_bright\": " + std::string(1200, '[');
    for (const std::string& damaged : {std::string("{\"screen_bright\": 18"), tooDeep}) {
        // The path is asked for while a store exists. The file is then written with none alive, so
        // the next shared() has to read the damaged contents.
        const std::string path = UserDefault::shared().filePath();
        UserDefault::reset();
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs(damaged.c_str(), file);
        std::fclose(file);

        // Reading the damaged file may log; the sink keeps that out of the test output and is
        // taken away as soon as the store is made.
        platform::setLogSink([](const char*) {});
        UserDefault& store = UserDefault::shared();
        platform::setLogSink(nullptr);
        EXPECT_EQ(store.getIntegerForKey("screen_bright", 182), 182) << damaged;
        store.setIntegerForKey("screen_bright", 90);
        ASSERT_TRUE(store.flush());
        // A fresh store reads the 90, so the flush replaced the damaged contents instead of adding
        // to them.
        EXPECT_EQ(restart().getIntegerForKey("screen_bright"), 90) << damaged;
    }
}

TEST_F(UserDefaultTest, FlushThatCannotWriteKeepsTheValues) {
    UserDefault& store = UserDefault::shared();
    store.setIntegerForKey("yuyin", 1);
    FileUtils::shared().setWritablePath(writable.path() + "gone");
    // Removes the folder in case it was made when the path was set, so that flush() has nowhere to
    // write.
    std::remove((writable.path() + "gone").c_str());

    platform::setLogSink([](const char*) {});
    EXPECT_FALSE(store.flush());
    platform::setLogSink(nullptr);
    EXPECT_EQ(store.getIntegerForKey("yuyin"), 1);

    // The store itself was not reset, so the value has lived in memory alone since the failed
    // flush and must now reach the disk.
    FileUtils::shared().setWritablePath(writable.path());
    ASSERT_TRUE(store.flush()) << "the next flush tries again";
    EXPECT_EQ(restart().getIntegerForKey("yuyin"), 1);
}

}  // namespace
