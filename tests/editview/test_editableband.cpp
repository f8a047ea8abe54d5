// The one band that placements keep to: below the title band, never above
// the third cell row, and above the last whole cell row, in whole cells.
#include "model/editableband.h"

#include <gtest/gtest.h>

namespace {

struct BandCase
{
    const char* what;
    plat::Size display;
    plat::Size cell;
    int titleHeight;
    plat::Rect band;
};

TEST(EditableBand, FollowsCellsAndTitleBand)
{
    const std::vector<BandCase> cases = {
        {"sample device", {240, 64}, {8, 8}, 16, {0, 16, 240, 56}},
        {"title of one row still leaves two", {240, 64}, {8, 8}, 8, {0, 16, 240, 56}},
        {"title of three rows", {240, 64}, {8, 8}, 24, {0, 24, 240, 56}},
        {"title not a whole row", {240, 64}, {8, 8}, 20, {0, 24, 240, 56}},
        {"taller cells", {240, 64}, {8, 16}, 16, {0, 32, 240, 48}},
        {"partial last row and column", {245, 60}, {8, 8}, 16, {0, 16, 240, 48}},
        {"no room between title and last row", {240, 24}, {8, 8}, 16, {}},
        {"title as high as the display", {240, 64}, {8, 8}, 1000, {}},
        {"no cells", {240, 64}, {0, 8}, 16, {}},
        {"no display", {0, 0}, {8, 8}, 16, {}},
    };
    for (const BandCase& c : cases)
        EXPECT_EQ(EditableBand(c.display, c.cell, c.titleHeight), c.band) << c.what;
}

} // namespace
