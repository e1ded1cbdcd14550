#include "platform/engine/Label.h"

#include <gtest/gtest.h>

#include "platform/engine/TextMetrics.h"
#include "tests/platform/engine/EngineTest.h"

namespace {

using namespace engine;

TEST(TextMetricsTest, WidthsFollowTheCharacterClasses) {
    struct Row {
        const char* text;
        float width;  // at size 20
    } rows[] = {
        {"", 0},
        {"a", 11},  // normal 0.55
        {"A", 13},  // upper 0.65
        {"i", 6},   // narrow 0.3
        {" ", 6},
        {"\xE4\xBD\xA0", 20},  // a CJK ideograph: one em
        {"Ab1", 13 + 11 + 11},
        {"\xE4\xBD\xA0\xE5\xA5\xBD!", 20 + 20 + 6},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(TextMetrics::lineWidth(row.text, 20), row.width) << row.text;
    }
    EXPECT_EQ(TextMetrics::lineHeight(20), 25);
    EXPECT_EQ(TextMetrics::length("a\xE4\xBD\xA0z"), 3u);
    EXPECT_EQ(TextMetrics::prefix("a\xE4\xBD\xA0z", 2), "a\xE4\xBD\xA0");
}

TEST(TextMetricsTest, WrappingBreaksAtSpacesAndBesideCjkThenAnywhere) {
    // "aaaa" is 44 at size 20; a box of 100 takes two such words and their space (94).
    EXPECT_EQ(TextMetrics::wrap("aaaa aaaa aaaa", 20, 100),
              (std::vector<std::string>{"aaaa aaaa", "aaaa"}));
    // No space: breaks before the character that overflows; CJK is 20 each.
    EXPECT_EQ(TextMetrics::wrap("\xE4\xBD\xA0\xE4\xBD\xA0\xE4\xBD\xA0", 20, 45),
              (std::vector<std::string>{"\xE4\xBD\xA0\xE4\xBD\xA0", "\xE4\xBD\xA0"}));
    EXPECT_EQ(TextMetrics::wrap("one\ntwo", 20, 0), (std::vector<std::string>{"one", "two"}));
    // A number among CJK moves whole: "得到200" (73) would fit in 80, "得到2000" (84) not.
    EXPECT_EQ(TextMetrics::wrap("\xE5\xBE\x97\xE5\x88\xB0" "2000" "\xE4\xB8\xA4", 20, 80),
              (std::vector<std::string>{"\xE5\xBE\x97\xE5\x88\xB0", "2000\xE4\xB8\xA4"}));
    // A box narrower than one character still puts one character on each line.
    EXPECT_EQ(TextMetrics::wrap("ab", 20, 5), (std::vector<std::string>{"a", "b"}));
}

class LabelTest : public enginetest::EngineTest {};

TEST_F(LabelTest, ALabelIsAsLargeAsItsTextOrItsBox) {
    Label* free = Label::create("Abc", "Arial", 20);
    EXPECT_EQ(free->getContentSize(), Size(13 + 11 + 11, 25));
    Label* boxed = Label::create("aaaa aaaa aaaa", "Arial", 20, Size(100, 0), TextHAlignment::Left);
    EXPECT_EQ(boxed->getContentSize(), Size(100, 50));
    EXPECT_EQ(boxed->getLines().size(), 2u);
    Label* fixed = Label::create("x", "Arial", 28, Size(0, 45), TextHAlignment::Center,
                                 TextVAlignment::Center);
    EXPECT_EQ(fixed->getContentSize(), Size(16, 45));
    fixed->setString("xx");
    EXPECT_EQ(fixed->getContentSize(), Size(31, 45));
    EXPECT_EQ(fixed->getVerticalAlignment(), TextVAlignment::Center);
}

}  // namespace
