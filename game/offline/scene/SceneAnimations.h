#pragma once

namespace engine {
class Animation;
class FiniteTimeAction;
}  // namespace engine

// The offline table's animation files: each is asked of the animation files once; one we do
// not have is remembered, so that it is neither asked nor reported again.
//
// Main thread only.
namespace SceneAnimations {

// The file's animation, null for a file we do not have.
engine::Animation* animationOf(const char* file);
// The file's animation played once; for a file we do not have, a short pause in its place.
engine::FiniteTimeAction* playOnce(const char* file);

}  // namespace SceneAnimations
