// The tutorials walked to their end by a student who only touches what the overlay points at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/text/StringUtils.h"
#include "game/framework/CCard.h"
#include "game/framework/MyGameWinApp.h"
#include "game/offline/scene/GameSceneTutorial.h"
#include "game/offline/scene/TeachLayer.h"
#include "game/table/GameManager.h"
#include "platform/base/Clock.h"
#include "platform/engine/FrameSizes.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "tests/game/framework/FrameworkFakes.h"
#include "tests/platform/engine/EngineTest.h"
#include "tests/platform/engine/Fingers.h"

namespace {

constexpr int kFps = 60;
constexpr int64_t kStartTime = 1700000000;
const engine::Vec2 kOutside(30, 690);  // the top-left corner: never a spotlight

std::string shoot(engine::Scene* scene, const std::string& name) {
    render::Canvas canvas(1280, 720);
    render::Renderer::renderScene(*scene, canvas);
    std::filesystem::create_directories(OFFLINE_SCENE_TEST_DIR "/screens");
    const std::string path = std::string(OFFLINE_SCENE_TEST_DIR "/screens/") + name;
    EXPECT_TRUE(canvas.writePng(path)) << path;
    std::printf("%s\n", path.c_str());
    return path;
}

class Tutorial : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::Clock::setFixed(kStartTime, 0);
        engine::NotificationCenter::reset();
        StringUtils::sharedStringUtils()->loadString(StringUtils::kGameStrings);
        table = std::make_unique<frameworkfakes::TableFixtureBase>();
        table->hall.room.roomId = -2000;
    }
    void TearDown() override {
        if (game) game->removeFromParent();
        game = nullptr;
        table.reset();
        platform::Clock::useSystem();
        engine::NotificationCenter::reset();
        engine::SpriteFrameCache::shared().reset();
        engine::TextureCache::shared().reset();
        engine::FrameSizes::shared().reset();
        EngineTest::TearDown();
    }
    void open(int script) {
        game = GameSceneTutorial::create(script);
        ASSERT_NE(game, nullptr);
        scene->addChild(game);
        frames(1);
    }
    TeachLayer* teach() const { return game->teachLayer(); }

    // Where the student touches: a listed card's visible strip, or the spotlight's middle.
    engine::Vec2 targetPoint() const {
        if (game->cardsClickable()) {
            for (CCard* card : game->getCardManager()->getHand()) {
                if (card->isMaskShown()) continue;
                engine::Rect r = card->boundingBox();
                r.origin = card->getParent()->convertToWorldSpace(r.origin);
                const engine::Vec2 at(r.minX() + 12, r.midY());
                if (teach()->spotlight().containsPoint(at) && card->containsPoint(at)) return at;
            }
        }
        const engine::Rect spot = teach()->spotlight();
        return engine::Vec2(spot.midX(), spot.midY());
    }

    // One touch where the overlay points, after a touch outside it that must change nothing.
    // False when the overlay points nowhere.
    bool touchTheSpotlight() {
        if (!teach()->isSpotlightOpen()) return false;
        const int counter = game->script()->stepCounter();
        const std::string hint = teach()->hintText();
        EXPECT_FALSE(teach()->spotlight().containsPoint(kOutside));
        enginetest::Fingers::tap(kOutside);
        frames(1);
        EXPECT_EQ(game->script()->stepCounter(), counter) << "a touch outside moved the script";
        EXPECT_EQ(teach()->hintText(), hint);
        if (engine::Node* target = teach()->spotlightTarget()) {
            if (auto* item = dynamic_cast<engine::MenuItem*>(target)) {
                EXPECT_TRUE(item->isEnabled()) << "step " << counter << ": the spotlight's item is disabled";
            }
        }
        enginetest::Fingers::tap(targetPoint());
        frames(1);
        return true;
    }

    // The text the bubble must show after the step just taken.
    std::string expectedHint(const _tagXSYD_STEP_INFO& step) const {
        if (step.hint < 0) return std::string();
        std::string key = game->script()->GetHintPrefix() + std::to_string(step.hint);
        if (step.hintSub >= 0) key += "_" + std::to_string(step.hintSub);
        return StringUtils::getStringById(key);
    }

    // Walks the script to its result, touching only where the overlay points. At every step
    // the bubble shows its key's text (or nothing) and a timed step follows the one before
    // after its wait. Screenshots of the named steps.
    void walk(const std::set<int>& shots) {
        const std::string prefix = "tutorial_" + std::to_string(game->scriptNumber()) + "_";
        ASSERT_TRUE(teach()->isSpotlightOpen()) << "the start spotlight";
        shoot(scene, prefix + "start.png");
        ASSERT_TRUE(touchTheSpotlight());  // start
        EXPECT_EQ(teach()->hintText(), StringUtils::getStringById("G_TUTORIALS_HINTS_2"));
        int counter = 0, lastWait = -1;
        uint64_t stepFrame = frame();
        const CGameXsydManager& script = *game->script();
        for (int f = 0; f < 600 * kFps && game->lastKind() != kXsydResult; ++f) {
            if (script.stepCounter() != counter) {
                ASSERT_EQ(script.stepCounter(), counter + 1) << "one step at a time";
                const XsydRow& row = script.rows()[counter];
                _tagXSYD_STEP_INFO step{};
                step.hint = step.hintSub = -1;
                XsydFill(row, step);
                EXPECT_EQ(teach()->hintText(), expectedHint(step)) << "step " << counter;
                static const float kWaits[] = {0.1f, 0, 5.0f, 2.0f};
                if (lastWait >= 0 && lastWait != kXsydPlayer) {
                    EXPECT_NEAR(double(frame() - stepFrame), kWaits[lastWait] * kFps, 1.5)
                        << "step " << counter;
                }
                if (shots.count(counter)) shoot(scene, prefix + std::to_string(counter) + ".png");
                lastWait = row.wait;
                stepFrame = frame();
                ++counter;
            }
            if (game->waitsForPlayer() && teach()->isSpotlightOpen()) {
                touchTheSpotlight();
                continue;
            }
            frames(1);
        }
        ASSERT_EQ(game->lastKind(), kXsydResult)
            << "stopped at step " << counter << ", spotlight " << teach()->spotlight().origin.x << ","
            << teach()->spotlight().origin.y << " " << teach()->spotlight().size.width << "x"
            << teach()->spotlight().size.height << " at " << targetPoint().x << "," << targetPoint().y
            << " clickable " << game->cardsClickable() << " hand " << [this] {
                   std::string ids;
                   for (CCard* card : game->getCardManager()->getHand()) ids += std::to_string(card->getId()) + " ";
                   return ids;
               }();
        EXPECT_EQ(script.stepCounter(), static_cast<int>(script.stepCount()));
        EXPECT_EQ(game->getGameManager()->GetIMHandCount(), 0);
        EXPECT_EQ(game->refereeNotices(), 0) << "the referee answered during the tutorial";
        ASSERT_NE(game->getChildByTag(SinglePlayerGame::kResultTag), nullptr);
        shoot(scene, prefix + "result.png");
    }

    std::unique_ptr<frameworkfakes::TableFixtureBase> table;
    GameSceneTutorial* game = nullptr;
};

TEST_F(Tutorial, AnOtherScriptNumberBuildsNothing) {
    enginetest::LogCapture log;
    EXPECT_EQ(GameSceneTutorial::create(3), nullptr);
    EXPECT_EQ(GameSceneTutorial::scene(0), nullptr);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().find("error GameSceneTutorial new status is wrong!"), std::string::npos);
}

TEST_F(Tutorial, TheOverlayStandsOnTopAndStartsWithTheFirstHint) {
    open(GameSceneTutorial::kScriptBieSan);
    ASSERT_EQ(game->getChildByTag(TeachLayer::kTag), teach());
    EXPECT_EQ(teach()->getZOrder(), TeachLayer::kZ);
    EXPECT_EQ(teach()->getTouchPriority(), TeachLayer::kTouchPriority);
    EXPECT_EQ(teach()->hintText(), StringUtils::getStringById("G_TUTORIALS_HINTS_1"));
    EXPECT_TRUE(teach()->isHandShown());  // pointing at start
    EXPECT_EQ(teach()->spotlightTarget()->getTag(), SkGame::kStartTag);
}

// Both scripts to their end, then the result's OK leaves for the lobby at once.
TEST_F(Tutorial, TheStudentWalksBothScriptsToTheEnd) {
    struct Case {
        int script;
        std::set<int> shots;  // buy-three, a card spotlight, deng ji, the pass, the guard
    };
    const Case cases[] = {{GameSceneTutorial::kScriptBieSan, {1, 8, 12, 22, 33}},
                          {GameSceneTutorial::kScriptBieLiu, {5, 11, 15, 21}}};
    render::Renderer::install();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        frameworkfakes::FakeGameHall hall;
        open(c.script);
        walk(c.shots);
        ASSERT_TRUE(teach()->isSpotlightOpen()) << "the result's OK";
        enginetest::Fingers::tap(engine::Vec2(teach()->spotlight().midX(), teach()->spotlight().midY()));
        frames(1);
        EXPECT_EQ(hall.roomScenes, 1);
        game->removeFromParent();
        game = nullptr;
        frames(1);
    }
    engine::RenderTexture::setPainter(nullptr);
}

}  // namespace
