/*
 * Computes positions from the current visible rectangle and the sizes passed in, and holds no
 * state. A caller first gets a plate's origin from seatPlace, then passes it on as plateAt to
 * place the icon or plane beside it.
 */
#include "game/table/TableLayout.h"

#include "platform/engine/VisibleRect.h"

using engine::Size;
using engine::Vec2;
using engine::VisibleRect;

namespace TableLayout {

Vec2 seatPlace(int drawIndex, Size plate) {
    const float left = VisibleRect::left().x + 27;
    const float right = VisibleRect::right().x - 27 - plate.width;
    const float middle = VisibleRect::center().y - plate.height / 2 + 25;
    const float top = VisibleRect::top().y - plate.height - 35;
    const Vec2 places[kSeats] = {
        {left, VisibleRect::bottom().y + 15}, {left, middle}, {left, top}, {right, top}, {right, middle}};
    // An index outside 0 to 4 gives a default Vec2 instead of reading past the array.
    return drawIndex >= 0 && drawIndex < kSeats ? places[drawIndex] : Vec2();
}

Vec2 readyIconPlace(int drawIndex, Vec2 plateAt, Size plate, float iconWidth) {
    const bool right = drawIndex == 3 || drawIndex == 4;
    // Half the icon's width is counted in, so x is its centre: a left plate at 27, 100 wide, with
    // a 40-wide icon gives 27 + 100 + 20 + 55 = 202.
    const float x = right ? plateAt.x - iconWidth / 2 - 55 : plateAt.x + plate.width + iconWidth / 2 + 55;
    return Vec2(x, plateAt.y + plate.height / 2 - 28);
}

Vec2 ownReadyIconPlace() { return Vec2(VisibleRect::center().x, VisibleRect::bottom().y + 163); }

Vec2 infoPlanePlace(int drawIndex, Vec2 plateAt, Size plate, Size infoPlane) {
    const float beside = plateAt.x + plate.width + 18;
    const float before = plateAt.x - infoPlane.width - 18;
    const float y = plateAt.y - infoPlane.height / 2;
    const Vec2 places[kSeats] = {{beside, y + 85}, {beside, y}, {beside, y - 130},
                                 {before, y - 130}, {before, y}};
    return drawIndex >= 0 && drawIndex < kSeats ? places[drawIndex] : Vec2();
}

}  // namespace TableLayout
