#include "Classes/hall/scenes/LobbyLayout.h"

#include <gtest/gtest.h>

namespace {

using lobbylayout::bar;

TEST(LobbyLayout, BarSlotsByButtonCount) {
    // x0 = 60 + 47 = 107; the span 1280 - 292 - 527 = 461 is cut into d steps.
    struct Case {
        int n;
        bool popup;
        float step, x0, x1;
    } cases[] = {
        {1, false, 0, 107 + 461, 107},       // one button, right of the nominal first slot
        {2, false, 461, 107 + 461 - 150, 107 + 461},  // the first 150 left of the second
        {4, false, 461.f / 3, 107, 107 + 461.f / 3},
        {5, true, 461.f / 3, 107, 107 + 461.f / 3},   // d = 3 beyond four
        {9, true, 461.f / 3, 107, 107 + 461.f / 3},
    };
    for (const auto& c : cases) {
        lobbylayout::Bar layout = bar(c.n, 1);
        EXPECT_EQ(layout.popup, c.popup) << c.n;
        EXPECT_FLOAT_EQ(layout.step, c.step) << c.n;
        EXPECT_FLOAT_EQ(layout.x[0], c.x0) << c.n;
        EXPECT_FLOAT_EQ(layout.x[1], c.x1) << c.n;
    }
    EXPECT_FLOAT_EQ(bar(5, 0.5f).x[3], 53.5f + 3 * 230.5f / 3);  // every length scales with fx
}

TEST(LobbyLayout, TheTopRowFillsFromBothCorners) {
    engine::Vec2 left(60, 702), right(1220, 702);
    // m = 3: h = 1, so only the sound toggle (k = 0) stands left.
    EXPECT_EQ(lobbylayout::topRow(0, 3, left, right, 124), left);
    EXPECT_EQ(lobbylayout::topRow(1, 3, left, right, 124), right - engine::Vec2(124, 0));
    EXPECT_EQ(lobbylayout::topRow(2, 3, left, right, 124), right);
    // m = 6: h = 3 on the left.
    EXPECT_EQ(lobbylayout::topRow(2, 6, left, right, 124), left + engine::Vec2(248, 0));
    EXPECT_EQ(lobbylayout::topRow(3, 6, left, right, 124), right - engine::Vec2(248, 0));
}

}  // namespace
