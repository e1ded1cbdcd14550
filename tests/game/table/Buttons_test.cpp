/*
 * Checks the table's buttons and logo, from the pixel filters up to whole menu items and the score
 * strip. Sprites are turned into images, filtered to grey or light and compared byte by byte, and
 * the last test builds its expected picture with the same filter. Menu items are driven by touches
 * through the shared dispatcher or by direct calls to their state setters. The frame and texture
 * caches are shared by the whole process, so the fixture empties them around each of its tests and
 * loads the button sheet afresh.
 */
#include <string>

#include "common/ui/NumberLabel.h"
#include "game/table/CMyBtnSprite.h"
#include "game/table/CMyGameLogo.h"
#include "game/table/CMyMenuItemSprite.h"
#include "game/table/SpriteCopies.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Menu.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/Renderer.h"
#include "tests/game/table/TableTest.h"
#include "tests/platform/engine/Fingers.h"
#include "tests/platform/render/Screenshot.h"

namespace {

using engine::Vec2;
using Pixels = std::vector<uint8_t>;

class ButtonsTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The reset comes before the load, so a frame left by an earlier test cannot answer for a
        // name this sheet lacks.
        engine::SpriteFrameCache::shared().reset();
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("game_btn.plist");
        engine::TextureCache::shared().reset();
        render::Renderer::install();
    }
    void TearDown() override {
        // The painter goes first, while the textures and frames are still there, and the base
        // class tears down last.
        engine::RenderTexture::setPainter(nullptr);
        engine::TextureCache::shared().reset();
        engine::SpriteFrameCache::shared().reset();
        EngineTest::TearDown();
    }
    // A sprite of the given pixels, one row.
    static engine::Sprite* spriteOf(const Pixels& rgba) {
        auto width = static_cast<unsigned>(rgba.size() / 4);
        return SpriteOfImage(engine::Image::create(width, 1, rgba));
    }
    // Returns a copy, so a later change to the texture does not alter a result already taken. The
    // sprite must have an image texture that holds pixels, since neither pointer is checked.
    static Pixels pixelsOf(const engine::Sprite* sprite) {
        return *sprite->getImageTexture()->getPixels();
    }
};

// The filters work on a plain byte vector, so this test needs neither the fixture nor a renderer.
TEST(PixelTest, GreyAndLightPixelsFollowTheirWeights) {
    struct Case {
        const char* what;
        bool light;
        Pixels in, out;
    };
    // Grey weighs red 0.2, green 0.4 and blue 0.3: the clear pixel's 10, 200, 40 give 2 + 80 + 12
    // = 94. The weights add up to 0.9, which is why white darkens too. For light, 250 + 15 stops
    // at 255, a zero channel stays zero, and the pixel with alpha 128 is left alone.
    const Case cases[] = {
        {"white greys to 0.9 x 255, truncated", false, {255, 255, 255, 255}, {229, 229, 229, 255}},
        {"red greys to 51", false, {255, 0, 0, 255}, {51, 51, 51, 255}},
        {"a clear pixel changes colour and keeps alpha 0",
         false,
         {10, 200, 40, 0},
         {94, 94, 94, 0}},
        {"light: non-zero channels gain 15 up to 255",
         true,
         {250, 100, 0, 255},
         {255, 115, 0, 255}},
        {"light leaves a half-transparent pixel", true, {250, 100, 0, 128}, {250, 100, 0, 128}},
    };
    for (const Case& c : cases) {
        // The filters change their argument in place, so each row's input is copied first.
        Pixels pixels = c.in;
        c.light ? LightPixels(pixels) : GreyPixels(pixels);
        EXPECT_EQ(pixels, c.out) << c.what;
    }
}

TEST_F(ButtonsTest, GreyAndLightCopiesAreDrawnFromTheSpritesPixels) {
    // Four pixels in one row: opaque white, opaque red, fully clear and opaque orange. The clear
    // one must come out as four zeros in both copies.
    engine::Sprite* source = spriteOf({255, 255, 255, 255, 255, 0, 0, 255, 0, 0, 0, 0,  //
                                       250, 100, 0, 255});
    CHelpClass help;
    // The flag chooses the filter: false gives grey, true gives light. The grey image requested as
    // "btn_throw" is found in the cache as "btn_throw_dis" below.
    engine::Sprite* grey = help.graylightWithSprite(source, false, "btn_throw");
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(pixelsOf(grey), (Pixels{229, 229, 229, 255, 51, 51, 51, 255, 0, 0, 0, 0,  //
                                      90, 90, 90, 255}));  // 0.2 x 250 + 0.4 x 100
    engine::Sprite* light = help.graylightWithSprite(source, true, "btn_throw_light");
    EXPECT_EQ(pixelsOf(light), (Pixels{255, 255, 255, 255, 255, 0, 0, 255, 0, 0, 0, 0,  //
                                       255, 115, 0, 255}));
    EXPECT_EQ(source->getAnchorPoint(), Vec2(0.5f, 0.5f));  // given back
    // The image goes into the cache once under its key; each call makes its own sprite.
    size_t cached = engine::TextureCache::shared().count();
    engine::Sprite* again = help.graylightWithSprite(source, false, "btn_throw");
    EXPECT_EQ(engine::TextureCache::shared().count(), cached);
    // Neither the sprite nor its texture is shared between two calls, although the entry in the
    // cache has the same pixels as the first copy.
    EXPECT_NE(again, grey);
    EXPECT_NE(again->getImageTexture(), grey->getImageTexture());
    ASSERT_NE(engine::TextureCache::shared().textureForKey("btn_throw_dis"), nullptr);
    EXPECT_EQ(*engine::TextureCache::shared().textureForKey("btn_throw_dis")->getPixels(),
              pixelsOf(grey));
}

TEST_F(ButtonsTest, APressedButtonHasTheNormalOnesChildrenAtNinetyPercent) {
    CMyBtnSprite* normal = CMyBlueNormalBtnSprite::create("game_throw.png");
    CMyBtnSprite* pressed = CMyBluePressBtnSprite::create("game_throw.png");
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(normal->getDisplayFrameName(), "btn_blue.png");
    EXPECT_EQ(pressed->getDisplayFrameName(), "btn_blue_light.png");
    EXPECT_FLOAT_EQ(normal->getScale(), 1);
    EXPECT_FLOAT_EQ(pressed->getScale(), 0.9f);
    // The 0.9 scale belongs to the whole button, so the caption has the same local position in
    // both: 160 / 2 = 80 and 64 / 2 + 2 = 34.
    for (CMyBtnSprite* button : {normal, pressed}) {
        ASSERT_EQ(button->getChildrenCount(), 1u);
        auto* words = static_cast<engine::Sprite*>(button->getChildByTag(0));
        EXPECT_EQ(words->getDisplayFrameName(), "game_throw.png");
        EXPECT_EQ(words->getPosition(), Vec2(80, 34));  // the 160 x 64 plate's centre, 2 up
    }
    EXPECT_EQ(CMyGreenPressBtnSprite::create("game_start.png")->getDisplayFrameName(),
              "btn_green_light.png");
    EXPECT_EQ(CMyBtnSprite::create("game_throw.png"), nullptr);  // no plate
    // This has to be the last step, since no frame of the sheet can be found after it. create must
    // then answer null and not a button without its plate.
    engine::SpriteFrameCache::shared().reset();
    EXPECT_EQ(CMyGreenNormalBtnSprite::create("game_start.png"), nullptr);  // no sheet
}

TEST_F(ButtonsTest, APressCallbackRunsOnTouchUpAndTheReleaseCallbackOnTouchDown) {
    // Both callbacks write into one list, so the checks cover their order as well as their number.
    std::vector<std::string> calls;
    auto item = [&](CMyMenuItemSprite::Callback press) {
        // The second argument is the release callback and the third the press callback. When both
        // are given, the release callback runs as the finger goes down and the press callback as
        // it lifts.
        CMyMenuItemSprite* made = CMyMenuItemSprite::create(
            "game_throw.png", [&](engine::Ref*) { calls.push_back("release"); }, std::move(press));
        engine::Menu* menu = engine::Menu::create(made, nullptr);
        // With the menu at the origin, the item's position is also the screen point that the
        // touches use.
        menu->setPosition(0, 0);
        made->setPosition(300, 300);
        scene->addChild(menu);
        return made;
    };
    CMyMenuItemSprite* both = item([&](engine::Ref*) { calls.push_back("press"); });
    // Touch-down alone must run one callback and darken the normal picture to 175; touch-up brings
    // back full white.
    engine::TouchDispatcher::shared().touchBegan(1, Vec2(300, 300));
    EXPECT_EQ(calls, (std::vector<std::string>{"release"}));
    EXPECT_EQ(both->getNormalImage()->getColor(), (engine::Color3B{175, 175, 175}));
    engine::TouchDispatcher::shared().touchEnded(1, Vec2(300, 300));
    EXPECT_EQ(calls, (std::vector<std::string>{"release", "press"}));
    EXPECT_EQ(both->getNormalImage()->getColor(), (engine::Color3B{255, 255, 255}));
    // With a press callback set, a direct activate() runs neither callback, so the count stays at
    // two.
    both->activate();
    EXPECT_EQ(calls.size(), 2u);
    // The next item is placed on the same spot, so this one must go or it could take the tap.
    both->removeFromParent();

    calls.clear();
    // Without a press callback the release callback runs once for a whole tap, down and up
    // together.
    item(nullptr);  // an ordinary button
    enginetest::Fingers::tap(Vec2(300, 300));
    EXPECT_EQ(calls, (std::vector<std::string>{"release"}));
}

TEST_F(ButtonsTest, ADisabledItemShowsAGreyCopyAndPicturesSitCentredOnEveryState) {
    CMyMenuItemSprite* item = CMyMenuItemSprite::create("game_throw.png", nullptr);
    ASSERT_EQ(item->getDisabledImage(), nullptr);
    // The grey copy is made on demand: there is none before the first disabling. It has an image
    // of its own in the normal picture's size, so the button does not change size with its state.
    item->setEnabled(false);
    auto* grey = dynamic_cast<engine::Sprite*>(item->getDisabledImage());
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(item->getShownImage(), grey);
    ASSERT_NE(grey->getImageTexture(), nullptr);
    EXPECT_EQ(grey->getContentSize(), item->getNormalImage()->getContentSize());
    // The item is enabled again before it gets its picture, yet the grey copy made earlier is kept
    // and must receive the picture too.
    item->setEnabled(true);
    item->setButtonInfoWithSpriteFrameName("game_tishi.png", true);
    for (engine::Node* state : {item->getNormalImage(), item->getDisabledImage()}) {
        engine::Node* info = state->getChildByTag(CMyMenuItemSprite::kInfoTag);
        ASSERT_NE(info, nullptr);
        engine::Size size = state->getContentSize();
        EXPECT_EQ(info->getPosition(), Vec2(size.width / 2, size.height / 2));
    }
    // A null sprite takes the picture off again.
    item->setButtonInfoWithSprite(nullptr, true);
    EXPECT_EQ(item->getNormalImage()->getChildByTag(CMyMenuItemSprite::kInfoTag), nullptr);
}

TEST_F(ButtonsTest, TheLogoShowsTheBaseScoreAndTheDeclarationsMultiplier) {
    CMyGameLogo* logo = CMyGameLogo::create();
    ASSERT_NE(logo, nullptr);
    engine::Node* strip = logo->getChildByTag(CMyGameLogo::kStripTag);
    EXPECT_FALSE(strip->isVisible());
    // With true the open caption shows and the multiplier reads 2; with false the hidden caption
    // shows and it reads 1. The base score of 5 is shown as it is, not multiplied.
    logo->UpdateBaseScoreAdLaoHuaInfo(5, true);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_TRUE(strip->getChildByTag(CMyGameLogo::kOpenCaptionTag)->isVisible());
    EXPECT_FALSE(strip->getChildByTag(CMyGameLogo::kHiddenCaptionTag)->isVisible());
    EXPECT_EQ(logo->getJiChuFen()->getDigits(), std::vector<char>{'5'});
    EXPECT_EQ(logo->getMingAnDaFanBei()->getDigits(), std::vector<char>{'2'});
    logo->UpdateBaseScoreAdLaoHuaInfo(5, false);  // the captions swap, the strip stays
    EXPECT_TRUE(strip->isVisible());
    EXPECT_FALSE(strip->getChildByTag(CMyGameLogo::kOpenCaptionTag)->isVisible());
    EXPECT_TRUE(strip->getChildByTag(CMyGameLogo::kHiddenCaptionTag)->isVisible());
    EXPECT_EQ(logo->getMingAnDaFanBei()->getDigits(), std::vector<char>{'1'});
    // The flag is still true here, so it is the zero score alone that hides the strip.
    logo->UpdateBaseScoreAdLaoHuaInfo(0, true);  // no score hides the strip
    EXPECT_FALSE(strip->isVisible());
}

// A button disabled without a picture of its own shows a grey copy of its normal picture, also
// when it is disabled while held, its normal picture hidden behind the pressed one (the deng-ji
// button of the call, disabled as the hand greys, drew nothing then).
TEST_F(ButtonsTest, ADisabledButtonShowsItsNormalPictureInGreyHeldOrNot) {
    // The expected bytes come from a fresh normal button drawn into an image and greyed by the
    // filter, independent of the items under test.
    Pixels grey = SpriteToImage(CMyGreenNormalBtnSprite::create("game_dengji.png"), true)->getData();
    GreyPixels(grey);
    size_t shown = 0;
    // Index 3 and each fourth byte after it are alpha values, so this counts the pixels that are
    // not fully clear. size() / 8 is half the pixel count; without this check, two blank pictures
    // would compare as equal.
    for (size_t at = 3; at < grey.size(); at += 4) shown += grey[at] != 0;
    ASSERT_GT(shown, grey.size() / 8) << "the normal picture has pixels";

    auto* felt = engine::LayerColor::create(engine::Color4B(20, 70, 50, 255), 1280, 720);
    scene->addChild(felt);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    felt->addChild(menu);
    struct Case {
        const char* what;
        bool held;
    };
    const Case cases[] = {{"disabled at rest", false}, {"disabled while held", true}};
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        CMyMenuItemSprite* item =
            CMyMenuItemSprite::create(CMyGreenNormalBtnSprite::create("game_dengji.png"),
                                      CMyGreenPressBtnSprite::create("game_dengji.png"), nullptr,
                                      nullptr);
        // The two items stand at x 400 and 880, side by side in the written picture.
        item->setPosition(400 + 480.0f * i, 360);
        menu->addChild(item);
        // The order makes the held case: selected first, disabled while still selected, and
        // unselected afterwards as when the finger lifts. The grey copy must not take over the
        // hidden state of the normal picture.
        if (c.held) item->setSelected(true);
        item->setEnabled(false);
        if (c.held) item->setSelected(false);
        auto* disabled = dynamic_cast<engine::Sprite*>(item->getDisabledImage());
        ASSERT_NE(disabled, nullptr) << c.what;
        EXPECT_TRUE(disabled->isVisible()) << c.what;
        EXPECT_FALSE(item->getNormalImage()->isVisible()) << c.what;
        EXPECT_EQ(*disabled->getImageTexture()->getPixels(), grey) << c.what;
    }
    // The picture is written for viewing; the checks above do not depend on it.
    rendertest::writeScreen(*scene, TABLE_TEST_DIR, "disabled_buttons.png");
}

}  // namespace
