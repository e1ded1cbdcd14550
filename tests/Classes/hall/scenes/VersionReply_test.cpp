/*
 * Checks how the reply to a version query is read from JSON and handed to the session data. The
 * state decides whether the other fields count, and a field of the wrong type keeps its default
 * without spoiling the rest. Further tests cover unreadable input, the length limit of the
 * description, and the copy that store makes into GameData.
 */
#include "Classes/hall/scenes/VersionReply.h"

#include "common/session/GameData.h"

#include <gtest/gtest.h>

namespace {

VersionReply parse(const std::string& body) {
    return VersionReply::parse(body.data(), body.size());
}

TEST(VersionReply, TheOtherFieldsOnlyWithAnUpdate) {
    // The body carries every field except the description, yet with state 1 they are ignored and
    // keep their defaults.
    VersionReply one = parse(R"({"State":1,"UpdateWay":2,"Overlook":true,"Version":"9.9"})");
    EXPECT_TRUE(one.parsed);
    EXPECT_EQ(one.state, 1);
    EXPECT_EQ(one.updateWay, 0);
    EXPECT_FALSE(one.overlook);
    EXPECT_EQ(one.version, "");

    VersionReply two = parse(R"({"State":2,"UpdateWay":2,"Overlook":true,"Version":"9.9",
                                 "Description":"new cards"})");
    EXPECT_EQ(two.state, 2);
    EXPECT_EQ(two.updateWay, 2);
    EXPECT_TRUE(two.overlook);
    EXPECT_EQ(two.version, "9.9");
    EXPECT_EQ(two.description, "new cards");
}

TEST(VersionReply, WrongTypesAndGarbageKeepTheDefaults) {
    // Each field after the state has a wrong type: text for a number, a number for a flag, a
    // number for text. They fall back one by one while the state is still read as 2.
    VersionReply typed = parse(R"({"State":2,"UpdateWay":"2","Overlook":1,"Version":3})");
    EXPECT_EQ(typed.state, 2);
    EXPECT_EQ(typed.updateWay, 0);
    EXPECT_FALSE(typed.overlook);
    EXPECT_EQ(typed.version, "");
    for (const char* body : {"", "[2]", "{\"State\":", "\xff\xfe", "{\"State\":\"2\"}"}) {
        VersionReply reply = parse(body);
        EXPECT_EQ(reply.state, 0) << body;
    }
    // A null pointer with a length of 10 must be refused before anything is read through it.
    EXPECT_FALSE(VersionReply::parse(nullptr, 10).parsed);
}

TEST(VersionReply, TheDescriptionIsCutAtAWholeCharacterWithin511Bytes) {
    std::string ascii(600, 'a');
    // Single-byte characters can fill the limit exactly, so 600 are cut to 511.
    EXPECT_EQ(parse(R"({"State":2,"Description":")" + ascii + "\"}").description.size(), 511u);
    std::string wide;
    for (int i = 0; i < 200; ++i) wide += "\xe7\x89\x8c";  // 3 bytes each: 170 fit in 511 (510)
    std::string cut = parse(R"({"State":2,"Description":")" + wide + "\"}").description;
    EXPECT_EQ(cut.size(), 510u);
    // The length alone would not show that the text is intact, so the bytes are compared with the
    // first 170 characters.
    EXPECT_EQ(cut, wide.substr(0, 510));
}

TEST(VersionReply, IsStoredInTheSessionData) {
    // The session data is shared, so it is purged first to start from defaults and again at the
    // end so that these values do not reach other tests.
    GameData::purgeGameData();
    GameData* data = GameData::sharedGameData();
    parse(R"({"State":2,"UpdateWay":1,"Overlook":true,"Version":"2.0","Description":"x"})")
        .store(*data);
    EXPECT_EQ(data->getVersionState(), 2);
    EXPECT_EQ(data->getUpdateWay(), 1);
    EXPECT_TRUE(data->getUpdateOverlook());
    EXPECT_EQ(data->getVersionNumber(), "2.0");
    EXPECT_STREQ(data->getVersionDescription(), "x");
    GameData::purgeGameData();
}

}  // namespace
