#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace app {

// `quib --tutorial biesan|bieliu`: a tutorial with no hall, on the offline table's stand-in hall
// (the way to the lobby ends the run). With `bot` the student touches what the overlay points
// at, to the end; with a screenshot folder a PNG is written at each step
// (tutorial_<script>_<step>.png) and its path printed.
//
// Main thread only.
struct TutorialTableOptions {
    std::string script;  // "biesan" or "bieliu", empty for none
    bool bot = false;
    std::string screenshots;  // folder, empty for none
};

class TutorialTable {
public:
    // With --tutorial on the command line takes it and --bot and --screenshots DIR out (argc
    // and argv are left with the rest); else leaves the line as it is. False with the reason
    // on a bad value.
    static bool takeOptions(int& argc, char** argv, TutorialTableOptions* options,
                            std::string* error);
    static engine::Scene* scene(const TutorialTableOptions& options);
};

}  // namespace app
