/*
 * Launches the hall inside the host and passes the window's background and foreground changes on
 * to the director, the sound and the hall. The launch configures the director and installs the
 * game tables before it binds the hall, and picks the first scene last.
 */
#include "app/HallApplication.h"

#include "Classes/hall/core/HallInterface.h"
#include "Classes/hall/core/LaunchServices.h"
#include "Classes/hall/delegate/CMyGameDelegate.h"
#include "Classes/hall/delegate/GameTables.h"
#include "app/Startup.h"
#include "common/ui/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/engine/AudioPlayer.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

namespace app {

HallApplication::~HallApplication() {
    HallInterface::pugePurchase();
}

bool HallApplication::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::shared();
    platform::log("screenSize, width:%f, height:%f", director.getFrameSize().width,
                  director.getFrameSize().height);
    configureDirector();
    game_tables::install();
    HallInterface::applicationDidFinishLaunching(CMyGameDelegate::sharedGameDelegate(), false);
    engine::Scene* scene = nullptr;
    // The hall is started only once its scenes are installed. With neither those nor a fallback,
    // the scene stays null and the launch returns false, which the host turns into exit status 1.
    if (HallScenes::shared()) scene = HallInterface::start();
    else if (fallback_) scene = fallback_();
    if (!scene) {
        platform::log("HallApplication: no first scene to run");
        return false;
    }
    director.runWithScene(scene);
    return true;
}

// The engine's animation stops with the director's pause: frames run no schedules.
void HallApplication::applicationDidEnterBackground() {
    // The hooks undo each other in the same order: director, sound, then hall.
    engine::Director::shared().pause();
    AudioEngine::shareAudioEngine()->pauseBackgroundMusic();
    engine::AudioPlayer::shared().pauseAllEffects();
    HallInterface::onPause();
}

// The effects come back; the music stays paused.
void HallApplication::applicationWillEnterForeground() {
    engine::Director::shared().resume();
    engine::AudioPlayer::shared().resumeAllEffects();
    HallInterface::onResume();
}

}  // namespace app
