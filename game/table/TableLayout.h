#pragma once

#include "platform/engine/Geometry.h"

// Where the five-seat table of this game puts a seat's furniture, online and offline, by draw
// index (0 the own seat at the bottom left, 1 lower left, 2 upper left, 3 upper right, 4 lower
// right) in points of the visible area.
namespace TableLayout {

constexpr int kSeats = 5;

// A seat plate's origin (its lower left corner) for a plate of that size.
engine::Vec2 seatPlace(int drawIndex, engine::Size plate);
// The ready icon beside another seat's plate (draw index 1 to 4): outward of the plate for the
// right-hand seats, inward for the left-hand ones.
engine::Vec2 readyIconPlace(int drawIndex, engine::Vec2 plateAt, engine::Size plate,
                            float iconWidth);
// The own ready icon.
engine::Vec2 ownReadyIconPlace();
// The information plane beside a tapped seat's plate.
engine::Vec2 infoPlanePlace(int drawIndex, engine::Vec2 plateAt, engine::Size plate,
                            engine::Size infoPlane);

}  // namespace TableLayout
