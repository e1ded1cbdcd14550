/*
 * Chooses one settings file, reads it into the shared Settings and then checks that a usable codec
 * key is there; load() takes its file from path(), so the order of choice is kept in one place.
 */
#include "app/HostSettings.h"

#include "Classes/network/protobuf_codec.h"
#include "app/HostOptions.h"
#include "common/config/Settings.h"

namespace app {

std::string HostSettings::path(const HostOptions& options, const char* environment) {
    if (!options.settingsPath.empty()) return options.settingsPath;
    if (environment && *environment) return environment;
    if (options.standIns) return QUIB_STAND_IN_SETTINGS;
    return "";
}

bool HostSettings::load(const HostOptions& options, const char* environment, std::string* error,
                        std::string* warning) {
    const std::string file = path(options, environment);
    // An empty name skips the loading and is no failure; the key check below still runs and can
    // warn.
    if (!file.empty() && !Settings::shared().loadFile(file)) {
        if (error) *error = "cannot read the settings file " + file + " (a JSON object of strings)";
        return false;
    }
    if (warning && !zr::mobile_proxy::protobuf_codec::hasUsableKeySetting()) {
        *warning = (file.empty() ? std::string("no settings file is named")
                                 : "the settings file " + file + " holds no usable codec_key") +
                   ": no connection will open. Name the settings file with --settings FILE or "
                   "QUIB_SETTINGS, or give --stand-ins to use the stand-in servers' test "
                   "settings";
    }
    return true;
}

}  // namespace app
