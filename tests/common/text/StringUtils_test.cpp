/*
 * Exercises the shared string table against small XML files written to a temporary resource
 * folder. Each test writes its files first and then asks for a text, because the hall table is
 * read on first use and kept afterwards. Since the table and the resource root are shared by the
 * whole process, the fixture clears both around each test. The cases cover merging, unusable
 * entries, unreadable files and the mapping from return codes to texts.
 */
#include "common/text/StringUtils.h"

#include "platform/engine/FileUtils.h"
#include "tests/platform/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// A string table over files of a fresh resource folder.
class StringUtilsTest : public ::testing::Test {
protected:
    // Purging first drops a table that an earlier test may have loaded; otherwise lookups would
    // answer from it and not from this folder.
    void SetUp() override {
        StringUtils::purgeStringUtils();
        engine::FileUtils::shared().setResourceRoot(folder_.path());
    }
    // Undoes both shared settings, so that later tests in the process do not look into a folder
    // that goes away with the fixture.
    void TearDown() override {
        StringUtils::purgeStringUtils();
        engine::FileUtils::reset();
    }

    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next lookup. Binary mode keeps line ends as given.
    void write(const std::string& name, const std::string& content) {
        std::ofstream(folder_.path() + name, std::ios::binary) << content;
    }

    static std::string table(const std::string& entries) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n" + entries +
               "</resources>\n";
    }

    enginetest::TempFolder folder_;
};

TEST_F(StringUtilsTest, FirstLookupLoadsTheHallTableOnce) {
    write("hall_strings.xml", table("<string name=\"HLS_OK\">确定</string>\n"));
    EXPECT_STREQ("确定", StringUtils::getStringById("HLS_OK"));
    // The file changes after the first lookup; the old text and the missing new key show that it
    // is not read again.
    write("hall_strings.xml", table("<string name=\"HLS_OK\">changed</string>\n"
                                    "<string name=\"HLS_NEW\">new</string>\n"));
    EXPECT_STREQ("确定", StringUtils::getStringById("HLS_OK"));
    EXPECT_STREQ("", StringUtils::getStringById("HLS_NEW"));
}

TEST_F(StringUtilsTest, MergedGameTableOnlyAddsMissingKeys) {
    write("hall_strings.xml", table("<string name=\"HLS_BOTH\">hall</string>\n"));
    write("quib_strings.xml", table("<string name=\"HLS_BOTH\">game</string>\n"
                                    "<string name=\"G_ONLY\">game only</string>\n"));
    StringUtils::sharedStringUtils()->loadString("quib_strings.xml");
    EXPECT_STREQ("hall", StringUtils::getStringById("HLS_BOTH"));
    EXPECT_STREQ("game only", StringUtils::getStringById("G_ONLY"));
}

TEST_F(StringUtilsTest, EntriesThatAreNotStringsWithNameAndTextAddNothing) {
    // The first text given for a key wins, but an element without text does not claim its key, so
    // K_EMPTY still takes "later".
    write("hall_strings.xml", table("<string name=\"K_FIRST\">first</string>\n"
                                    "<string name=\"K_FIRST\">second</string>\n"
                                    "<string name=\"K_EMPTY\"></string>\n"
                                    "<string name=\"K_EMPTY\">later</string>\n"
                                    "<string>no name</string>\n"
                                    "<text name=\"K_OTHER\">other element</text>\n"
                                    "<string name=\"K_LINES\">one\ntwo %d</string>\n"));
    StringUtils* strings = StringUtils::sharedStringUtils();
    // A null fallback tells a missing key from one with an empty text.
    EXPECT_STREQ("first", strings->valueForKey("K_FIRST", nullptr));
    EXPECT_STREQ("later", strings->valueForKey("K_EMPTY", nullptr));
    EXPECT_EQ(nullptr, strings->valueForKey("K_OTHER", nullptr));
    EXPECT_STREQ("one\ntwo %d", strings->valueForKey("K_LINES", nullptr));
}

TEST_F(StringUtilsTest, MissingOrBrokenFilesAddNothing) {
    EXPECT_STREQ("", StringUtils::getStringById("HLS_OK"));  // no hall table at all
    // The root element is never closed, so parsing fails and even the complete HLS_OK entry before
    // the error is not taken over.
    write("broken.xml", "<resources><string name=\"HLS_OK\">ok</string>");
    StringUtils::sharedStringUtils()->loadString("broken.xml");
    StringUtils::sharedStringUtils()->loadString("absent.xml");
    EXPECT_STREQ("fallback", StringUtils::sharedStringUtils()->valueForKey("HLS_OK", "fallback"));
}

TEST_F(StringUtilsTest, ParsesExactlyTheBytesOfTheFile) {
    // The data handed to the parser has no terminator; a table ending at its last byte reads.
    write("hall_strings.xml", "<r><string name=\"HLS_END\">end</string></r>");
    EXPECT_STREQ("end", StringUtils::getStringById("HLS_END"));
}

TEST_F(StringUtilsTest, ReturnCodesMapToTheirKeys) {
    write("hall_strings.xml", table("<string name=\"HLS_PASSWORD_WRONG\">密码错误</string>\n"
                                    "<string name=\"HLS_MATCH_NOTREADY\">not ready</string>\n"));
    EXPECT_STREQ("密码错误", StringUtils::getReturnString(1020));
    EXPECT_STREQ("not ready", StringUtils::getReturnString(80900));
    EXPECT_STREQ("", StringUtils::getReturnString(60101));  // listed, text missing
    // An unlisted code gives nullptr, whereas a listed code without a text gives "".
    EXPECT_EQ(nullptr, StringUtils::getReturnString(1021));
    EXPECT_EQ(nullptr, StringUtils::getReturnString(0));
}

}  // namespace
