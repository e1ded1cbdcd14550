/*
 * Launch sets up the director first, then has the factory make the scene and runs it; going to the
 * background and back pauses and resumes that same shared director.
 */
#include "app/SceneApplication.h"

#include "app/Startup.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

namespace app {

bool SceneApplication::applicationDidFinishLaunching() {
    configureDirector();
    // An empty factory and one that returns null end alike, in a logged, failed launch.
    engine::Scene* scene = factory_ ? factory_() : nullptr;
    if (!scene) {
        platform::log("SceneApplication: the program named no scene to run");
        return false;
    }
    engine::Director::shared().runWithScene(scene);
    return true;
}

void SceneApplication::applicationDidEnterBackground() {
    engine::Director::shared().pause();
}

void SceneApplication::applicationWillEnterForeground() {
    engine::Director::shared().resume();
}

}  // namespace app
