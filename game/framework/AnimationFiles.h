#pragma once

namespace engine {
class Animation;
}

// The table's animation files: loading one puts its animation into the animation cache under
// the name the file gives it, once. Our files are the frames of our picture set:
//
//   "game_tg_animation.plist"     "game_tg_animaion"     game_tg_1 .. 4, 0.2 s a frame
//   "game_feiji_animation.plist"  "game_feiji_animaion"  game_feiji0 .. 5, 1/6 s a frame
//   "game_bomb_animation.plist"   "game_bomb_animaion"   game_bomb_0 .. 5, 0.1 s a frame
//
// Main thread only.
namespace AnimationFiles {

// The file's animation (now in the cache); null for a file we do not have.
engine::Animation* load(const char* file);

}  // namespace AnimationFiles
