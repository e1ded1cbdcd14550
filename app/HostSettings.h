#pragma once

#include <string>

namespace app {

struct HostOptions;

// The settings source of the desktop host (keys and salts, never logged). The file is the one
// --settings names, else the one the QUIB_SETTINGS environment variable names, else, only when
// the host runs against the stand-in servers (--stand-ins), their fake test settings; with
// none of these nothing is loaded.
//
// Main thread only, at start.
class HostSettings {
public:
    // The file to load, or empty for none. `environment` is the value of QUIB_SETTINGS (null
    // when unset).
    static std::string path(const HostOptions& options, const char* environment);
    // Loads the file into Settings::shared(). False with the reason in `error` when a file is
    // named but is no readable settings file. A loaded source without a usable codec key is
    // no error (the host runs without connections), but `warning` then says how to give one.
    static bool load(const HostOptions& options, const char* environment, std::string* error,
                     std::string* warning);
};

}  // namespace app
