// The tips at the bottom of the online table: counts from count keys, the seasonal families
// by server time, and no label at all when no tip exists.
#include <fstream>
#include <set>

#include "game/framework/GameInfoEx.h"
#include "platform/base/Clock.h"
#include "platform/engine/Label.h"
#include "tests/game/table/SceneTest.h"

namespace {

using scenetest::SceneTest;

// A test loads its own texts with strings() and builds the scene on them afterwards, since the tip
// label is already looked for right after build().
class TipsTest : public SceneTest {
protected:
    // A string table of only these texts.
    static void strings(const std::string& entries) {
        StringUtils::purgeStringUtils();
        const std::string xml = "<resources>" + entries + "</resources>";
        // A file of each test's own: the tests run side by side.
        const std::string path = std::string(TABLE_TEST_DIR "/tips_strings_") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                 ".xml";
        // The temporary stream closes at the end of this statement, so the whole file is written
        // before loadString() opens it.
        std::ofstream(path) << xml;
        StringUtils::sharedStringUtils()->loadString(path);
    }
    // Key and text go into the XML as they are, so neither may hold characters such as & or <.
    static std::string entry(const std::string& key, const std::string& text) {
        return "<string name=\"" + key + "\">" + text + "</string>";
    }
    void TearDown() override {
        SceneTest::TearDown();
        StringUtils::purgeStringUtils();
    }
    // Collects the distinct tips of 60 calls, with the fixed clock one second further at each. A
    // choice that follows the clock gets to show every candidate, and the set drops repeats, so a
    // test compares whole families and not one lucky pick.
    std::set<std::string> drawn(int serverTime, bool playing) {
        app()->GetGameInfo()->SetSvrTime(serverTime);
        std::set<std::string> tips;
        for (int i = 0; i < 60; ++i) {
            platform::Clock::setFixed(1700000000 + i);
            tips.insert(playing ? layer->GetTableTipYinDaoTiaoKan() : layer->GetTableTipGuizeAnshi());
        }
        // A clock left fixed would carry over into whatever runs next.
        platform::Clock::useSystem();
        return tips;
    }
};

TEST_F(TipsTest, WithEveryCountZeroNoLabelIsMade) {
    // The text under _0 exists, yet a count of 0 must keep it from being used.
    strings(entry("G_TABLETIP_ANSHI_COUNT", "0") + entry("G_TABLETIP_ANSHI_0", "never"));
    ASSERT_NE(build(), nullptr);
    EXPECT_EQ(child(CGameScene::kTipLabelTag), nullptr);
    layer->OPE_ShowUpTableTip(true);
    layer->ChangeTableTips(0);
    EXPECT_EQ(child(CGameScene::kTipLabelTag), nullptr);
    // This is a set of one empty string, not an empty set: the getter answers "" at every call.
    EXPECT_EQ(drawn(50305, false), (std::set<std::string>{""}));
}

TEST_F(TipsTest, TheServerTimeAdmitsTheSeasonalFamilies) {
    strings(entry("G_TABLETIP_TIMETIP1_COUNT", "1") + entry("G_TABLETIP_TIMETIP1_0", "one") +
            entry("G_TABLETIP_TIMETIP2_COUNT", "1") + entry("G_TABLETIP_TIMETIP2_0", "two") +
            entry("G_TABLETIP_TIMETIP3_COUNT", "1") + entry("G_TABLETIP_TIMETIP3_0", "three"));
    ASSERT_NE(build(), nullptr);
    struct Case {
        int serverTime;
        std::set<std::string> tips;
    };
    // The last two cases pin an edge: from 50305 to 50306 the first two families end while the
    // third goes on.
    const Case cases[] = {
        {50216, {""}},
        {50218, {"one"}},
        {50305, {"one", "two", "three"}},
        {50306, {"three"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drawn(c.serverTime, false), c.tips) << c.serverTime;
        EXPECT_EQ(drawn(c.serverTime, true), c.tips) << c.serverTime << " while playing";
    }
}

TEST_F(TipsTest, WaitingAndPlayingTipsComeFromTheirFamilies) {
    strings(entry("G_TABLETIP_GUIZE_BIESAN_COUNT", "2") + entry("G_TABLETIP_GUIZE_BIESAN_0", "r0") +
            entry("G_TABLETIP_GUIZE_BIESAN_1", "r1") + entry("G_TABLETIP_ANSHI_COUNT", "1") +
            entry("G_TABLETIP_ANSHI_0", "a0") + entry("G_TABLETIP_YINDAOTIAOKAN_COUNT", "1") +
            entry("G_TABLETIP_YINDAOTIAOKAN_0", "y0"));
    ASSERT_NE(build(), nullptr);
    EXPECT_EQ(drawn(0, false), (std::set<std::string>{"r0", "r1", "a0"}));
    EXPECT_EQ(drawn(0, true), (std::set<std::string>{"y0"}));
    auto* label = dynamic_cast<engine::Label*>(child(CGameScene::kTipLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getZOrder(), 0);
    app()->GameRun();
    // The extra 0.1 s carries the time past one tip period. The playing family holds a single
    // text, so the new tip must be y0.
    engine::FrameDriver::advance(CGameScene::kTipSeconds + 0.1);
    EXPECT_EQ(label->getString(), "y0") << "every 15 s a tip of the running hand";
    layer->OPE_ShowUpTableTip(false);
    EXPECT_FALSE(label->isVisible());
}

}  // namespace
