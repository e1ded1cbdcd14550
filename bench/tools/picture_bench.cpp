// The picture set's costs: drawing the whole set (it runs in every build), and drawing one
// table frame with a 41-card hand from the generated pictures against the same frame on
// placeholders.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/CardFace.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/FrameSizes.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/render/Canvas.h"
#include "platform/render/PictureCache.h"
#include "platform/render/Renderer.h"
#include "tools/pictures/Catalogue.h"
#include "tools/pictures/Generator.h"

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace {

using app::CardFace;
using engine::Sprite;
using engine::Vec2;

void BM_GenerateTheWholeSet(benchmark::State& state) {
    std::string assets = std::string(QUIB_SOURCE_DIR) + "/assets";
    std::string folder = (std::filesystem::temp_directory_path() / "quib-picture-bench").string();
    pictures::Catalogue catalogue;
    std::string error;
    if (!catalogue.load(assets + "/pictures.txt", pictures::loadStrings(assets), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        if (!pictures::generate(catalogue, folder, error)) state.SkipWithError(error.c_str());
    }
    state.counters["pictures"] = static_cast<double>(catalogue.entries().size());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GenerateTheWholeSet)->Unit(benchmark::kMillisecond);

// The table: the felt, a hand of 41 in two rows (16 over 25, 46 points apart), a thrown unit of
// eight cards, the seats' small backs and the play buttons.
engine::Scene* tableScene() {
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(CardFace::kSheet);
    engine::Scene* scene = engine::Scene::create();
    Sprite* felt = Sprite::create("game_background_table.png");
    felt->setPosition(640, 360);
    scene->addChild(felt);
    for (int i = 0; i < 41; ++i) {
        bool upper = i < 16;
        Sprite* card = CardFace::create(CardFace::Kind::Hand, (i * 7) % 54);
        card->setPosition((upper ? 300 : 80) + (upper ? i : i - 16) * 46.0f, upper ? 200 : 92);
        scene->addChild(card, upper ? 1 : 2);
    }
    for (int i = 0; i < 8; ++i) {
        Sprite* card = CardFace::create(CardFace::Kind::Table, 13 + i);
        card->setAnchorPoint(Vec2(0, 0.5f));
        card->setPosition(520 + i * 29.0f, 420);
        scene->addChild(card, 3);
    }
    for (int seat = 0; seat < 4; ++seat) {
        Sprite* back = Sprite::createWithSpriteFrameName("game_smallback.png");
        back->setPosition(seat < 2 ? 60 : 1220, 300 + (seat % 2) * 250.0f);
        scene->addChild(back, 3);
    }
    for (int i = 0; i < 4; ++i) {
        Sprite* plate = Sprite::createWithSpriteFrameName(i == 0 ? "btn_green.png" : "btn_blue.png");
        plate->setPosition(420 + i * 200.0f, 330);
        Sprite* word = Sprite::createWithSpriteFrameName("game_tishi.png");
        word->setPosition(90, 38);
        plate->addChild(word);
        scene->addChild(plate, 4);
    }
    return scene;
}

// Sizes come from the set in both cases (the layout is the same); placeholders stand in for
// every picture when the pictures folder is turned off.
void drawTableFrame(benchmark::State& state, bool generated) {
    engine::FileUtils::reset();
    engine::FrameSizes::shared().reset();
    engine::FrameSizes::shared().sizeOf("game_handbase.png");  // reads the sizes now
    render::PictureCache::shared().reset();
    if (!generated) engine::FileUtils::shared().setPicturesFolder("");
    engine::Director::shared().reset();
    engine::Scene* scene = tableScene();
    engine::Director::shared().runWithScene(scene);
    engine::Director::shared().step(0);
    render::Canvas canvas(1280, 720);
    for (auto _ : state) render::Renderer::renderScene(*scene, canvas);
    engine::SpriteFrameCache::shared().reset();
    engine::Director::shared().reset();
    render::PictureCache::shared().reset();
    engine::FileUtils::reset();
}

void BM_TableFrameWith41CardsFromTheSet(benchmark::State& state) {
    drawTableFrame(state, true);
}
BENCHMARK(BM_TableFrameWith41CardsFromTheSet)->Unit(benchmark::kMillisecond);

void BM_TableFrameWith41CardsOnPlaceholders(benchmark::State& state) {
    drawTableFrame(state, false);
}
BENCHMARK(BM_TableFrameWith41CardsOnPlaceholders)->Unit(benchmark::kMillisecond);

}  // namespace
