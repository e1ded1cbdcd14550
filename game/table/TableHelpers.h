#pragma once

#include <string>

namespace engine {
class Animation;
class Node;
}

// Small helpers the table's panels and effects share.

// Takes a panel off its parent from inside its own call-back: it lives to the end of the frame,
// so the call-back that removed it runs on safely.
void removeAtFrameEnd(engine::Node* node);

// The animation cached under the name, made once from the frames "<stem>0.png" ... of our
// picture set when no file gave it.
engine::Animation* frameAnimation(const std::string& name, const std::string& stem, int frames,
                                  float secondsPerFrame);

// The next value of the process's 48-bit generator after reseeding it from the clock, as every
// random choice of the table does.
long reseededRandom();

// The moment (seconds since the epoch) of a local date and time, daylight saving as the
// system's rules say.
long localMoment(int year, int month, int day, int hour, int minute, int second);
