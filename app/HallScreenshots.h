#pragma once

#include <string>

namespace app {

// With `--screenshots DIR`, the hall's start writes DIR/hall_loading.png once the loading
// scene has shown for a moment and DIR/hall_lobby.png once the lobby has, printing each path.
// Takes the option out of the command line (argc and argv); false with the error set when
// its value is missing.
//
// Main thread only; call once before the host runs.
bool takeHallScreenshots(int& argc, char** argv, std::string* error);

}  // namespace app
