// The player plate: the name box and its ellipsis, the identity flips and the touch test.
#include "game/framework/CPlayerPlane.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextMetrics.h"
#include "tests/platform/engine/EngineTest.h"

namespace {

using engine::Vec2;

// Drives a player plate in an engine scene: fills and clears its name box, flips between head and
// identity badge, and probes its touch area. SetUp attaches a fresh plate to the base fixture's
// scene, so the base SetUp has to run first. The flips move only when a test advances FrameDriver,
// which makes the moment of each check exact.
class PlayerPlaneTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FrameDriver::reset();
        plate = CPlayerPlane::create("ignored", 7, 0);
        ASSERT_NE(plate, nullptr);
        scene->addChild(plate);
    }
    void TearDown() override {
        engine::SpriteFrameCache::shared().reset();
        EngineTest::TearDown();
    }
    CPlayerPlane* plate = nullptr;
};

TEST_F(PlayerPlaneTest, ANameWiderThanSixCharactersIsCutWithAnEllipsis) {
    // The box is as wide as the sample name at size 20, which the six-character name fills
    // exactly. The seven-character name keeps its first six characters and turns the ellipsis on.
    const float box = engine::TextMetrics::lineWidth(CPlayerPlane::kSampleName, 20);
    struct Case {
        std::string name;
        bool ellipsis;
        std::string shown;
    };
    const Case cases[] = {
        {"六个字的名字", false, "六个字的名字"},  // exactly as wide as the box
        {"七个字的长名字", true, "七个字的长名"},
        {"short", false, "short"},
    };
    EXPECT_EQ(plate->getNameLabel()->getDimensions().width, box);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plate->updateplayer_(c.name, 1, 0);
        EXPECT_EQ(plate->getEllipsis()->isVisible(), c.ellipsis);
        EXPECT_EQ(plate->getNameLabel()->getString(), c.shown);
        EXPECT_TRUE(plate->getHead()->isVisible());
        EXPECT_EQ(plate->getHead()->getDisplayFrameName(), "game_woman.png");
    }
    plate->clearplayer_();
    EXPECT_EQ(plate->getNameLabel()->getString(), " ");
    EXPECT_FALSE(plate->getEllipsis()->isVisible() || plate->getHead()->isVisible());
}

TEST_F(PlayerPlaneTest, TheIdentityFlipsInAndOut) {
    plate->updateplayer_("me", 0, 0);
    plate->hideIdentity();  // the head shows: nothing to hide
    EXPECT_EQ(plate->getBadge(), nullptr);
    plate->showIdentity("game_ren_huang_xiao_0.png");
    // After 0.35 s the head is squeezed to width 0 and the badge exists. A further 0.3 s, 0.65 s
    // in all, brings the badge to full width.
    engine::FrameDriver::advance(0.35);
    EXPECT_FLOAT_EQ(plate->getHead()->getScaleX(), 0);
    ASSERT_NE(plate->getBadge(), nullptr);
    EXPECT_TRUE(plate->getBadge()->isVisible());
    engine::FrameDriver::advance(0.3);
    EXPECT_FLOAT_EQ(plate->getBadge()->getScaleX(), 1);
    plate->showIdentity("game_ren_bao_xiao_0.png");  // shown already: nothing changes
    EXPECT_EQ(plate->getBadge()->getDisplayFrameName(), "game_ren_huang_xiao_0.png");
    EXPECT_FLOAT_EQ(plate->getBadge()->getScaleX(), 1);
    plate->hideIdentity();
    // One step of 0.65 s covers both halves of the flip back.
    engine::FrameDriver::advance(0.65);
    EXPECT_FLOAT_EQ(plate->getBadge()->getScaleX(), 0);
    EXPECT_FLOAT_EQ(plate->getHead()->getScaleX(), 1);
}

TEST_F(PlayerPlaneTest, ATouchCountsInsideThePlateAroundItsAnchor) {
    plate->setPosition(300, 300);
    const engine::Size size = plate->getContentSize();
    const Vec2 anchor = plate->convertToWorldSpaceAR(Vec2(0, 0));
    // The two points lie one unit either side of the right edge, measured from the anchor in world
    // space.
    engine::Touch inside(1, anchor + Vec2(size.width / 2 - 1, 0));
    engine::Touch outside(1, anchor + Vec2(size.width / 2 + 1, 0));
    EXPECT_TRUE(plate->containsTouchLocation(inside));
    EXPECT_FALSE(plate->containsTouchLocation(outside));
}

}  // namespace
