#pragma once

#include <functional>

#include "app/Application.h"

namespace engine {
class Scene;
}

namespace app {

// An application that runs the scene its program names: the launch configures the director
// (see Startup.h) and runs the scene the factory makes. Tests and developer tools start the
// host with it; the background and foreground hooks pause and resume the director.
//
// Main thread only.
class SceneApplication : public Application {
public:
    using SceneFactory = std::function<engine::Scene*()>;

    explicit SceneApplication(SceneFactory factory) : factory_(std::move(factory)) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    SceneFactory factory_;
};

}  // namespace app
