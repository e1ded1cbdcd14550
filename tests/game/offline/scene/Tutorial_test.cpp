// The tutorials walked to their end by a student who only touches what the overlay points at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/text/StringUtils.h"
#include "game/framework/CCard.h"
#include "game/framework/MyGameWinApp.h"
#include "game/offline/scene/GameSceneTutorial.h"
#include "game/offline/scene/OfflineTutorial.h"
#include "game/offline/scene/TeachLayer.h"
#include "game/offline/scene/TutorialStudent.h"
#include "game/table/CMyInfoDialog.h"
#include "game/table/CMyRuleHelpLayer.h"
#include "game/table/GameManager.h"
#include "platform/base/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/FrameSizes.h"
#include "platform/engine/Label.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "tests/game/framework/FrameworkFakes.h"
#include "tests/game/offline/scene/OfflineSceneKit.h"
#include "tests/game/table/PlateBoxes.h"
#include "tests/platform/engine/EngineTest.h"
#include "tests/platform/engine/Fingers.h"
#include "tests/platform/render/Screenshot.h"

namespace {

constexpr int kFps = offlinekit::kFramesPerSecond;
const engine::Vec2 kOutside(30, 690);  // the top-left corner: never a spotlight

std::string shoot(engine::Scene* scene, const std::string& name) {
    return rendertest::writeScreen(*scene, OFFLINE_SCENE_TEST_DIR, name);
}

class Tutorial : public offlinekit::OfflineSceneTest {
protected:
    void TearDown() override {
        if (game) game->removeFromParent();
        game = nullptr;
        OfflineSceneTest::TearDown();
    }
    void open(int script) {
        game = GameSceneTutorial::create(script);
        ASSERT_NE(game, nullptr);
        scene->addChild(game);
        frames(1);
    }
    TeachLayer* teach() const { return game->teachLayer(); }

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
                EXPECT_TRUE(item->isEnabled())
                    << "step " << counter << ": the spotlight's item is disabled";
            }
        }
        enginetest::Fingers::tap(TutorialStudent(game).target());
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

    std::multiset<int> handOnScreen() const {
        std::multiset<int> ids;
        for (CCard* card : game->getCardManager()->getHand()) ids.insert(card->getId());
        return ids;
    }
    bool shown(int tag) const {
        engine::Node* node = game->getChildByTag(tag);
        return node && node->isVisible();
    }

    // The table right after a step: the hand the script has given the player so far, what
    // the acting seat shows, the clock, the marks and the start words.
    void checkStep(int index, const _tagXSYD_STEP_INFO& step, int kind) {
        SCOPED_TRACE("step " + std::to_string(index) + " kind " + std::to_string(kind));
        CGameXsydManager& script = *game->script();
        GameManager* manager = game->getGameManager();
        const std::vector<int> cards(step.cards, step.cards + step.cardCount);
        const _tagGAME_START_INFO* start = game->GetGameStartInfoEx();
        const int seatA = game->RUL_GetDrawIndexByChairNO(step.chairA);
        switch (kind) {
            case kXsydReceive:
                for (int id : cards) hand.insert(id);
                EXPECT_NE(start->status & 0x200000, 0u) << "the call stage";
                break;
            case kXsydThrow:
                EXPECT_EQ(game->GetPublicInfo()->standingChair, step.chairA);
                EXPECT_NE(manager->getThrownBatch(seatA), nullptr) << "the cards at the seat";
                EXPECT_FALSE(shown(SinglePlayerGame::kPassMarkTag0 + seatA));
                if (step.chairA == 0) {
                    for (int id : cards) hand.erase(hand.find(id));
                } else {  // the seat's count drops by the cards thrown
                    left[step.chairA] -= step.cardCount;
                    EXPECT_EQ(manager->GetCardsNum(seatA),
                              left[step.chairA] > 0 ? left[step.chairA] : -1);
                }
                if (step.shutOut) {
                    EXPECT_TRUE(game->getChildByTag(GameManager::kPlaceTag +
                                                    game->RUL_GetDrawIndexByChairNO(step.chairC))
                                    ->isVisible());
                }
                if (step.out) {
                    EXPECT_TRUE(game->getChildByTag(GameManager::kPlaceTag + seatA)->isVisible());
                }
                if (step.guard) {
                    EXPECT_EQ(start->guard, script.GetGuardChair());
                    EXPECT_EQ(start->identities[script.GetGuardChair()], SK_IDENTITY_GUARD);
                }
                break;
            case kXsydPass:
                EXPECT_TRUE(shown(SinglePlayerGame::kPassMarkTag0 + seatA));
                if (step.newTrick) {
                    EXPECT_EQ(game->GetPublicInfo()->standingChair, -1);
                }
                break;
            case kXsydClock:
                EXPECT_TRUE(shown(SkGame::kClockTag));
                EXPECT_EQ(CMyGameWinApp::sharedGpGameWinApp()->GetGameInfo()->GetCurrentChairNO(),
                          step.chairA);
                break;
            case kXsydHiddenBao:
                // The player's deng ji came before: the king, the script's guard and soldier card.
                EXPECT_EQ(start->king, 0);
                EXPECT_EQ(start->guard, script.GetGuardChair());
                EXPECT_EQ(start->soldierCard, script.GetSoldierCardId());
                EXPECT_EQ(start->baoKind, 2);
                EXPECT_NE(start->status & SK_STATUS_THROW, 0u);
                break;
            case kXsydOfferPass:
                EXPECT_TRUE(shown(SkGame::kPlayMenuTag));
                EXPECT_FALSE(shown(SkGame::kClockTag));
                break;
            default:
                break;
        }
        if (kind != kXsydBuy3 && index > 1) {
            EXPECT_EQ(handOnScreen(), hand);
        }
        engine::Node* sign = game->getChildByTag(GameSceneTutorial::kWaitSignTag);
        if (sign && sign->isVisible()) {
            EXPECT_EQ(plateboxes::firstOverlap(plateboxes::inWorld(game, sign->boundingBox()),
                                               shownItems(game)),
                      "")
                << "the wait sign on a button";
        }
    }
    // The boxes, in world space, of the shown menu items under a node.
    static std::vector<engine::Rect> shownItems(const engine::Node* node) {
        std::vector<engine::Rect> boxes;
        for (const engine::Node* child : node->getChildren()) {
            if (!child->isVisible()) continue;
            if (dynamic_cast<const engine::MenuItem*>(child)) {
                boxes.push_back(plateboxes::inWorld(node, child->boundingBox()));
                continue;
            }
            const std::vector<engine::Rect> under = shownItems(child);
            boxes.insert(boxes.end(), under.begin(), under.end());
        }
        return boxes;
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
        int dealt[SK_HAND_SLOTS];
        const int n = game->script()->GetStartDealCards(dealt);
        hand = std::multiset<int>(dealt, dealt + n);
        std::fill(std::begin(left), std::end(left), n);
        if (game->scriptNumber() == GameSceneTutorial::kScriptBieSan) {
            hand.erase(hand.find(27));  // bought by chair 3 for its 67
            hand.insert(67);
        }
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
                checkStep(counter, step, row.kind);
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
            if (TutorialStudent(game).due()) {
                touchTheSpotlight();
                continue;
            }
            frames(1);
        }
        ASSERT_EQ(game->lastKind(), kXsydResult) << "stopped at step " << counter;
        EXPECT_EQ(script.stepCounter(), static_cast<int>(script.stepCount()));
        EXPECT_EQ(game->getGameManager()->GetIMHandCount(), 0);
        EXPECT_EQ(game->refereeNotices(), 0) << "the referee answered during the tutorial";
        ASSERT_NE(game->getChildByTag(SinglePlayerGame::kResultTag), nullptr);
        for (int chair = 0; chair < SK_CHAIRS; ++chair) {
            EXPECT_FALSE(shown(SinglePlayerGame::kPassMarkTag0 + chair)) << "a pass mark by the result";
        }
        shoot(scene, prefix + "result.png");
    }

    // The student walks on until the script has handed out `steps` steps.
    void walkTo(int steps) {
        TutorialStudent student(game);
        for (int f = 0; f < 600 * kFps && game->script()->stepCounter() < steps; ++f) {
            student.step();
            frames(1);
        }
        ASSERT_EQ(game->script()->stepCounter(), steps);
    }
    engine::Vec2 exitButton() const {
        engine::Node* exit = teach()->getChildByTag(TeachLayer::kExitTag);
        const engine::Rect box = exit->boundingBox();
        return engine::Vec2(box.midX(), box.midY());
    }
    engine::Node* exitDialog() const {
        return game->getChildByTag(SinglePlayerGame::kExitDialogTag);
    }
    // Presses the exit dialog's exit or continue button.
    void pressDialog(int tag) {
        engine::Node* menu = exitDialog()->getChildByTag(CMyInfoDialog::kMenuTag);
        auto* button = static_cast<engine::MenuItem*>(menu->getChildByTag(tag));
        const engine::Vec2 at = menu->convertToWorldSpace(button->getPosition());
        enginetest::Fingers::tap(at);
        frames(1);
    }

    GameSceneTutorial* game = nullptr;
    std::multiset<int> hand;   // the player's cards as the script has given and taken them
    int left[SK_CHAIRS] = {};  // the other seats' counts
};

TEST_F(Tutorial, AnOtherScriptNumberBuildsNothing) {
    enginetest::LogCapture log;
    EXPECT_EQ(GameSceneTutorial::create(3), nullptr);
    EXPECT_EQ(GameSceneTutorial::scene(0), nullptr);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().find("error GameSceneTutorial new status is wrong!"),
              std::string::npos);
}

// The tutorial moves the other plates' ready icons outwards; the pass marks shown there still
// stand beside their plates, on none.
TEST_F(Tutorial, ThePassMarksStandClearOfThePlates) {
    open(GameSceneTutorial::kScriptBieSan);
    frames(1);
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        game->showPassTip(chair);
        engine::Node* mark = game->getChildByTag(SinglePlayerGame::kPassMarkTag0 + chair);
        ASSERT_NE(mark, nullptr) << chair;
        const engine::Rect box = plateboxes::inWorld(game, mark->boundingBox());
        for (int plate = SinglePlayerGame::kPlaneTag0; plate < SinglePlayerGame::kPlaneTag0 + 5; ++plate) {
            const auto covered = plateboxes::drawnBoxes(game->getChildByTag(plate));
            EXPECT_EQ(plateboxes::firstOverlap(box, covered), "") << "chair " << chair << ", plate " << plate;
        }
    }
}

// The box of what a node paints (its pixels that are not clear), in its parent's space.
engine::Rect paintedBox(const engine::Node& node) {
    render::Canvas canvas(1280, 720);
    render::Renderer::renderNode(node, canvas);
    int left = canvas.width(), right = -1, top = canvas.height(), bottom = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.pixel(x, y).a == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return engine::Rect();
    return engine::Rect(left, canvas.height() - 1 - bottom, right - left + 1, bottom - top + 1);
}

// At the start the tutorial moves the other plates' ready icons 55 points towards their plates
// and lays its exit button in the top-right corner: what each paints keeps a few points off
// every plate.
TEST_F(Tutorial, TheReadyIconsAndTheExitButtonStandOffThePlates) {
    constexpr float kGap = 4;
    open(GameSceneTutorial::kScriptBieSan);
    std::vector<std::pair<std::string, engine::Rect>> painted;
    for (int draw = 1; draw < SK_CHAIRS; ++draw) {
        engine::Node* icon = game->getChildByTag(SinglePlayerGame::kReadyTag0 + draw);
        ASSERT_NE(icon, nullptr) << draw;
        ASSERT_TRUE(icon->isVisible()) << draw;
        painted.emplace_back("ready icon " + std::to_string(draw),
                             plateboxes::inWorld(game, paintedBox(*icon)));
    }
    engine::Node* exit = teach()->getChildByTag(TeachLayer::kExitTag);
    ASSERT_NE(exit, nullptr);
    painted.emplace_back("exit button", plateboxes::inWorld(teach(), paintedBox(*exit)));
    for (const auto& [what, box] : painted) {
        ASSERT_GT(box.size.width, 0) << what << " paints nothing";
        const engine::Rect apart(box.minX() - kGap, box.minY() - kGap, box.size.width + 2 * kGap,
                                 box.size.height + 2 * kGap);
        for (int plate = SinglePlayerGame::kPlaneTag0; plate < SinglePlayerGame::kPlaneTag0 + 5;
             ++plate) {
            const auto covered = plateboxes::drawnBoxes(game->getChildByTag(plate));
            EXPECT_EQ(plateboxes::firstOverlap(apart, covered), "") << what << ", plate " << plate;
        }
    }
}

TEST_F(Tutorial, TheRoomChoosesTheScript) {
    struct Case {
        int options;
        int script;
    };
    const Case cases[] = {{0, 1}, {0x4, 1}, {0x10, 2}, {0x8, 0}, {0x18, 0}, {0x20, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameSceneTutorial::scriptForRoomOptions(c.options), c.script) << c.options;
        engine::Scene* made = GameSceneTutorial::sceneForRoomOptions(c.options);
        EXPECT_EQ(made != nullptr, c.script != 0) << c.options;
    }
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
        enginetest::Fingers::tap(
            engine::Vec2(teach()->spotlight().midX(), teach()->spotlight().midY()));
        frames(1);
        EXPECT_EQ(hall.roomScenes, 1);
        game->removeFromParent();
        game = nullptr;
        frames(1);
    }
    engine::RenderTexture::setPainter(nullptr);
}

// Leaving: before the start and after the result at once; during the hand the exit button or
// the back key asks first, and continuing leaves the script where it was.
TEST_F(Tutorial, LeavingAsksOnlyWhileTheHandRuns) {
    struct Case {
        const char* name;
        int walkTo;    // steps handed out first (-1: not started)
        bool backKey;  // else the overlay's exit button
        bool asks;
    };
    const Case cases[] = {
        {"before the start", -1, false, false},
        {"at a timed step", 1, false, true},    // step 0: a hint with the long wait
        {"at a waiting step", 8, false, true},  // step 7: the cards to pick
        {"by the back key", 8, true, true},
        {"after the result", 60, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frameworkfakes::FakeGameHall hall;
        open(GameSceneTutorial::kScriptBieSan);
        if (c.walkTo >= 0) walkTo(c.walkTo);
        if (c.walkTo == 60) frames(1);
        const int counter = game->script()->stepCounter();
        if (c.backKey) {
            game->onKeyBackClicked();
        } else {
            enginetest::Fingers::tap(exitButton());
        }
        frames(1);
        EXPECT_EQ(exitDialog() != nullptr, c.asks);
        EXPECT_EQ(hall.roomScenes, c.asks ? 0 : 1);
        if (c.asks) {
            auto* dialog = dynamic_cast<CMyInfoDialog*>(exitDialog());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->getMessage()->getString(),
                      StringUtils::getStringById("G_TUTORIALS_EXIT_TIP"));
            pressDialog(CMyInfoDialog::kContinueTag);
            EXPECT_EQ(exitDialog(), nullptr);
            EXPECT_EQ(game->script()->stepCounter(), counter);
            EXPECT_EQ(hall.roomScenes, 0);
            game->onKeyBackClicked();
            frames(1);
            ASSERT_NE(exitDialog(), nullptr);
            pressDialog(CMyInfoDialog::kExitTag);
            EXPECT_EQ(hall.roomScenes, 1);
        }
        game->removeFromParent();
        game = nullptr;
        frames(1);
    }
}

// A step that waits for the player stops the chain: half a minute later the script is where
// it was, until the touch.
TEST_F(Tutorial, AWaitingStepWaitsForThePlayer) {
    open(GameSceneTutorial::kScriptBieSan);
    walkTo(8);  // step 7: the cards to pick
    ASSERT_TRUE(game->waitsForPlayer());
    frames(30 * kFps);
    EXPECT_EQ(game->script()->stepCounter(), 8);
    EXPECT_TRUE(TutorialStudent(game).step());
    frames(1);
    EXPECT_EQ(game->script()->stepCounter(), 9);
}

// The BieLiu call: step 4 shows the call buttons with deng ji disabled; step 5 opens the
// spotlight on deng ji, which must be enabled or the player could never go on.
TEST_F(Tutorial, TheBieLiuDengJiSpotlightFallsOnAnEnabledButton) {
    open(GameSceneTutorial::kScriptBieLiu);
    walkTo(6);
    ASSERT_EQ(game->lastKind(), kXsydDengJi);
    auto* dengJi = dynamic_cast<engine::MenuItem*>(teach()->spotlightTarget());
    ASSERT_NE(dengJi, nullptr);
    EXPECT_EQ(dengJi->getTag(), SinglePlayerGame::kDengJiTag);
    EXPECT_TRUE(dengJi->isEnabled());
}

// The BieLiu guard is chair 3 (it throws card 214), not chair 2, which revolts.
TEST_F(Tutorial, TheBieLiuDengJiNamesTheGuardOfTheScript) {
    open(GameSceneTutorial::kScriptBieLiu);
    walkTo(7);  // the player's deng ji, then its animation's end takes step 6
    EXPECT_EQ(game->GetGameStartInfoEx()->king, 0);
    EXPECT_EQ(game->GetGameStartInfoEx()->guard, 3);
    EXPECT_EQ(game->GetGameStartInfoEx()->soldierCard, 214);
}

// The rule-help layer's tutorial button on the offline table opens the tutorial of the table's
// rules through the factory the tutorial registers.
TEST_F(Tutorial, TheOfflineRuleHelpOpensTheTutorialOfTheTablesRules) {
    struct Case {
        int options;
        int script;
    };
    const Case cases[] = {{0, GameSceneTutorial::kScriptBieSan}, {0x10, GameSceneTutorial::kScriptBieLiu}};
    GameSceneTutorial::registerWithOfflineTable();
    scene->retain();  // the tutorial replaces it for a while
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        table->hall.room.options = c.options;
        SinglePlayerGame* offline = SinglePlayerGame::create();
        ASSERT_NE(offline, nullptr);
        scene->addChild(offline);
        frames(1);
        offline->menuHelpButtonCallback(nullptr);
        auto* help = dynamic_cast<CMyRuleHelpLayer*>(offline->getChildByTag(SinglePlayerGame::kRuleHelpTag));
        ASSERT_NE(help, nullptr);
        help->menuGoToXsYdCallback(nullptr);
        frames(1);
        engine::Scene* running = engine::Director::shared().getRunningScene();
        ASSERT_NE(running, nullptr);
        ASSERT_FALSE(running->getChildren().empty());
        auto* tutorial = dynamic_cast<GameSceneTutorial*>(running->getChildren().front());
        ASSERT_NE(tutorial, nullptr);
        EXPECT_EQ(tutorial->scriptNumber(), c.script);
        engine::Director::shared().replaceScene(scene);
        frames(1);
        offline->removeFromParent();
        frames(1);
    }
    scene->release();
    OfflineTutorial::registerFactory(nullptr);
}

}  // namespace
