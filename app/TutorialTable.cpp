#include "app/TutorialTable.h"

#include "app/OfflineTable.h"
#include "app/Screenshot.h"
#include "game/offline/scene/GameSceneTutorial.h"
#include "game/offline/scene/TutorialStudent.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

namespace app {

namespace {

// Each frame: the student's touch and, when the script has moved on, the step's screenshot.
class StudentDriver : public engine::Node {
public:
    static constexpr int kLookFrames = 30;  // the student looks a moment before each touch
    StudentDriver(GameSceneTutorial* game, const TutorialTableOptions& options)
        : game_(game), student_(game), options_(options) {}
    void update(float) override {
        const int counter = game_->script()->stepCounter();
        // shotCounter_ starts at -1, so the first frame always counts as a change. A picture is
        // named after the step just finished: counter 0 gives "start", counter 3 gives "2".
        if (counter != shotCounter_) {
            shotCounter_ = counter;
            shoot(counter == 0 ? std::string("start") : std::to_string(counter - 1));
        }
        if (!options_.bot || !student_.due()) {
            waited_ = 0;
            return;
        }
        // The touch comes on the 31st due frame in a row; a frame that is not due starts the count
        // again.
        if (++waited_ > kLookFrames) {
            waited_ = 0;
            student_.step();
        }
    }

private:
    void shoot(const std::string& step) {
        if (options_.screenshots.empty()) return;
        writeRunningScreenshot(options_.screenshots, "tutorial_" + options_.script + "_" + step);
    }

    GameSceneTutorial* game_;
    TutorialStudent student_;
    TutorialTableOptions options_;
    int shotCounter_ = -1;
    int waited_ = 0;
};

}  // namespace

bool TutorialTable::takeOptions(int& argc, char** argv, TutorialTableOptions* options,
                                std::string* error) {
    bool wanted = false;
    // A first pass only looks, so that without --tutorial the shared flags --bot and --screenshots
    // stay on the line for others.
    for (int i = 1; i < argc; ++i) wanted |= std::string(argv[i]) == "--tutorial";
    if (!wanted) return true;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--bot") {
            options->bot = true;
        } else if (flag == "--tutorial" || flag == "--screenshots") {
            if (i + 1 >= argc) return *error = flag + " needs a value", false;
            (flag == "--tutorial" ? options->script : options->screenshots) = argv[++i];
        } else {
            // Kept arguments move down over the taken ones; kept never passes i, so no unread
            // argument is overwritten. "quib --bot --tutorial biesan x" becomes "quib x" with argc
            // 2.
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    // This also catches a flag swallowed as the value, as in "--tutorial --bot".
    if (options->script != "biesan" && options->script != "bieliu") {
        return *error = "--tutorial takes biesan or bieliu, not " + options->script, false;
    }
    return true;
}

engine::Scene* TutorialTable::scene(const TutorialTableOptions& options) {
    const bool bieLiu = options.script == "bieliu";
    OfflineTable::installHall(bieLiu ? SinglePlayerGame::kRoomBieLiu : 0);
    engine::Scene* scene = GameSceneTutorial::scene(bieLiu ? GameSceneTutorial::kScriptBieLiu
                                                           : GameSceneTutorial::kScriptBieSan);
    if (!scene) return nullptr;
    // The cast relies on the tutorial layer being the scene's first child; the driver is added
    // after it.
    auto* game = static_cast<GameSceneTutorial*>(scene->getChildren().front());
    // With screenshots but no bot the driver still runs, taking pictures and touching nothing.
    if (options.bot || !options.screenshots.empty()) {
        auto* driver = new StudentDriver(game, options);
        driver->autorelease();
        scene->addChild(driver);
        driver->scheduleUpdate();
    }
    return scene;
}

}  // namespace app
