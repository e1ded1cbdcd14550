// The cost of drawing one full-screen frame of about 350 nodes (a table-like screen: a background,
// panels of 9-slices with labels, rows of card sprites, buttons, a clipped list), with the
// renderer on and off, so that the cost of drawing shows apart from the frame's logic.
//
// The frame is drawn twice over: with placeholders (the assets hold none of these names, as
// on any screen before its art exists) and with pictures, which the benchmark draws into a
// resource folder of its own.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <vector>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "platform/engine/ActionManager.h"
#include "platform/engine/Actions.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/ControlButton.h"
#include "platform/engine/Director.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/FrameSizes.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"
#include "platform/render/Canvas.h"
#include "platform/render/PictureCache.h"
#include "platform/render/PictureSampler.h"
#include "platform/render/Renderer.h"
#include "tests/platform/engine/TempFolder.h"

namespace {

using namespace engine;

int countNodes(const Node& node) {
    int count = 1;
    for (const Node* child : node.getChildren()) count += countNodes(*child);
    return count;
}

Node* panel(int i) {
    Scale9Sprite* background =
        Scale9Sprite::create("bench_panel.png", Rect(0, 0, 30, 30), Rect(10, 10, 10, 10));
    background->setPreferredSize(Size(240, 90));
    background->setPosition(140 + (i % 5) * 250, 650 - (i / 5) * 100);
    Label* name = Label::create("玩家 " + std::to_string(i), "Arial", 24);
    name->setPosition(120, 60);
    background->addChild(name);
    Label* score = Label::create(std::to_string(1000 * i + 88), "Arial", 20);
    score->setPosition(120, 25);
    score->setColor(Color3B{255, 220, 0});
    background->addChild(score);
    return background;
}

// Five card rows of 54 sprites, turned a little, each card moving.
void addCards(Scene* scene) {
    for (int row = 0; row < 5; ++row) {
        for (int i = 0; i < 54; ++i) {
            Sprite* card = Sprite::create("bench_card.png");
            card->setPosition(60 + i * 21.5f, 120 + row * 70);
            card->setRotation((i % 7) * 2.0f - 6);
            card->runAction(RepeatForever::create(Sequence::create(
                {MoveBy::create(0.5f, Vec2(0, 4)), MoveBy::create(0.5f, Vec2(0, -4))})));
            scene->addChild(card, row);
        }
    }
}

void addList(Scene* scene) {
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect(Vec2(0, 0), Vec2(300, 200), Color4B(255, 255, 255, 255));
    ClippingNode* list = ClippingNode::create(stencil);
    list->setPosition(960, 20);
    for (int i = 0; i < 12; ++i) {
        LayerColor* row = LayerColor::create(Color4B(40, 60, 90, 220), 300, 36);
        row->setPosition(0, i * 40);
        row->addChild(Label::create("消息 " + std::to_string(i), "Arial", 20));
        list->addChild(row);
    }
    scene->addChild(list, 10);
}

Scene* buildScene() {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(12, 70, 40, 255)), -1);
    for (int i = 0; i < 10; ++i) scene->addChild(panel(i), 5);
    addCards(scene);
    for (int i = 0; i < 6; ++i) {
        ControlButton* button = ControlButton::create(Label::create("按钮", "Arial", 28),
                                                      Scale9Sprite::create("bench_button.png"));
        button->setPreferredSize(Size(150, 60));
        button->setPosition(120 + i * 170, 30);
        scene->addChild(button, 20);
    }
    addList(scene);
    return scene;
}

// A picture of w x h: a rounded panel of a soft gradient with a darker border, clear
// outside the corners, like the art of cards, panels and buttons.
void writePicture(const std::string& path, int w, int h, double r, double g, double b) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    double radius = std::min(w, h) / 6.0;
    cairo_new_sub_path(cr);
    cairo_arc(cr, w - radius, radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, w - radius, h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, radius, h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, radius, radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(gradient, 0, r, g, b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, r * 0.6, g * 0.6, b * 0.6);
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, r * 0.3, g * 0.3, b * 0.3);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_pattern_destroy(gradient);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

// The scene's pictures in a folder that the engine takes as its resources.
class Pictures {
public:
    Pictures() {
        writePicture(folder_.path() + "bench_card.png", 60, 84, 0.95, 0.95, 0.9);
        writePicture(folder_.path() + "bench_panel.png", 30, 30, 0.3, 0.4, 0.7);
        writePicture(folder_.path() + "bench_button.png", 48, 48, 0.9, 0.6, 0.2);
        std::ofstream(folder_.path() + "frames.json")
            << R"({ "frames": { "bench_card.png": [60, 84], "bench_panel.png": [30, 30],)"
            << R"( "bench_button.png": [48, 48] } })";
        useResources(folder_.path());
    }
    ~Pictures() {
        useResources("");
        FileUtils::reset();
    }

private:
    static void useResources(const std::string& root) {
        if (!root.empty()) FileUtils::shared().setResourceRoot(root);
        FrameSizes::shared().reset();
        TextureCache::shared().reset();
        render::PictureCache::shared().reset();
    }

    enginetest::TempFolder folder_;
};

class Frame {
public:
    explicit Frame(bool withPictures = false) {
        if (withPictures) pictures_ = std::make_unique<Pictures>();
        Director::shared().reset();
        render::Renderer::install();
        scene_ = buildScene();
        Director::shared().runWithScene(scene_);
        Director::shared().step(0);
    }
    ~Frame() { Director::shared().reset(); }
    void step() { Director::shared().step(1.0f / 60); }
    void draw() { render::Renderer::renderScene(*scene_, canvas_); }
    int nodes() const { return countNodes(*scene_); }

private:
    std::unique_ptr<Pictures> pictures_;
    Scene* scene_ = nullptr;
    render::Canvas canvas_{1280, 720};
};

// Frames of the scene, with placeholders or pictures; stepped or standing still.
void runFrames(benchmark::State& state, bool withPictures, bool stepped) {
    Frame frame(withPictures);
    for (auto _ : state) {
        if (stepped) frame.step();
        frame.draw();
    }
    state.counters["nodes"] = frame.nodes();
}

void BM_FrameDrawn(benchmark::State& state) {
    runFrames(state, false, true);
}
BENCHMARK(BM_FrameDrawn)->Unit(benchmark::kMillisecond);

void BM_FrameRendererOff(benchmark::State& state) {
    Frame frame;
    for (auto _ : state) frame.step();
    state.counters["nodes"] = frame.nodes();
}
BENCHMARK(BM_FrameRendererOff)->Unit(benchmark::kMillisecond);

// The drawing alone, the scene standing still.
void BM_DrawOnly(benchmark::State& state) {
    runFrames(state, false, false);
}
BENCHMARK(BM_DrawOnly)->Unit(benchmark::kMillisecond);

// The same frame with its pictures: cards, panels and buttons.
void BM_FrameDrawnWithPictures(benchmark::State& state) {
    runFrames(state, true, true);
}
BENCHMARK(BM_FrameDrawnWithPictures)->Unit(benchmark::kMillisecond);

void BM_DrawOnlyWithPictures(benchmark::State& state) {
    runFrames(state, true, false);
}
BENCHMARK(BM_DrawOnlyWithPictures)->Unit(benchmark::kMillisecond);

// The reference for the turned cards: the same drawing with cairo sampling every picture.
void BM_DrawOnlyWithPicturesCairoSampling(benchmark::State& state) {
    render::useOwnSampler(false);
    runFrames(state, true, false);
    render::useOwnSampler(true);
}
BENCHMARK(BM_DrawOnlyWithPicturesCairoSampling)->Unit(benchmark::kMillisecond);

}  // namespace

// The inside of a card turned by four degrees (48 x 66 pixels, all on the picture) laid on by
// each of the sampler's kernels (0 a pixel at a time, 1 SSE2, 2 AVX2, where the processor has
// them), through a coverage of whole pixels.
void BM_SamplerKernel(benchmark::State& state) {
    const auto kernel = static_cast<render::SamplerKernel>(state.range(0));
    const std::vector<render::SamplerKernel> kernels = render::samplerKernels();
    if (std::find(kernels.begin(), kernels.end(), kernel) == kernels.end()) {
        return state.SkipWithError("this processor lacks the kernel");
    }
    render::Canvas card(60, 84), canvas(128, 128);
    card.clear({240, 240, 230, 255});
    cairo_matrix_t toPicture;
    cairo_matrix_init_rotate(&toPicture, 4 * M_PI / 180);
    cairo_matrix_translate(&toPicture, -19, -12);
    const int x = 25, y = 15, width = 48, height = 66;
    render::SampleMap map;
    if (!render::sampleMapFor(toPicture, x, y, width, height, &map)) {
        return state.SkipWithError("no map");
    }
    render::SampledPicture picture;
    picture.data = cairo_image_surface_get_data(card.surface());
    picture.stride = cairo_image_surface_get_stride(card.surface());
    picture.width = 60;
    picture.height = 84;
    std::vector<uint8_t> coverage(width * height, 255);
    render::CoveredPixels pixels;
    pixels.stride = cairo_image_surface_get_stride(canvas.surface());
    pixels.data = cairo_image_surface_get_data(canvas.surface()) + y * pixels.stride + x * 4;
    pixels.x = x;
    pixels.y = y;
    pixels.width = width;
    pixels.height = height;
    pixels.mask = coverage.data();
    pixels.maskStride = width;
    for (auto _ : state) render::laySampledWith(kernel, pixels, picture, map);
    state.SetItemsProcessed(state.iterations() * pixels.width * pixels.height);
}
BENCHMARK(BM_SamplerKernel)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
