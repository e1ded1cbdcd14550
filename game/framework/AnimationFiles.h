#pragma once

namespace engine {
class Animation;
}

// The table's animation files: loading one puts its animation into the animation cache under
// the name the file gives it, once (a file may hold several). Our files are the frames of our
// picture set:
//
//   "game_tg_animation.plist"     "game_tg_animaion"     game_tg_1 .. 4, 0.2 s a frame
//   "game_feiji_animation.plist"  "game_feiji_animaion"  game_feiji0 .. 5, 1/6 s a frame
//   "game_bomb_animation.plist"   "game_bomb_animaion"   game_bomb_0 .. 5, 0.1 s a frame
//   "game_result_animation.plist" the result dialog's six: "Result_Win_Zi_Animation",
//       "Result_Win_Pic_Animation", "Result_Win_Bg_Animation", "Result_Lose_Zi_Animation",
//       "Result_Lose_YeZi_Animation" and "Result_Ping_Zi_Animation" (result_win_zi_0 .. 3 ...)
//
// Main thread only.
namespace AnimationFiles {

// The file's (first) animation, all of them now in the cache; null for a file we do not have.
engine::Animation* load(const char* file);

}  // namespace AnimationFiles
