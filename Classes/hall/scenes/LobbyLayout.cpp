/*
 * Computes button positions from counts alone. With fx 1, four bottom buttons stand at 107,
 * 260.67, 414.33 and 568, and a single one at 568.
 */
#include "Classes/hall/scenes/LobbyLayout.h"

namespace lobbylayout {

Bar bar(int n, float fx) {
    Bar layout;
    layout.popup = n > kPopupAbove;
    // Above four buttons the spacing stays that of four.
    int d = layout.popup ? 3 : n - 1;
    layout.step = d > 0 ? (1280 * fx - 292 * fx - 527 * fx) / d : 0;
    float x0 = 60 * fx + 47 * fx;
    for (int i = 0; i < kBarSlots; ++i) layout.x[i] = x0 + i * layout.step;
    if (n == 2) layout.x[0] = layout.x[1] - 150;
    if (n == 1) layout.x[0] = x0 + 461 * fx;
    return layout;
}

engine::Vec2 topRow(int k, int m, engine::Vec2 left, engine::Vec2 right, float step) {
    // Of five elements, 0 and 1 count from the left; element 4 stands at the right corner.
    int half = m / 2;
    if (k < half) return left + engine::Vec2(k * step, 0);
    return right - engine::Vec2((m - k - 1) * step, 0);
}

}  // namespace lobbylayout
