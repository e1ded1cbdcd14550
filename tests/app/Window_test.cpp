// The window under a virtual X server: opened, clicked and typed at as a user would, read back
// from the screen, and closed the way a window manager closes it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/delegate/CMyGameDelegate.h"
#include "Classes/hall/delegate/GameTables.h"
#include "Classes/hall/delegate/TableScenes.h"
#include "app/HallApplication.h"
#include "app/HostOptions.h"
#include "app/OfflineTable.h"
#include "app/SceneApplication.h"
#include "app/WindowLoop.h"
#include "platform/engine/ControlButton.h"
#include "platform/engine/Director.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Scene.h"
#include "platform/render/Canvas.h"
#include "game/offline/scene/SinglePlayerGame.h"
#include "game/rules/TableImage.h"
#include "tests/app/XTestClient.h"
#include "tests/app/XvfbServer.h"
#include "tests/platform/engine/TempFolder.h"

namespace {

using engine::Director;

// Counts the back keys while on stage.
class BackKeyCounter : public engine::Layer {
public:
    static BackKeyCounter* make() { return engine::createDefault<BackKeyCounter>(); }
    void onEnter() override {
        Layer::onEnter();
        // A layer that has not asked for back keys would not have keyBackClicked called.
        setBackKeyEnabled(true);
    }
    void keyBackClicked() override { ++backKeys; }
    int backKeys = 0;
};

// The test screen: a button and an edit box, on placeholders (there are no pictures).
struct TestScreen {
    // These point at nodes held by the scene that make builds, so they are good only while that
    // scene lives.
    engine::ControlButton* button = nullptr;
    engine::EditBox* edit = nullptr;
    BackKeyCounter* back = nullptr;
    int taps = 0;

    // Builds the scene when the application launches, not when the struct is made; until then the
    // pointers are null.
    engine::Scene* make() {
        engine::Scene* scene = engine::Scene::create();
        button = engine::ControlButton::create(engine::Label::create("Play", "Arial", 40),
                                               engine::Scale9Sprite::create("button.png"));
        button->setPreferredSize(engine::Size(200, 120));
        button->setPosition(640, 360);
        // The action captures this struct, so the struct has to outlive the button. The tests
        // declare it before the application and the loop for that reason.
        button->addActionForControlEvents(
            this, [this](engine::Ref*, unsigned) { ++taps; }, engine::ControlEvent::TouchUpInside);
        scene->addChild(button);
        edit = engine::EditBox::create(engine::Size(300, 60),
                                       engine::Scale9Sprite::create("field.png"));
        edit->setPosition(640, 160);
        scene->addChild(edit);
        back = BackKeyCounter::make();
        scene->addChild(back);
        return scene;
    }
};

class WindowTest : public ::testing::Test {
protected:
    // One server serves the whole suite, because starting it is slow compared with a test; each
    // test connects its own client.
    static void SetUpTestSuite() { server = std::make_unique<hosttest::XvfbServer>(1280, 720); }
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override {
        // A failed assertion in SetUp skips the test body, so a machine without the server reports
        // the reason instead of failing later on a null client.
        ASSERT_FALSE(server->display().empty()) << server->error();
        // The environment has to be set before a loop opens its window, since SDL reads it when
        // its video starts. The 1 replaces a value already there, so the window cannot land on the
        // developer's own screen.
        setenv("DISPLAY", server->display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        Director::shared().reset();
        user = std::make_unique<hosttest::XTestClient>(server->display());
        ASSERT_TRUE(user->isConnected());
    }
    void TearDown() override {
        // The client disconnects here while the server, which ends with the suite, is still
        // running.
        user.reset();
        Director::shared().reset();
    }

    // The window loop of a frame size, open, the application launched; null when either failed.
    static std::unique_ptr<app::WindowLoop> open(app::Application& application,
                                                 engine::Size frame) {
        app::HostOptions options;
        options.frameSize = frame;
        // The director learns the size before the launch, because the application sets up its
        // design resolution from it.
        Director::shared().setFrameSize(frame);
        auto loop = std::make_unique<app::WindowLoop>(application, options);
        // The order matters: the application is launched only once the window is open, and a
        // failure of either closes the loop again as the pointer goes out of scope.
        if (!loop->open() || !application.applicationDidFinishLaunching()) return nullptr;
        return loop;
    }

    // Runs frames until the condition holds, the director ends or the deadline passes.
    static bool runUntil(app::WindowLoop& loop, const std::function<bool()>& done) {
        // The steady clock keeps the ten seconds right even if the system time is changed during
        // the test.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is looked at before the first frame, so one that already holds runs none.
        while (!done() && std::chrono::steady_clock::now() < deadline && loop.runFrame()) {
        }
        // Asked once more because the last frame may have met the condition and ended the loop at
        // once, as closing the window does.
        return done();
    }

    static std::unique_ptr<hosttest::XvfbServer> server;
    std::unique_ptr<hosttest::XTestClient> user;
};

std::unique_ptr<hosttest::XvfbServer> WindowTest::server;

// The frame's pixel (960 x 540 shows the design at three quarters) of a node's centre.
std::pair<int, int> pixelOf(const engine::Node* node) {
    // Design points count y from the bottom and pixels from the top, hence 720 minus y. The edit
    // box at (640, 160) comes out at (480, 420). This relies on the box being in design points, as
    // it is for nodes added straight to the scene.
    engine::Rect box = node->boundingBox();
    return {static_cast<int>(box.midX() * 0.75f), static_cast<int>((720 - box.midY()) * 0.75f)};
}

TEST_F(WindowTest, TakesClicksKeysAndTextShowsTheFrameAndClosesCleanly) {
    TestScreen screen;
    app::SceneApplication application([&] { return screen.make(); });
    auto opened = open(application, engine::Size(960, 540));
    ASSERT_TRUE(opened);
    app::WindowLoop& loop = *opened;

    unsigned long window = 0;
    ASSERT_TRUE(runUntil(loop, [&] {
        // The window's id is kept by the assignment inside the condition. Waiting for a drawn
        // frame as well means that the scene is on stage before the first click.
        return loop.runner().frames() > 0 && (window = user->findWindow(960, 540)) != 0;
    }));
    int left = 0, top = 0;
    // Clicks are given in screen points, while pixelOf counts from the window's corner, so this
    // offset is added to each click.
    loop.window().screenPosition(&left, &top);

    auto [buttonX, buttonY] = pixelOf(screen.button);
    EXPECT_EQ(std::pair(buttonX, buttonY), std::pair(480, 270));  // design (640, 360)
    user->click(left + buttonX, top + buttonY);
    EXPECT_TRUE(runUntil(loop, [&] { return screen.taps == 1; }));
    // This click must not reach the button; the count of taps is checked again further down.
    user->click(left + 20, top + 20);  // beside everything

    auto [editX, editY] = pixelOf(screen.edit);
    user->click(left + editX, top + editY);
    EXPECT_TRUE(runUntil(loop, [&] { return screen.edit->isEditing(); }));
    // The x is typed and then deleted, which leaves "ok7", and Return ends the editing. The box
    // must have stopped editing before Escape is sent, so that the key is tried as the back key.
    for (const char* key : {"o", "k", "x", "BackSpace", "7", "Return"}) user->pressKey(window, key);
    EXPECT_TRUE(runUntil(loop, [&] { return !screen.edit->isEditing(); }));
    EXPECT_EQ(screen.edit->getText(), "ok7");

    user->pressKey(window, "Escape");
    EXPECT_TRUE(runUntil(loop, [&] { return screen.back->backKeys == 1; }));
    // Still one: the click beside the button, the click on the edit box and the keys added no tap.
    EXPECT_EQ(screen.taps, 1);

    // What the screen shows is the frame, the button's panel at its place.
    loop.runFrame();
    // A reference to the runner's canvas, not a copy, so no further frame may run between here and
    // the comparison with the screen.
    const render::Canvas& frame = loop.runner().canvas();
    EXPECT_TRUE(frame.writePng(QUIB_BINARY_DIR "/tests/app/window_after_click.png"));
    // The button is 200 points wide, which is 150 pixels, so 60 pixels left of its centre is still
    // on the panel and away from most of the label.
    EXPECT_GT(frame.pixel(buttonX - 60, buttonY).r, 100);  // a light panel, not the black screen
    for (auto [x, y] : {std::pair{buttonX - 60, buttonY}, std::pair{editX, editY}, std::pair{5, 5},
                        std::pair{955, 535}}) {
        render::Rgba shown = frame.pixel(x, y);
        // Packed as 0xRRGGBB, the form in which the client returns a pixel of the screen. The four
        // points cover the panel, the edit box and two opposite corners.
        uint32_t expected = (shown.r << 16) | (shown.g << 8) | shown.b;
        EXPECT_EQ(user->pixel(window, x, y), expected) << x << "," << y;
    }

    user->askToClose(window);
    EXPECT_TRUE(runUntil(loop, [] { return Director::shared().isEnded(); }));
    // Once the director has ended, the loop has to refuse further frames.
    EXPECT_FALSE(loop.runFrame());
}

// Records the background and foreground hooks around the scene application's own.
class HookRecorder : public app::SceneApplication {
public:
    using SceneApplication::SceneApplication;
    // The note is made before the call to the base class, so the text shows the order in which the
    // hooks were entered.
    void applicationDidEnterBackground() override {
        hooks += "background ";
        SceneApplication::applicationDidEnterBackground();
    }
    void applicationWillEnterForeground() override {
        hooks += "foreground ";
        SceneApplication::applicationWillEnterForeground();
    }
    std::string hooks;
};

// The window system's word that the window was minimised or restored (no window manager runs
// here to do it).
void sendWindowEvent(Uint8 what) {
    // The other fields stay zero. SDL copies the event into its queue, so the local may go when
    // this returns.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

TEST_F(WindowTest, MinimisingSendsTheApplicationToTheBackgroundAndRestoringBringsItBack) {
    HookRecorder application([] { return engine::Scene::create(); });
    auto opened = open(application, engine::Size(640, 360));
    ASSERT_TRUE(opened);
    app::WindowLoop& loop = *opened;
    loop.runFrame();

    sendWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    sendWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // once is enough
    // Both events are taken in one frame, yet the hook must run once: a second "background " would
    // break the exact comparison.
    loop.runFrame();
    EXPECT_EQ(application.hooks, "background ");
    EXPECT_TRUE(Director::shared().isPaused());
    sendWindowEvent(SDL_WINDOWEVENT_RESTORED);
    loop.runFrame();
    EXPECT_EQ(application.hooks, "background foreground ");
    EXPECT_FALSE(Director::shared().isPaused());
}

// A running table as the game delegate pauses and resumes it.
struct PausedTable : RunningTable {
    // The calls are joined in order into one text, so a missing, doubled or swapped call shows up.
    std::string calls;
    void pause() override { calls += "pause "; }
    void resume() override { calls += "resume "; }
};

// The game's application in its window: the window manager minimises it and restores it.
TEST_F(WindowTest, MinimisingTheGameRunsItsBackgroundHooksAndRestoringItsForegroundHooks) {
    // Declared first so that the folder outlives the application, which may write there.
    enginetest::TempFolder writable;
    engine::FileUtils::shared().setWritablePath(writable.path());
    app::HallApplication application([] { return engine::Scene::create(); });
    auto opened = open(application, engine::Size(640, 360));
    ASSERT_TRUE(opened);
    app::WindowLoop& loop = *opened;
    PausedTable table;
    // The delegate is shared and keeps a bare pointer to this local table, which therefore has to
    // outlive the frames run below.
    CMyGameDelegate::sharedGameDelegate()->currentTable = &table;
    unsigned long window = 0;
    ASSERT_TRUE(runUntil(loop, [&] { return (window = user->findWindow(640, 360)) != 0; }));

    // Here the state is changed on the X server, as a window manager would, and not pushed into
    // SDL's queue. It arrives some frames later, hence the wait.
    user->setMinimised(window, true);
    EXPECT_TRUE(runUntil(loop, [&] { return table.calls == "pause "; })) << table.calls;
    EXPECT_TRUE(Director::shared().isPaused());
    user->setMinimised(window, false);
    EXPECT_TRUE(runUntil(loop, [&] { return table.calls == "pause resume "; })) << table.calls;
    EXPECT_FALSE(Director::shared().isPaused());

    // The order is deliberate: the tables are uninstalled and the window closed before the hall
    // core is purged, and the file utilities are reset while the temporary folder still exists.
    game_tables::uninstall();
    opened.reset();
    HallCore::purgeHallCore();
    engine::FileUtils::reset();
}

// The offline table in a window: a click on start deals a hand.
TEST_F(WindowTest, TheOfflineTableDealsAfterAClickOnStart) {
    app::OfflineTableOptions offline;
    offline.variant = "biesan";
    engine::Scene* made = nullptr;
    // The assignment both keeps the scene for the test and returns it to the application.
    app::SceneApplication application([&] { return made = app::OfflineTable::scene(offline); });
    auto opened = open(application, engine::Size(960, 540));
    ASSERT_TRUE(opened);
    app::WindowLoop& loop = *opened;
    ASSERT_TRUE(runUntil(
        loop, [&] { return loop.runner().frames() > 0 && user->findWindow(960, 540) != 0; }));
    // The cast is unchecked: it relies on the game being the scene's first child, so another node
    // added ahead of it would break the test.
    auto* game = static_cast<SinglePlayerGame*>(made->getChildren().front());
    engine::MenuItem* start = game->shownItem(SkGame::kStartLayerTag, SkGame::kStartTag);
    ASSERT_NE(start, nullptr);
    int left = 0, top = 0;
    loop.window().screenPosition(&left, &top);
    // The item's position is relative to its parent, so it is first turned into world points.
    // These become pixels by the same three quarters and flipped y as in pixelOf.
    const engine::Vec2 at = start->getParent()->convertToWorldSpace(start->getPosition());
    user->click(left + static_cast<int>(at.x * 0.75f), top + static_cast<int>((720 - at.y) * 0.75f));
    EXPECT_TRUE(runUntil(loop, [&] {
        // The status is a set of bits, so the dealt bit is tested alone and others may be set
        // beside it.
        return (game->GetGameStartInfoEx()->status & SK_STATUS_DEALT) != 0;
    }));
    EXPECT_EQ(game->shownItem(SkGame::kStartLayerTag, SkGame::kStartTag), nullptr);
}

}  // namespace
