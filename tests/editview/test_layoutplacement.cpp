// Where the layout tools put things: the box of a picture, the room of a
// new text and the stamps of a stroke.
#include "editview/canvas/layoutplacement.h"
#include "model/displaypage.h"
#include "model/quobject.h"
#include "tests/editview/pictureart.h"
#include "tests/support/modelfixture.h"

#include <gtest/gtest.h>

namespace {

// Feeds fixed pixel rectangles to the placement functions and compares the exact results, with
// cells of 8 x 8 pixels throughout. PlacementBox rounds a picture up to whole cells, and
// PictureOffset then takes that box's size to find the picture's place inside it. Only TextRoom
// needs a page, since it measures against the objects there.
constexpr plat::Size kCell{8, 8};

TEST(LayoutPlacement, BoxIsWholeCellsCentredOnTheClickedCell)
{
    struct Case
    {
        plat::Size picture;
        plat::Rect box;
        plat::Point offset;
    };
    // 12 pixels need two cells, so 4 are spare and the offset is 2. An even count puts the extra
    // cell on the right: two cells start at 40, while five start two cells left, at 24. Odd spare
    // pixels round down: 13 x 10 in 16 x 16 gives 1 and 3.
    const std::vector<Case> cases = {
        {{12, 8}, {40, 24, 56, 32}, {2, 0}},  {{24, 8}, {32, 24, 56, 32}, {0, 0}},
        {{13, 10}, {40, 24, 56, 40}, {1, 3}}, {{8, 8}, {40, 24, 48, 32}, {0, 0}},
        {{40, 1}, {24, 24, 64, 32}, {0, 3}},
    };
    for (const Case& c : cases) {
        const plat::Rect box = PlacementBox({40, 24}, c.picture, kCell);
        EXPECT_EQ(box, c.box) << c.picture.cx << "x" << c.picture.cy;
        EXPECT_EQ(PictureOffset(box.GetSize(), c.picture), c.offset);
    }
}

TEST(LayoutPlacement, BoxedPictureLiesCentredOnWhite)
{
    const plat::MonoBitmap picture = detest::ArtBitmap({"##", "##"});
    const std::unique_ptr<plat::MonoBitmap> boxed = BoxedPicture(picture, {6, 4});
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(*boxed, detest::ArtBitmap({"......", "..##..", "..##..", "......"}));
}

TEST(LayoutPlacement, StrokeStepsBySymbolFromWhereTheDragStarted)
{
    struct Case
    {
        const char* what;
        plat::Rect band;
        plat::Size symbol;
        std::vector<plat::Point> stamps;
    };
    // Only the first stamp is snapped to a cell: 17 becomes 16, then steps of 12 give 28, 40 and
    // 52, and 64 would pass the end at 60. A step of zero would never reach the end.
    const std::vector<Case> cases = {
        {"12 wide to the right: boxes overlap by a cell",
         {17, 27, 60, 27},
         {12, 8},
         {{16, 24}, {28, 24}, {40, 24}, {52, 24}}},
        {"to the left starts at the right end",
         {60, 27, 17, 27},
         {12, 8},
         {{56, 24}, {44, 24}, {32, 24}, {20, 24}}},
        {"down by the symbol's height", {20, 17, 20, 44}, {8, 10}, {{16, 16}, {16, 26}, {16, 36}}},
        {"up", {20, 44, 20, 17}, {8, 10}, {{16, 40}, {16, 30}, {16, 20}}},
        {"a click stamps once", {20, 20, 20, 20}, {8, 8}, {{16, 16}}},
        {"a symbol without size stamps once and ends", {17, 27, 60, 27}, {0, 0}, {{16, 24}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrokeStamps(c.band, kCell, c.symbol), c.stamps) << c.what;
}

TEST(LayoutPlacement, TextRoomEndsAtTheNextObjectInEitherRow)
{
    detest::ModelFixture model;
    model.ResetPages();
    CDisplayPage& page = *model.Pages().GetCurrentPage();
    // Title (0..112 x 0..16) and bottom line are there; add one in row 4 at x 80.
    page.AddObject(std::make_unique<CQuObject>(OBJ_KIND_BITMAP, plat::Rect{80, 32, 96, 40}));
    struct Case
    {
        const char* what;
        plat::Point cell;
        int room;
    };
    // Room is counted in cells over both rows of a text: from 40 to the object at 80 is 40 / 8 =
    // 5.
    const std::vector<Case> cases = {
        {"free row to the right edge", {200, 16}, 5},     {"object in the second row", {40, 24}, 5},
        {"object in the first row", {40, 32}, 5},         {"object starts at the cell", {80, 32}, 0},
        {"object started left of the cell", {88, 24}, 0}, {"title line in the way", {40, 8}, 0},
        {"the last row's bottom line", {40, 48}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextRoom(page, c.cell, kCell, 240), c.room) << c.what;
}

} // namespace
