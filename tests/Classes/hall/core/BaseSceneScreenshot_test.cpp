/*
 * Writes two pictures of a hall scene: the waiting layer, and the dialog that replaces it after
 * the time-out. The fixture installs the renderer, runs the scene and moves time on by stepping
 * the director, so the second picture depends on the time already spent before the first.
 */
#include "Classes/hall/core/BaseScene.h"

#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "platform/render/Renderer.h"
#include "tests/Classes/hall/core/HallCoreTestKit.h"
#include "tests/platform/render/Screenshot.h"

#include <cstdio>

namespace hallfakes {
namespace {

// A plain hall scene: a coloured ground and a line of text under the scene base's layers.
class PlainHallScene : public BaseScene {
public:
    static PlainHallScene* create() { return engine::createDefault<PlainHallScene>(); }
    bool init() override {
        if (!BaseScene::init()) return false;
        addChild(engine::LayerColor::create(engine::Color4B(32, 72, 56, 255), 1280, 720), -1);
        engine::Label* line = engine::Label::create("hall: connected", "", 36);
        line->setPosition(engine::Vec2(640, 600));
        addChild(line);
        return true;
    }
};

class BaseSceneScreenshot : public HallCoreTest {
protected:
    void SetUp() override {
        HallCoreTest::SetUp();
        render::Renderer::install();
        layer = PlainHallScene::create();
        scene = engine::Scene::create();
        scene->addChild(layer);
        engine::Director::shared().runWithScene(scene);
        engine::Director::shared().step(0);
    }
    void TearDown() override {
        // The painter is set for the whole process, so it is removed here, and the scenes are
        // dropped before the hall core they use is torn down.
        engine::RenderTexture::setPainter(nullptr);
        engine::Director::shared().reset();
        HallCoreTest::TearDown();
    }
    void shoot(const char* name) { rendertest::writeScreen(*scene, HALL_TEST_DIR, name); }
    static void run(float seconds) {
        // Steps of a quarter second are exact in a float, so 1.5 gives exactly six steps.
        for (float t = 0; t < seconds; t += 0.25f) engine::Director::shared().step(0.25f);
    }

    PlainHallScene* layer = nullptr;
    engine::Scene* scene = nullptr;
};

TEST_F(BaseSceneScreenshot, TheWaitingLayerAndThenTheDisconnectionDialog) {
    layer->showWaitingProcess(1, 15, 0);
    run(1.5f);
    shoot("hall_waiting.png");
    // Together with the 1.5 seconds above this makes 15.5, just past the 15 given to the waiting
    // layer.
    run(14);
    ASSERT_NE(layer->getChildByTag(BaseScene::kDialogTag), nullptr);
    shoot("hall_dialog.png");
}

}  // namespace
}  // namespace hallfakes
