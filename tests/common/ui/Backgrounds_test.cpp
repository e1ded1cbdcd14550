/*
 * Checks the geometry of the background layers and of the top bar, which are built from
 * sprite-sheet frames. The tests steer two shared inputs, the frames in SpriteFrameCache and the
 * sizes given by FrameSizes, then inspect the child nodes that result. Order matters: sizes are
 * set before the sheet is loaded or the bar is created, and several cases depend on whether the
 * sheet is already in the cache.
 */
#include <gtest/gtest.h>

#include "common/ui/BgLayer.h"
#include "common/ui/CDialogBG.h"
#include "common/ui/CTopBar.h"
#include "common/ui/FeedbackMsgGB.h"
#include "common/ui/InRectBG.h"
#include "common/ui/RectBG.h"
#include "common/ui/RoundRectBG.h"
#include "common/ui/TextBG.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/FrameSizes.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteBatchNode.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/VisibleRect.h"
#include "tests/common/ui/UiKitTest.h"

namespace {

using namespace engine;
using uikittest::UiKitTest;

class BackgroundsTest : public UiKitTest {
protected:
    SpriteFrameCache& frames = SpriteFrameCache::shared();
};

TEST_F(BackgroundsTest, StretchedLayersHoldOneNineSliceOfTheirFrame) {
    // The initialiser of rows below already creates the layers, so the sheet has to be in the
    // cache by then.
    frames.addSpriteFramesWithFile("base_all.plist");
    struct Row {
        Layer* layer;
        const char* frame;
        Rect caps;
    } rows[] = {
        {CDialogBG::Create(Size(300, 200)), "base_bg2.png",
         Rect(29.985f, 29.985f, 44.9775f, 44.9775f)},
        {RectBG::Create(Size(300, 200)), "base_bg3.png",
         Rect(38.9805f, 38.9805f, 41.979f, 41.979f)},
        {InRectBG::Create(Size(300, 200)), "all_box.png",
         Rect(20.9895f, 20.9895f, 107.946f, 107.946f)},
        {TextBG::create(Size(300, 200)), "player_text_bg.png",
         Rect(11.994f, 11.994f, 47.976f, 47.976f)},
    };
    // The expected insets are whole numbers times 0.9995: for the first row 30 x 0.9995 = 29.985
    // and 45 x 0.9995 = 44.9775.
    for (const Row& row : rows) {
        ASSERT_NE(row.layer, nullptr) << row.frame;
        ASSERT_EQ(row.layer->getChildrenCount(), 1u);
        auto* slice = static_cast<Scale9Sprite*>(row.layer->getChildren()[0]);
        EXPECT_EQ(slice->getFrameName(), row.frame);
        EXPECT_EQ(slice->getCapInsets(), row.caps);
        EXPECT_EQ(slice->getContentSize(), Size(300, 200));
        // With its anchor in the middle, the slice is centred on the layer's origin: 300 x 200
        // reaches from (-150, -100) to (150, 100).
        EXPECT_EQ(slice->getPosition(), Vec2(0, 0));
        EXPECT_EQ(slice->getAnchorPoint(), Vec2(0.5f, 0.5f));
    }
}

TEST_F(BackgroundsTest, SpriteKindsAreNullWithoutTheirFrame) {
    // Must run before any sheet is loaded. RoundRectBG then loads it as a side effect, which is
    // why the same call succeeds at the end of the test.
    EXPECT_EQ(FeedbackMsgGB::Create(Size(100, 50)), nullptr);
    RoundRectBG* round = RoundRectBG::Create(Size(400, 300));  // loads its sheet itself
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->getContentSize(), Size(400, 300));
    EXPECT_EQ(round->getCapInsets(), Rect(21, 21, 156, 156));
    ASSERT_NE(FeedbackMsgGB::Create(Size(100, 50)), nullptr);
}

TEST_F(BackgroundsTest, TheTableBackgroundTilesAndCoversTheWindow) {
    BgLayer* layer = BgLayer::create();
    ASSERT_EQ(layer->getChildrenCount(), 2u);
    auto* tiles = static_cast<Sprite*>(layer->getChildren()[0]);
    // The texture rectangle is as large as the window, so with Repeat wrapping the image tiles
    // instead of stretching. The light above it is scaled to the window.
    EXPECT_EQ(tiles->getTextureRect(), Rect(0, 0, 1280, 720));
    EXPECT_EQ(tiles->getTexture()->getTexParams().wrapS, Texture2D::Wrap::Repeat);
    auto* light = static_cast<Sprite*>(layer->getChildren()[1]);
    EXPECT_FLOAT_EQ(light->getContentSize().width * light->getScaleX(), 1280);
    EXPECT_FLOAT_EQ(light->getContentSize().height * light->getScaleY(), 720);
}

TEST_F(BackgroundsTest, TheTopBarHeightNeedsItsSheet) {
    EXPECT_EQ(CTopBar::GetTopBarHeight(), 0);
    // The size is set before the sheet is loaded, so that the frame is registered with a height of
    // 90.
    FrameSizes::shared().setSize("all_topbase.png", Size(640, 90));
    frames.addSpriteFramesWithFile("base_all.plist");
    EXPECT_EQ(CTopBar::GetTopBarHeight(), 90);
}

// Counts the sprites in the first batch node among the bar's children; 0 means that there is no
// batch or an empty one.
size_t batchCount(CTopBar* bar) {
    for (Node* child : bar->getChildren()) {
        if (auto* batch = dynamic_cast<SpriteBatchNode*>(child)) return batch->getChildrenCount();
    }
    return 0;
}

TEST_F(BackgroundsTest, TheTopBarRunsLinesFromTheCornersToTheBar) {
    FrameSizes& sizes = FrameSizes::shared();
    // In the 1280 wide window the centred bar starts at 640 - 200 = 440 and the left corner ends
    // at 100, so a line has 340 to cover.
    sizes.setSize("all_topbar.png", Size(400, 80));
    sizes.setSize("all_topcorner.png", Size(100, 80));
    sizes.setSize("all_topline.png", Size(10, 4));
    CTopBar* bar = CTopBar::create();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(batchCount(bar), 5u);  // bar, two corners, two lines
    ClippingNode* left = nullptr;
    for (Node* child : bar->getChildren()) {
        if (auto* clip = dynamic_cast<ClippingNode*>(child)) {
            // Keeps the first clipping node, so the left one has to be added before any other.
            if (!left) left = clip;
        }
    }
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->getClipRect(), Rect(0, 0, 640, 720));
    EXPECT_EQ(left->getPosition(), VisibleRect::leftTop());
    // Each line spans from its corner to the bar: (640 - 0 - 100 - 200) / 10.
    for (Node* child : bar->getChildren()) {
        auto* batch = dynamic_cast<SpriteBatchNode*>(child);
        if (!batch) continue;
        for (Node* sprite : batch->getChildren()) {
            if (static_cast<Sprite*>(sprite)->getDisplayFrameName() == "all_topline.png") {
                EXPECT_FLOAT_EQ(sprite->getScaleX(), 34);
            }
        }
    }
}

TEST_F(BackgroundsTest, WithoutTheBarFrameTheTopBarHasNoLines) {
    frames.addSpriteFramesWithFile("base_all.plist");
    // The bar's create() can load the sheet itself, as the test above shows. Loading first and
    // then removing the frame is what keeps the bar out; the lines, which are measured against it,
    // go too.
    frames.removeSpriteFrameByName("all_topbar.png");
    CTopBar* bar = CTopBar::create();
    EXPECT_EQ(batchCount(bar), 2u);  // the corners only
}

}  // namespace
