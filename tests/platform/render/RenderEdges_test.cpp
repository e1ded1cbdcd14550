// The renderer beyond the fixture scene: the frame's fill-and-crop, render textures, text that
// the real font makes too wide, nodes that cannot be drawn, and the tree left as it was.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/render/Renderer.h"
#include "tests/platform/engine/EngineTest.h"
#include "tests/platform/render/RenderTest.h"

namespace {

using namespace engine;
using render::Rgba;
using namespace rendertest;

using RenderEdgesTest = rendertest::RenderTest;

// The node drawn alone, its bottom-left corner at the canvas's.
std::unique_ptr<render::Canvas> drawnAlone(Node* node, int width, int height) {
    node->setAnchorPoint(Vec2(0, 0));
    auto canvas = std::make_unique<render::Canvas>(width, height);
    render::Renderer::renderNode(*node, *canvas);
    return canvas;
}

// How many pixels of the canvas's columns [x0, x1) and rows [y0, y1) hold any ink.
int inked(const render::Canvas& canvas, int x0, int x1, int y0, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) count += canvas.pixel(x, y).a > 0;
    }
    return count;
}

TEST_F(RenderEdgesTest, TheFrameShowsTheDesignFilledAndCropped) {
    // 1280 x 800: the design scaled by 10/9 covers the frame; 64 points of each side are cut.
    Director& director = Director::shared();
    director.setFrameSize(Size(1280, 800));
    director.setDesignResolution(Size(1280, 720), ResolutionPolicy::FillAndCrop);
    Scene* scene = Scene::create();
    scene->addChild(block(Color4B(255, 0, 0, 255), 64, 720, 0, 0));      // cropped away
    scene->addChild(block(Color4B(0, 255, 0, 255), 18, 18, 64, 0));      // the bottom-left corner
    scene->addChild(block(Color4B(0, 0, 255, 255), 18, 18, 1198, 702));  // the top-right corner
    render::Canvas canvas(1280, 800);
    render::Renderer::renderScene(*scene, canvas);

    EXPECT_TRUE(near(canvas.pixel(1, 798), kGreen));
    EXPECT_TRUE(near(canvas.pixel(19, 780), kGreen));  // 18 points are 20 pixels
    EXPECT_TRUE(near(canvas.pixel(21, 778), kBlack));
    EXPECT_TRUE(near(canvas.pixel(1278, 1), kBlue));
    for (int y : {0, 400, 799}) EXPECT_FALSE(near(canvas.pixel(0, y), kRed)) << y;
}

TEST_F(RenderEdgesTest, ARenderTextureDrawsItsNodeAndSavesItAsPng) {
    Sprite* sprite = Sprite::create("quad.png");  // 40 x 40
    sprite->setPosition(20, 20);                  // centred in the texture
    RenderTexture* texture = RenderTexture::create(40, 40);
    texture->begin();
    texture->visit(sprite);
    texture->end();

    const std::vector<uint8_t>& rgba = texture->getPixels();
    auto pixel = [&](int x, int y) {
        const uint8_t* p = &rgba[(y * 40 + x) * 4];
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(near(pixel(5, 5), kRed));  // rows from the top, as the picture's
    EXPECT_TRUE(near(pixel(35, 5), kGreen));
    EXPECT_TRUE(near(pixel(5, 35), kBlue));
    EXPECT_TRUE(near(pixel(35, 35), kWhite));

    // Placed in a tree, the texture shows its picture.
    texture->setPosition(20, 20);  // anchored at its centre
    render::Canvas shown(40, 40);
    render::Renderer::renderNode(*texture, shown);
    EXPECT_TRUE(near(shown.pixel(5, 5), kRed));
    EXPECT_TRUE(near(shown.pixel(35, 35), kWhite));

    std::string path = assets.path() + "copy.png";
    ASSERT_TRUE(texture->saveToFile(path));
    render::PictureCache::shared().reset();
    Sprite* copy = Sprite::create(path);
    copy->setAnchorPoint(Vec2(0, 0));
    copy->setScale(40 / copy->getContentSize().width, 40 / copy->getContentSize().height);
    render::Canvas canvas(40, 40);
    render::Renderer::renderNode(*copy, canvas);
    for (auto [x, y] : {std::pair{5, 5}, std::pair{35, 5}, std::pair{5, 35}, std::pair{35, 35}}) {
        EXPECT_TRUE(near(canvas.pixel(x, y), pixel(x, y))) << x << "," << y;
    }
}

TEST_F(RenderEdgesTest, TextWiderThanItsBoxIsScaledDownIntoIt) {
    Label* label = Label::create("WWWWWWWWWW", "Arial", 40);
    label->setContentSize(Size(100, 50));  // narrower than the real font sets it
    auto canvas = drawnAlone(label, 200, 50);
    EXPECT_GT(inked(*canvas, 0, 100, 0, 50), 100);
    EXPECT_EQ(inked(*canvas, 100, 200, 0, 50), 0);
}

// The label's lines are the ones the layout counted on, even where the real font would fit more
// on a line: "rrrr rrrr" breaks in two in a box 80 points wide, and the second line shows.
TEST_F(RenderEdgesTest, AWrappedLabelDrawsTheLinesItsLayoutGaveIt) {
    Label* label = Label::create("rrrr rrrr", "Arial", 20, Size(80, 0), TextHAlignment::Left);
    ASSERT_EQ(label->getLines().size(), 2u);
    auto canvas = drawnAlone(label, 80, 50);
    EXPECT_GT(inked(*canvas, 0, 80, 0, 25), 20);
    EXPECT_GT(inked(*canvas, 0, 80, 25, 50), 20);
}

// Where a turned, scaled, off-centre node shows is where the engine's hit tests find it: points
// of its content box show its colour, points just beside it do not.
TEST_F(RenderEdgesTest, ANodeShowsWhereItsTransformPutsIt) {
    Node* parent = Node::create();
    parent->setPosition(40, 20);
    parent->setRotation(-15);
    LayerColor* layer = block(Color4B(255, 0, 0, 255), 80, 40, 100, 100);
    layer->ignoreAnchorPointForPosition(false);
    layer->setAnchorPoint(Vec2(0.25f, 0.75f));
    layer->setScaleX(1.5f);
    layer->setScaleY(0.5f);
    layer->setRotation(40);
    parent->addChild(layer);
    render::Canvas canvas(300, 300);
    render::Renderer::renderNode(*parent, canvas);
    AffineTransform toWorld = layer->nodeToWorldTransform();
    auto shown = [&](Vec2 local) {
        Vec2 world = toWorld.apply(local);
        return canvas.pixel(static_cast<int>(world.x), static_cast<int>(300 - world.y));
    };
    for (Vec2 inside : {Vec2(6, 6), Vec2(74, 6), Vec2(6, 34), Vec2(74, 34), Vec2(40, 20)}) {
        EXPECT_TRUE(near(shown(inside), kRed)) << inside.x << "," << inside.y;
    }
    for (Vec2 beside : {Vec2(-8, 20), Vec2(88, 20), Vec2(40, -12), Vec2(40, 52)}) {
        EXPECT_EQ(shown(beside).a, 0) << beside.x << "," << beside.y;
    }
}

// A tint multiplies the colour of every pixel and leaves its alpha: a half-clear black shade
// tinted grey is still a half-clear black over a white ground.
TEST_F(RenderEdgesTest, ATintKeepsHalfClearPixelsAsTheyWere) {
    cairo_surface_t* shade = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 20);
    cairo_t* cr = cairo_create(shade);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(shade, (assets.path() + "shade.png").c_str());
    cairo_surface_destroy(shade);
    Node* root = Node::create();
    root->addChild(block(Color4B(255, 255, 255, 255), 40, 40, 0, 0));
    Sprite* sprite = Sprite::create("shade.png");
    sprite->setContentSize(Size(20, 20));
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setColor(Color3B{128, 128, 128});
    root->addChild(sprite);
    render::Canvas canvas(40, 40);
    render::Renderer::renderNode(*root, canvas);
    EXPECT_TRUE(near(canvas.pixel(10, 30), Rgba{128, 128, 128, 255}));
}

// Each line sits in the box as the label's alignment says: a short line over a long one, in a
// box twice as wide as the long one.
TEST_F(RenderEdgesTest, EachLineOfALabelIsAlignedInItsBox) {
    struct Case {
        TextHAlignment align;
        float shortLineCentre;  // where the ink of the short line is centred, in points
    };
    for (Case c : {Case{TextHAlignment::Left, 10}, Case{TextHAlignment::Center, 200},
                   Case{TextHAlignment::Right, 390}}) {
        Label* label = Label::create("oo\noooooooooooo", "Arial", 20, Size(400, 0), c.align);
        label->setAnchorPoint(Vec2(0, 0));
        render::Canvas canvas(400, 50);
        render::Renderer::renderNode(*label, canvas);
        float sum = 0;
        int count = 0;
        for (int y = 0; y < 25; ++y) {
            for (int x = 0; x < 400; ++x) {
                if (canvas.pixel(x, y).a > 128) sum += x, ++count;
            }
        }
        ASSERT_GT(count, 0);
        EXPECT_NEAR(sum / count, c.shortLineCentre, 15) << static_cast<int>(c.align);
    }
}

TEST_F(RenderEdgesTest, NodesThatCannotBeDrawnDoNotStopTheOthers) {
    Scene* scene = Scene::create();
    LayerColor* flat = block(Color4B(0, 255, 0, 255), 100, 100, 0, 0);
    flat->setScaleY(0);  // nothing to see, and no inverse
    scene->addChild(flat);
    LayerColor* lost = block(Color4B(0, 255, 0, 255), 100, 100, 0, 0);
    lost->setPosition(std::nanf(""), 0);
    scene->addChild(lost);
    scene->addChild(block(Color4B(255, 0, 0, 255), 10, 10, 0, 0));
    scene->addChild(Sprite::create());  // empty: 0 x 0
    {
        std::ofstream(assets.path() + "broken.png") << "not a picture";
        enginetest::LogCapture log;
        Sprite* broken = Sprite::create("broken.png");  // drawn as a placeholder
        broken->setPosition(200, 200);
        scene->addChild(broken);
        render::Canvas canvas(1280, 720);
        render::Renderer::renderScene(*scene, canvas);
        EXPECT_TRUE(near(canvas.pixel(5, 715), kRed));
        EXPECT_FALSE(near(canvas.pixel(50, 715), kGreen));
        EXPECT_TRUE(near(canvas.pixel(200, 520), Rgba{175, 179, 184, 255}));  // 85 % over black
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("broken.png"), std::string::npos);
    }
}

// What a layout or a hit test reads of a node and its subtree.
std::string geometry(const Node& node) {
    AffineTransform t = node.nodeToWorldTransform();
    std::string text = std::to_string(t.a) + " " + std::to_string(t.b) + " " + std::to_string(t.c) +
                       " " + std::to_string(t.d) + " " + std::to_string(t.tx) + " " +
                       std::to_string(t.ty) + " " + std::to_string(node.getContentSize().width) +
                       " " + std::to_string(node.getContentSize().height) + " " +
                       std::to_string(node.getOpacity()) + " " + std::to_string(node.getZOrder()) +
                       (node.isVisible() ? " shown" : " hidden") + "\n";
    for (const Node* child : node.getChildren()) text += geometry(*child);
    return text;
}

TEST_F(RenderEdgesTest, DrawingChangesNothingTheLogicSees) {
    Scene* scene = Scene::create();
    LayerColor* layer = block(Color4B(10, 20, 30, 200), 300, 200, 40, 50);
    layer->setRotation(30);
    layer->setScale(1.5f, 0.5f);
    Label* label = Label::create("五人 five", "Arial", 30);
    label->setPosition(100, 100);
    layer->addChild(label, 2);
    Sprite* sprite = Sprite::create("quad.png");
    sprite->setFlipY(true);
    layer->addChild(sprite, -1);
    scene->addChild(layer);
    Director::shared().runWithScene(scene);
    std::string before = geometry(*scene);
    size_t frames = Director::shared().getTotalFrames();

    render::Canvas canvas(1280, 720);
    render::Renderer::renderScene(*scene, canvas);

    EXPECT_EQ(geometry(*scene), before);
    EXPECT_EQ(Director::shared().getTotalFrames(), frames);
    EXPECT_EQ(label->getString(), "五人 five");
}

}  // namespace

namespace {

TEST_F(RenderEdgesTest, NineSlicePiecesMeetWithoutSeamsBetweenPixels) {
    // Half a pixel off the grid, every inner edge of the 9-slice falls inside a pixel.
    Scale9Sprite* s = Scale9Sprite::create("frame9.png", Rect(0, 0, 30, 30), Rect(10, 10, 10, 10));
    s->setPreferredSize(Size(100, 40));
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(0.5f, 0.5f);
    render::Canvas canvas(120, 50);
    render::Renderer::renderNode(*s, canvas);
    EXPECT_EQ(canvas.pixel(10, 45).a, 255);  // the left cap meets the bottom edge
    EXPECT_EQ(canvas.pixel(90, 45).a, 255);  // the bottom edge meets the right cap
    EXPECT_EQ(canvas.pixel(5, 39).a, 255);   // the bottom-left corner meets the left edge
    EXPECT_EQ(canvas.pixel(50, 25).a, 255);  // the centre meets the edges
    EXPECT_EQ(canvas.pixel(50, 19).a, 255);
}

}  // namespace

namespace {

// Regression: a texture that repeats, shown with a rectangle larger than its picture (the
// tiled background of the tables), read beyond the picture's pixels.
TEST_F(RenderEdgesTest, ARectangleBeyondThePictureTilesIt) {
    Texture2D* quad = TextureCache::shared().addImage("quad.png");
    Texture2D::TexParams tiled;
    tiled.wrapS = tiled.wrapT = Texture2D::Wrap::Repeat;
    quad->setTexParameters(tiled);
    Sprite* sprite = Sprite::createWithTexture(quad, Rect(0, 0, 100, 60));
    auto canvas = drawnAlone(sprite, 100, 60);
    // Canvas rows run from the top: the picture's top-left quarter (red) recurs every 40 points.
    for (int x : {10, 50, 90}) {
        EXPECT_TRUE(near(canvas->pixel(x, 10), Rgba{255, 0, 0, 255})) << x;
        EXPECT_TRUE(near(canvas->pixel(x, 50), Rgba{255, 0, 0, 255})) << x;
    }
    EXPECT_TRUE(near(canvas->pixel(30, 30), Rgba{255, 255, 255, 255}));
    EXPECT_TRUE(near(canvas->pixel(70, 30), Rgba{255, 255, 255, 255}));
}

}  // namespace
