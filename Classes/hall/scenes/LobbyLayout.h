#pragma once

#include "platform/engine/Geometry.h"

// The lobby's two button rows as positions, apart from the nodes.
namespace lobbylayout {

constexpr int kBarSlots = 5;
constexpr int kPopupAbove = 4;  // more buttons than this: the "more" pop-up

// The bottom bar of n buttons (help counts; n >= 1) in a design of visible fraction fx.
struct Bar {
    bool popup = false;
    float step = 0;
    float x[kBarSlots] = {};  // slot positions inside the bar layer
};
Bar bar(int n, float fx);

// Where the top row's element k of m stands: from the left corner while k < m / 2, else from
// the right one. `step` is the sound toggle's width plus 60.
engine::Vec2 topRow(int k, int m, engine::Vec2 left, engine::Vec2 right, float step);

}  // namespace lobbylayout
