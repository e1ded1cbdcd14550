/*
 * Applies the fixed display and resource settings to the shared director and file utilities.
 */
#include "app/Startup.h"

#include <algorithm>

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"

namespace app {

void configureDirector() {
    engine::Director& director = engine::Director::shared();
    director.setDesignResolution(engine::Size(1280, 720), engine::ResolutionPolicy::FillAndCrop);
    engine::FileUtils::shared().setSearchPaths({"pavil", "game", "pavil/854x480", "game/854x480"});
    // The smaller ratio is taken: 480 / 720 is about 0.6667 and 854 / 1280 about 0.6672, so the
    // height decides.
    director.setContentScaleFactor(std::min(480.0f / 720, 854.0f / 1280));
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
}

}  // namespace app
