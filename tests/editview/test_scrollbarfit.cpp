// The scroll bars the view decides on before it paints: each bar only where
// the drawing does not fit the room the other bar leaves.
#include "editview/canvas/scrollbarfit.h"

#include <gtest/gtest.h>

namespace {

constexpr plat::Size kArea{100, 80};
constexpr plat::Size kBars{10, 12};

TEST(ScrollBarFit, EachBarOnlyWhereTheDrawingDoesNotFitTheRoomLeft)
{
    const struct
    {
        plat::Size drawing;
        ScrollBarNeed need;
    } cases[] = {
        {{100, 80}, {false, false}}, // fits exactly
        {{101, 68}, {true, false}},  // too wide; the bar leaves room enough below
        {{101, 69}, {true, true}},   // too wide; the bar then covers the foot
        {{90, 81}, {false, true}},   // too high; the bar leaves room enough beside
        {{91, 81}, {true, true}},    // too high; the bar then covers the side
        {{20, 20}, {false, false}},  {{500, 500}, {true, true}},
    };
    for (const auto& c : cases) {
        const ScrollBarNeed need = NeededScrollBars(kArea, kBars, [&c](int) { return c.drawing; });
        EXPECT_EQ(need, c.need) << c.drawing.cx << " x " << c.drawing.cy;
    }
}

// Tiles that wrap grow higher in the width a vertical bar leaves: the bar
// stays once it is needed, and none comes while the full width holds them.
TEST(ScrollBarFit, ADrawingThatWrapsIsAskedAgainForTheWidthLeft)
{
    const auto tiles = [](int rowsAtFull, int rowsNarrower) {
        return [=](int width) { return plat::Size{60, width >= kArea.cx ? rowsAtFull : rowsNarrower}; };
    };
    EXPECT_EQ(NeededScrollBars(kArea, kBars, tiles(80, 200)), (ScrollBarNeed{false, false}));
    EXPECT_EQ(NeededScrollBars(kArea, kBars, tiles(81, 200)), (ScrollBarNeed{false, true}));
    int asked = 0;
    NeededScrollBars(kArea, kBars, [&asked](int width) {
        ++asked;
        return plat::Size{width + 1, 1000};
    });
    EXPECT_LE(asked, 3) << "bars only come, so the rounds end";
}

} // namespace
