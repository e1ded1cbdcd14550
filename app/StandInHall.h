#pragma once

#include <vector>

#include "Classes/hall/core/BaseScene.h"

namespace engine {
class Label;
class Scene;
}  // namespace engine

namespace app {

// The hall's first scene and lobby until the hall's own scenes are installed: one hall scene
// that shows what the hall connection has brought so far (its state, the version check, the
// areas and the rooms as they arrive), fetches the areas once the version is checked and, as
// the lobby does, leaves the room connection whenever it is entered.
// `install()` makes it the hall's scenes unless others are installed.
//
// Main thread only.
class StandInHallScene : public BaseScene {
public:
    static constexpr int kLines = 12;

    static void install();
    static engine::Scene* scene();
    static StandInHallScene* create();
    bool init() override;
    void onEnter() override;

    void onCheckVersionSucceed() override;
    void onGetAreasSucceed() override { refresh(); }
    void onGetRoomsFinished() override { refresh(); }
    void onLogonSucceed() override { refresh(); }
    void onResume() override { refresh(); }
    void processConnectError() override;

    // The lines shown, top to bottom.
    std::vector<std::string> lines() const;

protected:
    StandInHallScene() = default;
    // Rewrites the lines from the hall's state.
    void refresh();

private:
    std::vector<engine::Label*> labels_;
};

}  // namespace app
