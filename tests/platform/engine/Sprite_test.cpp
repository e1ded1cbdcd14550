/*
 * Follows a picture name through the shared caches to a sprite's size, rectangle and texture key.
 * A loaded sheet answers for names, a frame added by hand answers without one, and a name that
 * nobody answers for still yields a sprite, only an empty one. The later tests cover textures,
 * batch nodes, animations and nine-slice boxes, which build on the same caches. These caches are
 * shared, so each test loads the sheets it needs itself.
 */
#include "platform/engine/Sprite.h"

#include <gtest/gtest.h>

#include "platform/engine/AnimationCache.h"
#include "platform/engine/FrameSizes.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/SpriteBatchNode.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "tests/platform/engine/EngineTest.h"

namespace {

using namespace engine;
using enginetest::EngineTest;
using enginetest::LogCapture;

class SpriteTest : public EngineTest {
protected:
    // Hides the inherited frames() function, which is why the animation test calls it as
    // EngineTest::frames.
    SpriteFrameCache& frames = SpriteFrameCache::shared();
};

TEST_F(SpriteTest, FramesOfALoadedSheetResolveWithTheListedSizeOrTheDefault) {
    frames.addSpriteFramesWithFile("game_widgets.plist");
    struct Row {
        const char* name;
        Size size;
    } rows[] = {
        {"game_handbase.png", Size(128, 173)},  // listed in frames.json
        {"game_throwbase.png", Size(80, 110)},
        {"no_such_picture.png", Size(64, 64)},  // the file's default
    };
    for (const Row& row : rows) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(row.name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), row.size) << row.name;
        EXPECT_EQ(sprite->getDisplayFrameName(), row.name);
        EXPECT_EQ(sprite->getTextureKey(), "game_widgets.png");
        EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    }
}

TEST_F(SpriteTest, AMissingFrameGivesAnEmptySpriteAndIsLoggedOnce) {
    LogCapture log;
    // No sheet is loaded in this test, so the name cannot resolve. The sprite is not null, has
    // zero size and keeps the name it was asked for.
    Sprite* first = Sprite::createWithSpriteFrameName("loading_1.png");
    Sprite* second = Sprite::createWithSpriteFrameName("loading_1.png");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getContentSize(), Size());
    EXPECT_EQ(first->getDisplayFrameName(), "loading_1.png");
    // Two failed lookups of one name give a single line.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("loading_1.png"), std::string::npos);
}

TEST_F(SpriteTest, RemovedFramesAndUnloadedSheetsGoMissing) {
    frames.addSpriteFramesWithFile("base_all.plist");
    ASSERT_NE(frames.findSpriteFrame("all_topbar.png"), nullptr);
    // Removal by name wins over the sheet, which stays loaded and still answers for its other
    // pictures.
    frames.removeSpriteFrameByName("all_topbar.png");
    EXPECT_EQ(frames.findSpriteFrame("all_topbar.png"), nullptr);
    EXPECT_NE(frames.findSpriteFrame("all_topbase.png"), nullptr);
    frames.removeSpriteFramesFromFile("base_all.plist");
    EXPECT_FALSE(frames.isSheetLoaded("base_all.plist"));
    EXPECT_EQ(frames.findSpriteFrame("all_topbase.png"), nullptr);
}

TEST_F(SpriteTest, AFrameAddedByHandIsFoundWithoutASheet) {
    // The rectangle is the only source of the size here: 30 x 20, at (4, 8) in the texture.
    frames.addSpriteFrame(SpriteFrame::create("own.png", "sheet.png", Rect(4, 8, 30, 20)),
                          "own.png");
    Sprite* sprite = Sprite::createWithSpriteFrameName("own.png");
    EXPECT_EQ(sprite->getTextureRect(), Rect(4, 8, 30, 20));
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
}

TEST_F(SpriteTest, ChangingTheFrameChangesRectAndSize) {
    frames.addSpriteFramesWithFile("game_widgets.plist");
    Sprite* sprite = Sprite::createWithSpriteFrameName("game_throwbase.png");
    // The existing sprite takes over the new frame's size, from 80 x 110 to 128 x 173.
    sprite->setDisplayFrameName("game_handbase.png");
    EXPECT_EQ(sprite->getContentSize(), Size(128, 173));
    EXPECT_TRUE(sprite->isFrameDisplayed(frames.spriteFrameByName("game_handbase.png")));
}

TEST_F(SpriteTest, SpritesFromFilesAndRectanglesUseTheTextureCache) {
    Sprite* whole = Sprite::create("game_background_table.png");
    EXPECT_EQ(whole->getContentSize(), Size(1280, 720));
    Sprite* part = Sprite::create("game_background_table.png", Rect(0, 0, 100, 50));
    EXPECT_EQ(part->getTextureRect(), Rect(0, 0, 100, 50));
    TextureCache& textures = TextureCache::shared();
    // Both sprites name the same file and share one cache entry; the rectangle belongs to the
    // sprite, not to the texture.
    EXPECT_EQ(textures.count(), 1u);
    EXPECT_EQ(whole->getTexture(), textures.textureForKey("game_background_table.png"));
    textures.removeTextureForKey("game_background_table.png");
    // Removing the texture from the cache also affects sprites made before, so callers of
    // getTexture() must be ready for null.
    EXPECT_EQ(whole->getTexture(), nullptr);
    // An empty file name gives null, unlike a missing frame name, which gives an empty sprite.
    EXPECT_EQ(Sprite::create(""), nullptr);
}

TEST_F(SpriteTest, SizesSetByATestWinOverTheFile) {
    // Set before the sheet is loaded and the sprite is made, so that the lookup finds this size
    // first.
    FrameSizes::shared().setSize("toast_bg.png", Size(60, 45));
    frames.addSpriteFramesWithFile("base_all.plist");
    EXPECT_EQ(Sprite::createWithSpriteFrameName("toast_bg.png")->getContentSize(), Size(60, 45));
}

TEST_F(SpriteTest, BatchNodesKeepTheirTextureAndCapacity) {
    SpriteBatchNode* batch = SpriteBatchNode::create("base_all.png", 29);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getCapacity(), 29u);
    EXPECT_EQ(batch->getTextureKey(), "base_all.png");
    // Nothing loaded this texture beforehand; creating the batch node was enough.
    EXPECT_NE(batch->getTexture(), nullptr);
}

TEST_F(SpriteTest, AnimationsAreKeptByName) {
    AnimationCache& cache = AnimationCache::shared();
    Animation* animation = Animation::create({"a.png", "b.png"}, 0.1f);
    cache.addAnimation(animation, "spin");
    EXPECT_EQ(cache.animationByName("spin"), animation);
    EngineTest::frames(1);  // the pool lets its reference go; the cache keeps the animation
    EXPECT_EQ(cache.animationByName("spin")->getFrames().size(), 2u);
    // The cache's reference goes here, so `animation` must not be dereferenced afterwards.
    cache.removeAnimationByName("spin");
    EXPECT_EQ(cache.animationByName("spin"), nullptr);
}

TEST_F(SpriteTest, NineSliceSpritesKeepInsetsAndTakeThePreferredSize) {
    frames.addSpriteFramesWithFile("base_all.plist");
    Scale9Sprite* box =
        Scale9Sprite::createWithSpriteFrameName("all_dialog2.png", Rect(21, 21, 156, 156));
    EXPECT_EQ(box->getOriginalSize(), Size(198, 198));
    EXPECT_EQ(box->getContentSize(), Size(198, 198));
    box->setPreferredSize(Size(400, 300));
    // The preferred size replaces the content size, while the insets stay in the original
    // picture's coordinates.
    EXPECT_EQ(box->getContentSize(), Size(400, 300));
    EXPECT_EQ(box->getCapInsets(), Rect(21, 21, 156, 156));
    Scale9Sprite* plain = Scale9Sprite::createWithSpriteFrameName("all_box.png");
    // No insets were passed, so the effective ones are a default supplied by the sprite.
    EXPECT_EQ(plain->getEffectiveCapInsets(), Rect(50, 50, 50, 50));
}

}  // namespace
