#pragma once

#include <optional>
#include <string>

#include "platform/engine/Geometry.h"

namespace app {

// How the host runs, from its command line:
//   --size WxH             the frame in pixels (1280x720 unless given)
//   --headless             no window: frames of virtual time, as fast as they go
//   --real-time            headless: each frame waits for its time on the wall clock (for
//                          runs against servers that answer in real time)
//   --frames N             headless: run N frames
//   --seconds S            headless: run S seconds of virtual time (1 s when neither is given)
//   --screenshot PATH      write the frame as PNG to PATH ...
//   --screenshot-frame N   ... after frame N (1 is the first; the last frame when not given)
//   --settings FILE        the settings file (keys and salts); else QUIB_SETTINGS names it
//   --background-at S      headless: the application goes to the background after S seconds
//   --foreground-at S      headless: ... and comes back to the foreground after S seconds
//   --stand-ins            runs against the stand-in servers: with no settings file named,
//                          their fake test settings are read
// A window runs until it is closed (or the last scene is popped).
struct HostOptions {
    engine::Size frameSize{1280, 720};
    bool headless = false;
    bool realTime = false;
    int frames = 0;
    double seconds = 0;
    std::string screenshotPath;
    int screenshotFrame = 0;  // 0: the last frame of a headless run
    std::string settingsPath;
    bool standIns = false;
    double backgroundAt = 0;  // 0: never
    double foregroundAt = 0;

    // The options, or nothing with the reason in `error`.
    static std::optional<HostOptions> parse(int argc, const char* const* argv, std::string* error);
    static const char* usage();
    // Headless: how many frames the run takes at the given frame interval.
    int headlessFrames(double interval) const;
};

}  // namespace app
