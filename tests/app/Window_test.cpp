// The window under a virtual X server: opened, clicked and typed at as a user would, read back
// from the screen, and closed the way a window manager closes it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

#include "app/HostOptions.h"
#include "app/SceneApplication.h"
#include "app/WindowLoop.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/render/Canvas.h"
#include "tests/app/XTestClient.h"
#include "tests/app/XvfbServer.h"

// D-Bus, which SDL opens for the input method, keeps a buffer for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

using engine::Director;

// The button of the test screen: a touch-enabled layer over a rectangle of the design that
// counts the taps released inside it, and the back keys.
class TapTarget : public engine::Layer {
public:
    static TapTarget* make(engine::Rect area) {
        auto* target = new TapTarget;
        target->area_ = area;
        return finishCreate(target, target->init());
    }
    void onEnter() override {
        Layer::onEnter();
        setTouchEnabled(true);
        setBackKeyEnabled(true);
    }
    bool touchBegan(const engine::Touch& touch) override {
        return area_.containsPoint(touch.getLocation());
    }
    void touchEnded(const engine::Touch& touch) override {
        if (area_.containsPoint(touch.getLocation())) ++taps;
    }
    void keyBackClicked() override { ++backKeys; }

    int taps = 0;
    int backKeys = 0;

private:
    engine::Rect area_;
};

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = std::make_unique<hosttest::XvfbServer>(1280, 720); }
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override {
        ASSERT_FALSE(server->display().empty()) << server->error();
        setenv("DISPLAY", server->display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        Director::shared().reset();
        user = std::make_unique<hosttest::XTestClient>(server->display());
        ASSERT_TRUE(user->isConnected());
    }
    void TearDown() override {
        user.reset();
        Director::shared().reset();
    }

    // Runs frames until the condition holds, the director ends or the deadline passes.
    static bool runUntil(app::WindowLoop& loop, const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline && loop.runFrame()) {
        }
        return done();
    }

    static std::unique_ptr<hosttest::XvfbServer> server;
    std::unique_ptr<hosttest::XTestClient> user;
};

std::unique_ptr<hosttest::XvfbServer> WindowTest::server;

TEST_F(WindowTest, OpensTakesAClickAndTheBackKeyShowsTheFrameAndClosesCleanly) {
    TapTarget* button = nullptr;
    app::SceneApplication application([&] {
        engine::Scene* scene = engine::Scene::create();
        button = TapTarget::make(engine::Rect(540, 300, 200, 120));
        scene->addChild(button);
        return scene;
    });
    app::HostOptions options;
    options.frameSize = engine::Size(960, 540);  // the design at three quarters
    Director::shared().setFrameSize(options.frameSize);
    app::WindowLoop loop(application, options);
    ASSERT_TRUE(loop.open());
    ASSERT_TRUE(application.applicationDidFinishLaunching());

    unsigned long window = 0;
    ASSERT_TRUE(runUntil(loop, [&] {
        return loop.runner().frames() > 0 && (window = user->findWindow(960, 540)) != 0;
    }));
    int left = 0, top = 0;
    loop.window().screenPosition(&left, &top);

    // The button's centre, design (640, 360), is the frame's pixel (480, 270).
    user->click(left + 480, top + 270);
    EXPECT_TRUE(runUntil(loop, [&] { return button->taps == 1; }));
    user->click(left + 20, top + 20);  // outside the button
    user->pressKey(window, "Escape");
    EXPECT_TRUE(runUntil(loop, [&] { return button->backKeys == 1; }));
    EXPECT_EQ(button->taps, 1);

    loop.runFrame();
    const render::Canvas& frame = loop.runner().canvas();
    EXPECT_TRUE(frame.writePng(QUIB_BINARY_DIR "/tests/app/window_after_click.png"));
    for (auto [x, y] : {std::pair{480, 270}, std::pair{5, 5}, std::pair{955, 535}}) {
        render::Rgba shown = frame.pixel(x, y);
        uint32_t expected = (shown.r << 16) | (shown.g << 8) | shown.b;
        EXPECT_EQ(user->pixel(window, x, y), expected) << x << "," << y;
    }

    user->askToClose(window);
    EXPECT_TRUE(runUntil(loop, [] { return Director::shared().isEnded(); }));
    EXPECT_FALSE(loop.runFrame());
}

}  // namespace
