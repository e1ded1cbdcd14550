#pragma once

namespace app {

// The director's set-up every launch makes before its first scene: the design resolution of
// 1280 x 720 with fill-and-crop, the resource search paths "pavil", "game", "pavil/854x480"
// and "game/854x480" in this order, the content scale of the 854 x 480 pictures, no frame-rate
// display, and frames of 1/60 s.
//
// Main thread only.
void configureDirector();

}  // namespace app
