#pragma once

namespace engine {

// Tests: drives the director frame by frame on a virtual clock. Each frame is one frame
// interval long (1/60 s); a fixed wall clock (platform::Clock) moves along with it. Time that
// does not fill a frame is carried over to the next call.
//
// Main thread only.
class FrameDriver {
public:
    // Steps as many whole frames as the seconds (plus the carried time) fill; returns them.
    static int advance(double seconds);
    static void frames(int count);
    static void reset();
};

}  // namespace engine
