/*
 * Counts the frames for which the running scene has been up and, at a set count, writes a picture
 * of the loading scene and of the lobby. The option parser schedules the counter as an update of
 * the engine's scheduler, and the counter takes itself off once both pictures have been tried.
 */
#include "app/HallScreenshots.h"

#include "app/Screenshot.h"
#include "Classes/hall/scenes/LoadingScene.h"
#include "Classes/hall/scenes/RoomScene.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"

#include <set>

namespace app {
namespace {

// Frames a scene shows before its picture is taken: the loading picture is up at once, the
// lobby's cards and login form settle within a second.
constexpr int kLoadingFrames = 20;
constexpr int kLobbyFrames = 60;

class Shooter {
public:
    explicit Shooter(std::string folder) : folder_(std::move(folder)) {}

    void frame() {
        engine::Scene* scene = engine::Director::shared().getRunningScene();
        // A different scene restarts the count, so its first frame counts as 1 and the loading
        // picture falls on its 20th.
        if (scene != scene_) scene_ = scene, frames_ = 0;
        if (!scene) return;
        ++frames_;
        if (holds<LoadingScene>(scene) && frames_ == kLoadingFrames) shoot(*scene, "hall_loading");
        if (holds<RoomScene>(scene) && frames_ == kLobbyFrames) shoot(*scene, "hall_lobby");
        if (done_.size() == 2) engine::Scheduler::shared().unscheduleUpdate(this);
    }

private:
    // Looks at the scene's direct children only; a layer nested deeper is not found.
    template <typename Layer>
    static bool holds(engine::Scene* scene) {
        for (engine::Node* child : scene->getChildren()) {
            if (dynamic_cast<Layer*>(child)) return true;
        }
        return false;
    }
    void shoot(engine::Scene& scene, const std::string& name) {
        // The name is recorded before the write, so a scene that is shown again is not taken
        // twice.
        if (done_.insert(name).second) writeScreenshot(scene, folder_, name);
    }

    std::string folder_;
    engine::Scene* scene_ = nullptr;
    int frames_ = 0;
    std::set<std::string> done_;
};

}  // namespace

bool takeHallScreenshots(int& argc, char** argv, std::string* error) {
    std::string folder;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) != "--screenshots") {
            argv[kept++] = argv[i];
            continue;
        }
        if (i + 1 >= argc || !*argv[i + 1]) return *error = "--screenshots needs a value", false;
        folder = argv[++i];
    }
    argc = kept;
    argv[argc] = nullptr;
    if (folder.empty()) return true;
    // Static, since the scheduler keeps calling it on later frames, long after this function has
    // returned.
    static Shooter shooter(folder);
    engine::Director::shared();  // made first: making it clears the scheduler
    engine::Scheduler::shared().scheduleUpdate(&shooter, [](float) { shooter.frame(); });
    return true;
}

}  // namespace app
