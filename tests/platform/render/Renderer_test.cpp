#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "platform/engine/ClippingNode.h"
#include "platform/engine/ControlButton.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemSprite.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteBatchNode.h"
#include "platform/render/TextPainter.h"
#include "tests/platform/render/RenderTest.h"

namespace {

using namespace engine;
using render::Rgba;
using namespace rendertest;

constexpr Rgba kBackground{20, 40, 80, 255};
constexpr Rgba kYellow{255, 255, 0, 255}, kMagenta{255, 0, 255, 255}, kCyan{0, 255, 255, 255};
// The placeholder's panel, 85 % over the background.
constexpr Rgba kPlaceholder{178, 184, 195, 255};

Sprite* sprite(const std::string& file, float x, float y) {
    Sprite* s = Sprite::create(file);
    s->setPosition(x, y);  // the centre: sprites are anchored in the middle
    s->setAnchorPoint(Vec2(0.5f, 0.5f));
    return s;
}

// A 9-slice of a 30 x 30 picture with caps of 10, its bottom-left corner at a point.
Scale9Sprite* panel(const std::string& file, Size size, float x, float y) {
    Scale9Sprite* s = Scale9Sprite::create(file, Rect(0, 0, 30, 30), Rect(10, 10, 10, 10));
    s->setPreferredSize(size);
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(x, y);
    return s;
}

// Every kind of node, each in its own place of the 1280 x 720 design (see the checks below).
Scene* fixtureScene() {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(20, 40, 80, 255)), -10);

    // Colour layers: plain, half opaque, z-order, hidden, rotated, scaled.
    scene->addChild(block(Color4B(255, 0, 0, 255), 100, 100, 20, 600));
    scene->addChild(block(Color4B(0, 0, 255, 128), 100, 100, 140, 600));
    Node* stack = Node::create();
    stack->setPosition(260, 600);
    stack->addChild(block(Color4B(0, 255, 0, 255), 100, 100, 0, 0), 1);  // added first, on top
    stack->addChild(block(Color4B(255, 255, 0, 255), 100, 100, 50, 0), 0);
    scene->addChild(stack);
    Node* hidden = Node::create();
    hidden->setPosition(420, 600);
    hidden->addChild(block(Color4B(255, 255, 255, 255), 100, 100, 0, 0));
    hidden->setVisible(false);
    scene->addChild(hidden);
    LayerColor* turned = block(Color4B(255, 255, 255, 255), 100, 20, 580, 650);
    turned->ignoreAnchorPointForPosition(false);  // the anchor, its centre, at (580, 650)
    turned->setRotation(90);
    scene->addChild(turned);
    LayerColor* grown = block(Color4B(255, 0, 255, 255), 50, 50, 700, 600);
    grown->ignoreAnchorPointForPosition(false);
    grown->setAnchorPoint(Vec2(0, 0));
    grown->setScale(2);
    scene->addChild(grown);

    // Sprites: a picture, flipped, tinted, half opaque, missing; a batch of two.
    scene->addChild(sprite("quad.png", 70, 470));
    Sprite* flipped = sprite("quad.png", 190, 470);
    flipped->setFlipX(true);
    scene->addChild(flipped);
    Sprite* tinted = sprite("quad.png", 310, 470);
    tinted->setColor(Color3B{255, 0, 0});
    scene->addChild(tinted);
    Sprite* faint = sprite("quad.png", 430, 470);
    faint->setOpacity(128);
    scene->addChild(faint);
    scene->addChild(sprite("no_such_picture.png", 550, 470));  // 64 x 64 by default
    SpriteBatchNode* batch = SpriteBatchNode::create("quad.png");
    batch->addChild(sprite("quad.png", 670, 470));
    batch->addChild(sprite("quad.png", 790, 470));
    scene->addChild(batch);

    // 9-slice: a picture stretched to 300 x 90, and one the assets lack.
    scene->addChild(panel("frame9.png", Size(300, 90), 20, 260));
    scene->addChild(panel("no_such_panel.png", Size(200, 90), 360, 260));

    // Text: a label in Latin letters, one in Chinese, an edit box.
    Label* latin = Label::create("Quib 123", "Arial", 40);
    latin->setAnchorPoint(Vec2(0, 0));
    latin->setPosition(20, 120);
    scene->addChild(latin);
    Label* chinese = Label::create("五人扑克牌", "Arial", 40);
    chinese->setColor(Color3B{255, 255, 0});
    chinese->setAnchorPoint(Vec2(0, 0));
    chinese->setPosition(300, 120);
    scene->addChild(chinese);
    EditBox* edit = EditBox::create(Size(240, 50), Scale9Sprite::create("no_such_field.png"));
    edit->setText("abc");
    edit->setFontColor(Color3B{0, 0, 0});
    edit->setAnchorPoint(Vec2(0, 0));
    edit->setPosition(600, 120);
    scene->addChild(edit);

    // Clipping: a cyan square cut to its left half, and inverted to its right half.
    for (bool inverted : {false, true}) {
        DrawNode* stencil = DrawNode::create();
        stencil->drawSolidRect(Vec2(0, 0), Vec2(50, 100), Color4B(255, 255, 255, 255));
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setInverted(inverted);
        clip->setPosition(inverted ? 1020 : 900, 600);
        clip->addChild(block(Color4B(0, 255, 255, 255), 100, 100, 0, 0));
        scene->addChild(clip);
    }

    // Progress: a bar half grown from the left, a dial a quarter swept from twelve o'clock.
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("quad.png"));
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(50);
    bar->setAnchorPoint(Vec2(0, 0));
    bar->setPosition(1140, 600);
    scene->addChild(bar);
    ProgressTimer* dial = ProgressTimer::create(Sprite::create("quad.png"));
    dial->setPercentage(25);
    dial->setAnchorPoint(Vec2(0, 0));
    dial->setPosition(1200, 600);
    scene->addChild(dial);

    // A menu with a sprite item and a button over a 9-slice: their children draw them.
    MenuItemSprite* item = MenuItemSprite::create(Sprite::create("quad.png"), nullptr);
    item->setPosition(950, 470);
    Menu* menu = Menu::create(item, nullptr);
    menu->setPosition(0, 0);
    scene->addChild(menu);
    ControlButton* button = ControlButton::create(
        Label::create("OK", "Arial", 30),
        Scale9Sprite::create("frame9.png", Rect(0, 0, 30, 30), Rect(10, 10, 10, 10)));
    button->setPreferredSize(Size(160, 80));
    button->setPosition(1100, 300);
    scene->addChild(button);
    return scene;
}

class RendererTest : public rendertest::RenderTest {
protected:
    // The pixel that shows a design point (the frame is the design, y flipped).
    Rgba at(float x, float y) const {
        return canvas.pixel(static_cast<int>(x), static_cast<int>(720 - y));
    }
    void renderFixture() {
        Scene* scene = fixtureScene();
        Director::shared().runWithScene(scene);
        render::Renderer::renderScene(*scene, canvas);
    }
    // How many pixels of a design rectangle differ from the background.
    int inkIn(Rect area) const {
        int ink = 0;
        for (int y = static_cast<int>(area.minY()); y < area.maxY(); ++y)
            for (int x = static_cast<int>(area.minX()); x < area.maxX(); ++x)
                ink += !near(at(static_cast<float>(x), static_cast<float>(y)), kBackground, 40);
        return ink;
    }

    render::Canvas canvas{1280, 720};
};

TEST_F(RendererTest, ColourLayersKeepTheirTransformOrderOpacityAndVisibility) {
    renderFixture();
    EXPECT_TRUE(near(at(5, 5), kBackground));
    EXPECT_TRUE(near(at(70, 650), kRed));
    EXPECT_TRUE(near(at(190, 650), Rgba{10, 20, 168, 255}));  // half blue over the background
    EXPECT_TRUE(near(at(330, 650), kGreen));                  // z-order 1 over z-order 0
    EXPECT_TRUE(near(at(380, 650), kYellow));
    EXPECT_TRUE(near(at(470, 650), kBackground));  // in a hidden node
    EXPECT_TRUE(near(at(580, 610), kWhite));       // 100 x 20 turned upright about its centre
    EXPECT_TRUE(near(at(620, 650), kBackground));
    EXPECT_TRUE(near(at(790, 690), kMagenta));  // 50 x 50 scaled to 100 x 100
}

TEST_F(RendererTest, SpritesShowTheirPicturesFlippedTintedAndFaint) {
    renderFixture();
    // quad.png at 40 x 40, centred on (70, 470): its quarters are 20 points wide.
    EXPECT_TRUE(near(at(60, 480), kRed));
    EXPECT_TRUE(near(at(80, 480), kGreen));
    EXPECT_TRUE(near(at(60, 460), kBlue));
    EXPECT_TRUE(near(at(80, 460), kWhite));
    EXPECT_TRUE(near(at(180, 480), kGreen));  // flipped: left and right swap
    EXPECT_TRUE(near(at(200, 480), kRed));
    EXPECT_TRUE(near(at(320, 460), kRed));                    // white tinted red
    EXPECT_TRUE(near(at(320, 480), kBlack));                  // green tinted red
    EXPECT_TRUE(near(at(420, 480), Rgba{138, 20, 40, 255}));  // red at half over the background
    EXPECT_TRUE(near(at(660, 480), kRed));                    // in the batch
    EXPECT_TRUE(near(at(780, 460), kBlue));
}

TEST_F(RendererTest, MissingPicturesShowASoftPanelWithAThinBorder) {
    renderFixture();
    // no_such_picture.png: 64 x 64 about (550, 470), from x 518 to 582.
    EXPECT_TRUE(near(at(550, 470), kPlaceholder));
    Rgba border = canvas.pixel(518, 720 - 470);
    EXPECT_LT(border.r, kPlaceholder.r - 30);
    EXPECT_TRUE(near(at(515, 470), kBackground));
    EXPECT_TRUE(near(at(450, 300), kPlaceholder));  // the 9-slice the assets lack
    // Its name is written small along its top, from x 522: dark ink in that band only.
    auto darkest = [&](float top, float bottom) {
        int value = 255;
        for (float y = bottom; y <= top; ++y) {
            for (float x = 522; x < 580; ++x) value = std::min<int>(value, at(x, y).r);
        }
        return value;
    };
    EXPECT_LT(darkest(500, 490), kPlaceholder.r - 60) << "the name's ink";
    EXPECT_GT(darkest(480, 450), kPlaceholder.r - 10) << "below the name the panel is plain";
}

TEST_F(RendererTest, NineSliceKeepsItsCapsAndStretchesTheRest) {
    renderFixture();
    // frame9.png stretched to 300 x 90 from (20, 260): caps of 10 points stay green.
    EXPECT_TRUE(near(at(25, 345), kGreen));     // a corner
    EXPECT_TRUE(near(at(170, 345), kGreen));    // the top edge, stretched
    EXPECT_TRUE(near(at(25, 305), kGreen));     // the left edge, stretched
    EXPECT_TRUE(near(at(170, 305), kMagenta));  // the centre
    EXPECT_TRUE(near(at(315, 265), kGreen));
    EXPECT_TRUE(near(at(40, 290), kMagenta));  // 20 points in: past the cap
}

TEST_F(RendererTest, ClippingShowsTheStencilOrInvertedEverythingElse) {
    renderFixture();
    EXPECT_TRUE(near(at(920, 650), kCyan));
    EXPECT_TRUE(near(at(970, 650), kBackground));
    EXPECT_TRUE(near(at(1040, 650), kBackground));
    EXPECT_TRUE(near(at(1090, 650), kCyan));
}

TEST_F(RendererTest, ProgressShowsItsShareOfTheSprite) {
    renderFixture();
    EXPECT_TRUE(near(at(1150, 630), kRed));         // the bar's left half shows
    EXPECT_TRUE(near(at(1170, 630), kBackground));  // its right half does not
    EXPECT_TRUE(near(at(1230, 630), kGreen));       // the dial's top-right quarter shows
    EXPECT_TRUE(near(at(1210, 630), kBackground));
    EXPECT_TRUE(near(at(1230, 610), kBackground));
}

TEST_F(RendererTest, MenusAndButtonsDrawAsTheirChildren) {
    renderFixture();
    EXPECT_TRUE(near(at(940, 480), kRed));     // the menu item's sprite
    EXPECT_TRUE(near(at(1025, 335), kGreen));  // the button's 9-slice, 160 x 80 about (1100, 300)
    EXPECT_TRUE(near(at(1060, 300), kMagenta));
    EXPECT_GT(inkIn(Rect(1085, 290, 30, 20)), 0);  // its title over the centre
}

TEST_F(RendererTest, LabelsDrawTheirTextInTheirBoxWithoutMissingGlyphs) {
    renderFixture();
    EXPECT_EQ(render::TextPainter::missingGlyphs("五人扑克牌 Quib 123"), 0);
    Label* chinese = Label::create("五人扑克牌", "Arial", 40);
    Size box = chinese->getContentSize();
    EXPECT_GT(inkIn(Rect(300, 120, box.width, box.height)), 200);
    EXPECT_EQ(inkIn(Rect(300 + box.width + 2, 120, 20, box.height)), 0);  // nothing outside
    EXPECT_GT(inkIn(Rect(20, 120, 150, 40)), 100);
    EXPECT_GT(inkIn(Rect(605, 130, 60, 30)), 0);  // the edit box's text over its panel
}

// The whole image, text included (one font, unhinted), pinned by its checksum. When a change
// to the renderer changes it on purpose, look at the written picture and take the new value.
constexpr uint64_t kFixtureChecksum = 0x8a1bbc9bce035b87ull;

TEST_F(RendererTest, TheSameSceneDrawsTheSameImage) {
    renderFixture();
    uint64_t first = canvas.checksum();
    std::string path = QUIB_BINARY_DIR "/tests/platform/render/fixture_scene.png";
    ASSERT_TRUE(canvas.writePng(path));
    EXPECT_EQ(first, kFixtureChecksum) << std::hex << "0x" << first << ": see " << path;
    render::Canvas again(1280, 720);
    render::Renderer::renderScene(*Director::shared().getRunningScene(), again);
    EXPECT_EQ(again.checksum(), first);
}

}  // namespace
