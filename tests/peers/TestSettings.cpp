/*
 * Loads the shared settings from a path fixed at compile time through QUIB_SOURCE_DIR.
 */
#include "tests/peers/TestSettings.h"

#include "common/config/Settings.h"

namespace peers {

std::string testSettingsPath() {
    return QUIB_SOURCE_DIR "/tests/settings.json";
}

bool loadTestSettings() {
    return Settings::shared().loadFile(testSettingsPath());
}

}  // namespace peers
