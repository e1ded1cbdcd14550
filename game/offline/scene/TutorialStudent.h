#pragma once

#include "platform/engine/Geometry.h"

class GameSceneTutorial;

// A student who walks a tutorial by touching only what the teaching overlay points at: the
// start, each control or listed card of a step that waits for the player, the result's OK.
// The desktop host's --bot and the tutorial's tests drive the scene with it.
//
// Main thread only.
class TutorialStudent {
public:
    explicit TutorialStudent(GameSceneTutorial* game) : game_(game) {}

    // Whether the overlay points at something the player is to touch now.
    bool due() const;
    // Where the student touches: a listed card's visible strip inside the spotlight, or the
    // spotlight's middle.
    engine::Vec2 target() const;
    // One look at the table: touches the target when due. True when it touched.
    bool step();

private:
    GameSceneTutorial* game_;
};
