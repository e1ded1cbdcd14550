#pragma once

namespace engine {

// Frame times add up in floating point: a time this close to an end has reached it, so that
// 12 frames of 1/60 s finish a 0.2 s action. Pure: any thread.
constexpr double kTimeSlack = 1e-5;

inline bool reachedEnd(double elapsed, double end) {
    return elapsed + kTimeSlack >= end;
}

}  // namespace engine
