// The teaching overlay on its own: what it lets through, its two spotlights, its bubble and
// its exit button.
#include <gtest/gtest.h>

#include <vector>

#include "common/text/StringUtils.h"
#include "game/offline/scene/TeachLayer.h"
#include "game/table/TableDelegates.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/FrameSizes.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/TouchDispatcher.h"
#include "tests/platform/engine/EngineTest.h"
#include "tests/platform/engine/Fingers.h"

namespace {

// Puts a teaching overlay over a touch counter and drives it through the touch dispatcher. Each
// test runs on a freshly built layer with one plain target node, and then reads the layer's state,
// the touch count or the codes the listener recorded. Spotlights are opened and closed through the
// same call, where a null node means close.
struct Listener : OnDialogDismissListener {
    void onDialogDissmiss(int code) override { codes.push_back(code); }
    std::vector<int> codes;
};

// The table below the overlay: counts the touches that reach it.
struct Below : engine::TouchHandler {
    // The comma operator raises the count first, then returns true so that this handler claims the
    // touch.
    bool touchBegan(const engine::Touch&) override { return ++began, true; }
    int began = 0;
};

class TeachLayerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Loaded before the layer is created, because the layer already shows a hint before any
        // test asks for one.
        StringUtils::sharedStringUtils()->loadString(StringUtils::kGameStrings);
        engine::TouchDispatcher::shared().addTargetedHandler(&below, 0, true);
        teach = TeachLayer::create(&listener);
        // A fatal failure here makes gtest skip the test body, so the tests use the layer without
        // a null check.
        ASSERT_NE(teach, nullptr);
        scene->addChild(teach, TeachLayer::kZ, TeachLayer::kTag);
        // Covers x 400 to 500 and y 300 to 350, centre (450, 325); the expected numbers in the
        // tests come from this box.
        target = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 100, 50);
        target->setPosition(400, 300);
        scene->addChild(target);
        frames(1);
    }
    void TearDown() override {
        // The shared dispatcher outlives the test and holds the address of a fixture member, so
        // the handler must go first.
        engine::TouchDispatcher::shared().removeHandler(&below);
        engine::SpriteFrameCache::shared().reset();
        engine::TextureCache::shared().reset();
        engine::FrameSizes::shared().reset();
        EngineTest::TearDown();
    }
    // Returns the difference, not the total, so one test can tap repeatedly: 1 when the tap got
    // through, 0 when it was swallowed.
    int reached(engine::Vec2 at) {
        const int before = below.began;
        enginetest::Fingers::tap(at);
        return below.began - before;
    }
    // Finds the first direct child of that type, or null when there is none.
    engine::ClippingNode* clip() const {
        for (engine::Node* child : teach->getChildren()) {
            if (auto* c = dynamic_cast<engine::ClippingNode*>(child)) return c;
        }
        return nullptr;
    }

    Listener listener;
    Below below;
    TeachLayer* teach = nullptr;
    engine::Node* target = nullptr;
};

TEST_F(TeachLayerTest, OnlyTouchesInsideTheSpotlightReachTheTable) {
    EXPECT_EQ(reached({450, 325}), 0) << "no spotlight: everything is swallowed";
    teach->setClippingNode(target);
    EXPECT_EQ(teach->spotlight(), engine::Rect(400, 300, 100, 50));
    struct Case {
        engine::Vec2 at;
        int reaches;
    };
    // The corner (400, 300) counts as inside; 399 is one point left of the box and 351 one point
    // above its top edge at 350.
    for (const Case& c : {Case{{450, 325}, 1}, Case{{400, 300}, 1}, Case{{399, 325}, 0},
                          Case{{450, 351}, 0}, Case{{20, 20}, 0}}) {
        EXPECT_EQ(reached(c.at), c.reaches) << c.at.x << "," << c.at.y;
    }
    teach->setClippingNode(nullptr);
    EXPECT_EQ(reached({450, 325}), 0);
}

TEST_F(TeachLayerTest, TheTwoSpotlightsAndTheirHand) {
    ASSERT_NE(clip(), nullptr);
    EXPECT_TRUE(clip()->isInverted());
    EXPECT_FLOAT_EQ(clip()->getAlphaThreshold(), 0.05f);
    EXPECT_FALSE(clip()->isVisible());
    EXPECT_FALSE(teach->isHandShown());

    // A node alone: its box, the cover sprite centred on it as the stencil, the hand at its
    // right edge.
    teach->setClippingNode(target);
    EXPECT_TRUE(clip()->isVisible());
    ASSERT_NE(clip()->getStencil(), nullptr);
    EXPECT_EQ(clip()->getStencil()->getPosition(), engine::Vec2(450, 325));
    // Looked up once and reused below, so the layer has to move this same node between spotlights.
    engine::Node* hand = teach->getChildByTag(TeachLayer::kHandTag);
    EXPECT_TRUE(teach->isHandShown());
    EXPECT_EQ(hand->getPosition(), engine::Vec2(500, 325));
    EXPECT_NE(hand->numberOfRunningActions(), 0u) << "the hand's animation runs";

    // A rectangle: the stencil covers it, the hand at its centre.
    teach->setClippingNode(target, engine::Rect(100, 80, 300, 120));
    EXPECT_EQ(teach->spotlight(), engine::Rect(100, 80, 300, 120));
    EXPECT_EQ(clip()->getClipRect(), engine::Rect(100, 80, 300, 120));
    // 100 + 300 / 2 = 250 and 80 + 120 / 2 = 140.
    EXPECT_EQ(hand->getPosition(), engine::Vec2(250, 140));

    teach->setClippingNode(nullptr);
    EXPECT_FALSE(clip()->isVisible());
    EXPECT_FALSE(teach->isHandShown());
    EXPECT_EQ(hand->numberOfRunningActions(), 0u);
    EXPECT_EQ(teach->hintText(), "") << "closing hides the bubble";
}

TEST_F(TeachLayerTest, TheBubbleShowsTheTextOfItsKey) {
    EXPECT_EQ(teach->hintText(), StringUtils::getStringById("G_TUTORIALS_HINTS_1"));
    engine::Node* bubble = teach->getChildByTag(TeachLayer::kBubbleTag);
    ASSERT_NE(bubble, nullptr);
    EXPECT_NE(bubble->getChildByTag(TeachLayer::kGirlTag), nullptr);
    struct Case {
        // A negative m drops the last part of the key, so 13, -1 gives "..._13"; a negative n
        // means no bubble, whatever m is.
        int n, m;
        const char* key;  // "" no bubble
    };
    const Case cases[] = {{4, 1, "G_TUTORIALS_BIE3_HINTS_4_1"},
                          {13, -1, "G_TUTORIALS_BIE3_HINTS_13"},
                          {-1, -1, ""},
                          {-1, 2, ""}};
    for (const Case& c : cases) {
        teach->showTeachHint("G_TUTORIALS_BIE3_HINTS_", c.n, c.m);
        const std::string expected = *c.key ? StringUtils::getStringById(c.key) : "";
        EXPECT_EQ(teach->hintText(), expected) << c.n << "_" << c.m;
        if (*c.key) {
            // Both sides of the comparison above could be empty if the text were missing, and it
            // would still pass.
            EXPECT_FALSE(expected.empty()) << c.key;
        }
    }
}

TEST_F(TeachLayerTest, TheExitButtonTellsTheListenerFour) {
    engine::Node* exit = teach->getChildByTag(TeachLayer::kExitTag);
    ASSERT_NE(exit, nullptr);
    const engine::Rect box = exit->boundingBox();
    EXPECT_NEAR(box.maxX(), 1280 - 10, 0.5);
    EXPECT_NEAR(box.maxY(), 720 - 10, 0.5);
    // The tap presses the button and also proves that the touch does not fall through to the
    // table.
    EXPECT_EQ(reached({box.midX(), box.midY()}), 0);
    // Comparing the whole vector also catches a second call.
    EXPECT_EQ(listener.codes, std::vector<int>{TeachLayer::kExitCode});
}

TEST_F(TeachLayerTest, TheSheetLeavesWithTheLayer) {
    EXPECT_TRUE(engine::SpriteFrameCache::shared().isSheetLoaded("Tutorial.plist"));
    teach->removeFromParent();
    // Checked before TearDown, whose cache reset would hide a sheet left behind.
    EXPECT_FALSE(engine::SpriteFrameCache::shared().isSheetLoaded("Tutorial.plist"));
}

}  // namespace
