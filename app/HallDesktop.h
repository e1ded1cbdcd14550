#pragma once

namespace app {

// The desktop's answers to the hall's device questions: a network (wifi) unless
// `--no-network` is given, application version 1.0.0 and channel 0. Takes `--no-network` out
// of the command line, installs the answers and the hall's scenes.
//
// Main thread only; call once before the host runs.
void installHallDesktop(int& argc, char** argv);

}  // namespace app
