#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace app {

// `quib --offline biesan|bieliu`: the offline table with no hall. It loads both string tables,
// installs a minimal hall stand-in (the offline room, id -2000, options 0, or 0x10 for the
// BieLiu rules; the way to the lobby ends the run) and makes the table's scene. With `bot` the
// test bot plays chair 0 through the buttons; with a screenshot folder a PNG is written at each
// stage of the first hand (offline_<stage>.png) and its path printed.
//
// Main thread only.
struct OfflineTableOptions {
    std::string variant;  // "biesan" or "bieliu"
    bool bot = false;
    std::string screenshots;  // folder, empty for none
};

class OfflineTable {
public:
    // Takes --offline VARIANT, --bot and --screenshots DIR out of the command line (argc and
    // argv are left with the rest); false with the reason on a bad value.
    static bool takeOptions(int& argc, char** argv, OfflineTableOptions* options,
                            std::string* error);
    // The scene; the stand-in hall lives as long as the process.
    static engine::Scene* scene(const OfflineTableOptions& options);
    // The stand-in hall with the offline room of these options, and both string tables; once
    // a process (the tutorial's host uses it too).
    static void installHall(int roomOptions);
};

}  // namespace app
