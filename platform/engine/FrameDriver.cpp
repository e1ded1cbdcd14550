/*
 * Turns spans of seconds into whole director steps, keeping the unused rest in one file-wide
 * variable that reset clears.
 */
#include "platform/engine/FrameDriver.h"

#include "platform/base/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/FrameTime.h"

namespace engine {

namespace {

double carried = 0;

}  // namespace

int FrameDriver::advance(double seconds) {
    double interval = Director::shared().getAnimationInterval();
    carried += seconds;
    int count = 0;
    // At 1/60 s a frame, 0.04 s runs two frames and carries about 0.0067 s; a further 0.01 s then
    // completes a third.
    while (reachedEnd(carried, interval)) {
        carried -= interval;
        frames(1);
        ++count;
    }
    // The slack in reachedEnd can accept a frame slightly early, which leaves a tiny negative
    // rest.
    if (carried < 0) carried = 0;
    return count;
}

void FrameDriver::frames(int count) {
    Director& director = Director::shared();
    double interval = director.getAnimationInterval();
    for (int i = 0; i < count; ++i) {
        // The clock moves first, so code run by the step already reads the new frame's time.
        if (platform::Clock::isFixed()) platform::Clock::advance(interval);
        director.step(static_cast<float>(interval));
    }
}

void FrameDriver::reset() {
    carried = 0;
}

}  // namespace engine
