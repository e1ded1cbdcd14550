#pragma once

#include <string>

#include "platform/engine/Node.h"

namespace engine {
class Animation;
class FiniteTimeAction;
class Sprite;
}  // namespace engine

// Small builders the online table's hand stages share: frame animations of our picture set,
// the announcement and tip sequences, and the sounds that speak no voice.
//
// Main thread only.
namespace handactions {

// The frames prefix + first .. prefix + last + ".png", delay seconds a frame.
engine::Animation* frames(const std::string& prefix, int first, int last, float delay);
// Replaces the layer's child with the tag by a sprite of the frame (null when the frame is
// unknown), anchored at its centre at the point.
engine::Sprite* replaceSprite(engine::Node* layer, int tag, const char* frame, int z,
                              engine::Vec2 at);
// The announcement: waits 0.15 s, fades in over 0.4 s, stays 1 s, fades out over 0.2 s and
// hides, then runs the ending (may be null).
engine::FiniteTimeAction* announcement(engine::FiniteTimeAction* ending);
// A table sound in no speaker's voice.
void sound(const char* name);
// A voice variant: 0 .. n - 1 from the process-wide 48-bit generator.
int randomOf(int n);
void pressSound();

}  // namespace handactions
