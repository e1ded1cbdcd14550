/*
 * Checks that parseJson reports broken text, even text on which the JSON library throws, by
 * returning false with a null value and an error message. A number too large for an int still
 * parses, so the type has to be asked for separately.
 */
#include "platform/engine/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Wraps a 1 in depth pairs: nested(2, "[", "]") gives "[[1]]".
std::string nested(size_t depth, const std::string& open, const std::string& close) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += open;
    text += "1";
    for (size_t i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(JsonTextTest, FaultsTheLibraryThrowsOnAreParseFailures) {
    struct Case {
        std::string text;
        bool parses;
    };
    const Case cases[] = {
        {nested(100, "[", "]"), true},
        {nested(100, "{\"a\":", "}"), true},
        {nested(1200, "[", "]"), false},  // past the library's depth limit: it throws
        {nested(1200, "{\"a\":", "}"), false},
        {std::string(200000, '['), false},
        {"{\"a\": 1", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Starts as 7 so that the null check below proves a failed parse clears the value.
        Json::Value value(7);
        std::string error;
        bool parsed = false;
        ASSERT_NO_THROW(parsed = engine::parseJson(c.text, value, &error)) << c.text.size();
        EXPECT_EQ(c.parses, parsed) << c.text.substr(0, 40);
        if (!c.parses) {
            EXPECT_TRUE(value.isNull()) << c.text.substr(0, 40);
            EXPECT_FALSE(error.empty()) << c.text.substr(0, 40);
        }
    }
}

TEST(JsonTextTest, ANumberTooLargeForAnIntIsNoInt) {
    Json::Value value;
    ASSERT_TRUE(engine::parseJson(R"({"v": 99999999999999999999})", value));
    // The parse succeeds, so a reader must ask isInt before it takes the value as an int.
    EXPECT_FALSE(value["v"].isInt());
}

}  // namespace
