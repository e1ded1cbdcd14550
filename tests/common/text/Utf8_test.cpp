#include "common/text/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Cut, NeverEndsInsideACharacter) {
    const std::string pai = "\xe7\x89\x8c";  // one character of 3 bytes
    struct Case {
        std::string text;
        size_t limit;
        std::string cut;
    } cases[] = {
        {"ab", 5, "ab"},                     // short: unchanged
        {"abc", 3, "abc"},                   // exactly at the limit
        {"abcd", 3, "abc"},                  // plain bytes are cut at the limit
        {"a" + pai, 3, "a"},                 // 1 + 3 > 3: the character goes whole
        {"a" + pai + "b", 4, "a" + pai},     // the limit falls after it: kept
        {pai + pai, 5, pai},                 // 3 + 3 > 5
        {pai, 2, ""},                        // nothing fits
        {"a\xf0\x9f\x82\xa1", 4, "a"},       // a 4-byte character cut after its third byte
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8::cutAtCharacter(c.text, c.limit), c.cut) << c.text.size() << " " << c.limit;
    }
}

}  // namespace
