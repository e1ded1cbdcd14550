#pragma once

#include "app/SceneApplication.h"
#include "app/HostOptions.h"

#include <optional>

namespace app {

class Application;

// The desktop host: gives the director its frame size, opens the window (unless headless),
// launches the application and runs the main loop until the director ends (a window) or the
// frames are done (headless); then the running scene exits and every scene is let go.
// Returns the process's exit status: 0, or 1 when the window or the launch failed or a
// screenshot could not be written.
//
// Main thread only.
class Host {
public:
    static int run(Application& application, const HostOptions& options);
    // A program's main: the options from the command line, the settings source (see
    // HostSettings), the named scene run by a SceneApplication. Status 2 for a command line
    // or a settings file it cannot read.
    static int main(int argc, const char* const* argv, SceneApplication::SceneFactory scene);
    // The game's main: the same, the hall's application running, with this scene while the
    // hall has no scenes of its own.
    static int mainHall(int argc, const char* const* argv,
                        SceneApplication::SceneFactory fallback);

private:
    // The options and the settings source; status 2 (reported) when either cannot be read.
    static std::optional<HostOptions> prepare(int argc, const char* const* argv, int* status);
    // main and mainHall: prepare, then run an application of the kind made from the scene.
    template <class AnApplication>
    static int launch(int argc, const char* const* argv, SceneApplication::SceneFactory scene);
    static int runHeadless(Application& application, const HostOptions& options);
    static int runWindow(Application& application, const HostOptions& options);
    static void finish();
};

}  // namespace app
