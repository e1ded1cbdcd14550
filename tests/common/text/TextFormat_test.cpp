// Filling string-table texts without printf: the blanks it knows, and texts it leaves alone.
#include "common/text/TextFormat.h"

#include "platform/base/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextFormatTest, FillsNumbersTextsAndPercentSigns) {
    struct Case {
        const char* text;
        std::string expected;
    };
    const Case cases[] = {
        {"%d-%02d-%02d %02d:%02d", "2026-03-07 09:05"},
        {"%s owes %d%%", "bob owes 2026%"},
        {"no blanks", "no blanks"},
    };
    EXPECT_EQ(fillText("K", cases[0].text, {2026, 3, 7, 9, 5}), cases[0].expected);
    // "%%" uses up no argument.
    EXPECT_EQ(fillText("K", cases[1].text, {"bob", 2026}), cases[1].expected);
    EXPECT_EQ(fillText("K", cases[2].text, {1, "x"}), cases[2].expected) << "spare arguments";
    // The width pads 7 to three places; 4294967296 is 2^32, so numbers must not be narrowed to 32
    // bits.
    EXPECT_EQ(fillText("K", "%3d|%d", {7, 4294967296LL}), "  7|4294967296");
    // The sign counts towards the width and stands before the zeros.
    EXPECT_EQ(fillText("K", "%03d", {-5}), "-05");
}

TEST(TextFormatTest, ATextWithABlankItCannotFillIsLeftUnfilledAndItsKeyLogged) {
    // The lambda captures nothing, so the string has to be static; it outlives a run and is
    // therefore cleared first.
    static std::string lines;
    lines.clear();
    platform::setLogSink([](const char* line) { lines += line; });
    // With one text argument, each of these fails as a whole: the first keeps even the "%s" that
    // could have been filled.
    const char* texts[] = {"%s and %s", "%x", "%d", "%n%s", "%5s", "ends with %", "%.2f"};
    for (const char* text : texts) {
        EXPECT_EQ(fillText("HLS_KEY", text, {"one"}), text);
    }
    EXPECT_EQ(fillText("HLS_KEY", "%d", {"not a number"}), "%d");
    platform::setLogSink(nullptr);
    EXPECT_NE(lines.find("HLS_KEY"), std::string::npos);
    EXPECT_EQ(lines.find("one"), std::string::npos) << "arguments are never logged";
}

}  // namespace
