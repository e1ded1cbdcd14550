#include "Classes/hall/scenes/HallSceneFactory.h"

#include "Classes/hall/core/LaunchServices.h"
#include "Classes/hall/scenes/LoadingScene.h"
#include "Classes/hall/scenes/RoomScene.h"

namespace {

class Scenes : public HallScenes {
public:
    engine::Scene* loadingScene() override { return LoadingScene::scene(); }
    engine::Scene* roomScene(bool login) override { return RoomScene::scene(login); }
};

}  // namespace

void installHallScenes() {
    static Scenes scenes;
    HallScenes::install(&scenes);
}
