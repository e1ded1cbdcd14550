/*
 * Checks that the shared settings take JSON text whose values are strings, give them back as text
 * or as bytes read from hex, and refuse other text without losing what they held. The fixture
 * resets that one shared object after each test, so that no value reaches the next.
 */
#include "common/config/Settings.h"

#include <gtest/gtest.h>

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void TearDown() override { Settings::shared().reset(); }
};

TEST_F(SettingsTest, ReadsStringsAndHexBytes) {
    Settings& settings = Settings::shared();
    ASSERT_TRUE(settings.loadText(R"({"codec_key": "00ff10Ab", "name": "fake"})"));
    EXPECT_EQ(settings.get("name"), "fake");
    EXPECT_EQ(settings.get("absent", "default"), "default");
    EXPECT_EQ(settings.getBytes("codec_key"), (std::vector<unsigned char>{0x00, 0xff, 0x10, 0xab}));
    EXPECT_TRUE(settings.getBytes("name").empty());
}

TEST_F(SettingsTest, RefusesTextThatIsNotAnObjectOfStrings) {
    Settings& settings = Settings::shared();
    ASSERT_TRUE(settings.loadText(R"({"kept": "yes"})"));
    // 1200 open brackets must come back as a refusal, like the other bad texts.
    const std::string tooDeep = R"({"n": )" + std::string(1200, '[');
    for (const std::string& bad : {std::string(), std::string("[1, 2]"), std::string(R"({"n": 5})"),
                                   std::string("{broken"), tooDeep}) {
        EXPECT_FALSE(settings.loadText(bad)) << bad;
        EXPECT_EQ(settings.get("kept"), "yes") << bad;
    }
}

TEST_F(SettingsTest, TheTestFileHoldsTheFakeCodecKey) {
    Settings& settings = Settings::shared();
    ASSERT_TRUE(settings.loadFile(std::string(QUIB_SOURCE_DIR) + "/tests/settings.json"));
    EXPECT_EQ(settings.getBytes("codec_key").size(), 128u);
}

}  // namespace
