#pragma once

#include "app/SceneApplication.h"

namespace app {

// The game's application object: the launch sets up the director, hands the game's delegate
// to the hall and runs the hall's first scene; background and foreground pause and resume
// the director, the sound and the hall; destruction unloads the payment plug-ins.
//
// Until the hall scenes are installed the hall has no first scene: the launch binds the hall
// all the same, opens no connection and runs the fallback scene instead.
//
// Main thread only.
class HallApplication : public Application {
public:
    explicit HallApplication(SceneApplication::SceneFactory fallback)
        : fallback_(std::move(fallback)) {}
    ~HallApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    SceneApplication::SceneFactory fallback_;
};

}  // namespace app
