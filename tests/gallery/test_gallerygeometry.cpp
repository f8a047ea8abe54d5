// Where the gallery puts its cells and pictures, and how a picture shrinks.
#include "gallery/gallerygeometry.h"
#include "gallery/gallerypicture.h"
#include "model/editorsettings.h"

#include <gtest/gtest.h>

namespace {

// Goes through the settings rather than setting sizes directly, so whatever limits FromSettings
// applies also act on the values the tests pass, zero and negative ones included.
GalleryGeometry Make(int magMin, int magMax, bool magnify, bool names)
{
    CEditorSettings settings;
    settings.m_nSymMagMin = magMin;
    settings.m_nSymMagMax = magMax;
    settings.m_bGalMagnify = magnify;
    settings.m_bSymMagText = names;
    return GalleryGeometry::FromSettings(settings);
}

// Cells of 40 with gaps of 4 repeat every 44 pixels after a first gap of 4. Two columns thus need
// 4 + 2 * 44 = 92 pixels, which 100 has and 90 lacks.
TEST(GalleryGeometry, CellsFillRowsOfTheClientWidth)
{
    const GalleryGeometry g = Make(40, 80, false, true);
    EXPECT_EQ(g.ItemSize(), 40);
    EXPECT_EQ(g.CellsPerRow(100), 2);
    EXPECT_EQ(g.CellsPerRow(90), 1);
    EXPECT_EQ(g.CellsPerRow(10), 1) << "at least one";
    EXPECT_EQ(g.CellRect(0, 2), (plat::Rect{4, 4, 44, 44}));
    // Index 3 in two columns is row 1, column 1, so both its edges start at 4 + 44 = 48.
    EXPECT_EQ(g.CellRect(3, 2), (plat::Rect{48, 48, 88, 88}));
    // An empty gallery still takes the height of one row. The width stays that of a single column,
    // 4 + 44 = 48, even with two columns, and a started row counts in full: 3 and 4 symbols both
    // need 4 + 2 * 44 = 92.
    EXPECT_EQ(g.ContentSize(0, 2), (plat::Size{48, 48}));
    EXPECT_EQ(g.ContentSize(3, 2), (plat::Size{48, 92}));
    EXPECT_EQ(g.ContentSize(4, 2), (plat::Size{48, 92}));
    EXPECT_EQ(g.BevelDepth(), 2);
    EXPECT_EQ(Make(40, 80, true, true).BevelDepth(), 3);
}

TEST(GalleryGeometry, HitTestGivesEachCellTheGapAroundIt)
{
    const GalleryGeometry g = Make(40, 80, false, false);
    struct Hit
    {
        plat::Point p;
        int count;
        int index;
    };
    // The gap between the first two columns runs from 44 to 48 and is shared at its middle, so x =
    // 45 hits cell 0 and x = 46 hits cell 1. The same holds between rows. A point past the last
    // symbol gives -1, which is why {10, 46} hits index 2 with three symbols and nothing with two.
    const Hit hits[] = {
        {{0, 0}, 3, 0},    {{45, 10}, 3, 0},  {{46, 10}, 3, 1},
        {{89, 10}, 3, 1},  {{90, 10}, 3, -1}, // right of the last column
        {{10, 46}, 3, 2},  {{50, 46}, 3, -1}, // below the last symbol
        {{10, 46}, 2, -1}, {{-1, 5}, 3, -1},
    };
    for (const Hit& h : hits)
        EXPECT_EQ(g.HitTest(h.p, 2, h.count), h.index) << h.p.x << "," << h.p.y;
}

TEST(GalleryGeometry, PicturesFitTheirBoxByTheSideThatOverflowsMore)
{
    // Overflow is compared in pixels, not as a ratio. 120 x 90 exceeds the 72 x 56 box by 48 and
    // 34, so the width decides and the height becomes 90 * 72 / 120 = 54. 82 x 66 exceeds it by 10
    // both ways: fitting the width would leave a height of 57, over the box, while fitting the
    // height gives 82 * 56 / 66, cut down to 69.
    const std::pair<plat::Size, plat::Size> fits[] = {
        {{16, 16}, {16, 16}},  {{72, 56}, {72, 56}}, {{120, 90}, {72, 54}}, {{90, 120}, {42, 56}},
        {{100, 40}, {72, 28}}, {{50, 80}, {35, 56}}, {{82, 66}, {69, 56}}, // equal overflow: by the height
    };
    for (const auto& [picture, fitted] : fits)
        EXPECT_EQ(FitIntoBox(picture, {72, 56}), fitted) << picture.cx << " x " << picture.cy;

    const GalleryGeometry named = Make(40, 80, true, true);
    EXPECT_EQ(named.PictureBox(), (plat::Size{72, 56}));
    // The magnified cell is 80 against 40, so a picture doubles. It is then centred in the box
    // above the name, not in the whole cell: the box spans 4 to 60 vertically, which puts a height
    // of 32 at 16 to 48.
    EXPECT_EQ(named.ShownSize({16, 16}), (plat::Size{32, 32}));
    EXPECT_EQ(named.PictureRect({32, 32}, {0, 0, 80, 80}), (plat::Rect{24, 16, 56, 48}));
    EXPECT_EQ(named.NameRect({0, 0, 80, 80}), (plat::Rect{6, 62, 74, 76}));
    EXPECT_EQ(Make(40, 80, false, true).PictureBox(), (plat::Size{32, 32})) << "names only when magnified";
}

TEST(GalleryGeometry, SettingsOutOfRangeAreHeldToUsableSizes)
{
    EXPECT_EQ(Make(0, 80, false, false).ItemSize(), 10);
    EXPECT_EQ(Make(-4, 80, false, false).CellsPerRow(100), 6);
    // A zero minimum must not end up as a divisor of the magnification; the picture comes out at
    // three times its size.
    EXPECT_EQ(Make(0, 0, true, false).ShownSize({8, 8}), (plat::Size{24, 24}));
    EXPECT_EQ(Make(100, 50, true, false).ItemSize(), 100) << "never smaller than unmagnified";
    EXPECT_EQ(Make(1000, 5000, true, true).ItemSize(), 200);
    // The name takes its height from the picture box, so the smallest magnified cell is where the
    // box could vanish.
    EXPECT_GT(Make(10, 30, true, true).PictureBox().cy, 0);
}

TEST(GalleryPicture, ShrinkingKeepsBlackAndEnlargingRepeats)
{
    plat::MonoBitmap dot(8, 8);
    dot.SetPixel(5, 3, false);
    const plat::MonoBitmap half = StretchBlackOnWhite(dot, 4, 4);
    // Halving maps pixel (5, 3) to (2, 1). The count below proves that no neighbour turned black
    // with it.
    EXPECT_FALSE(half.GetPixel(2, 1)) << "a lone black pixel survives";
    int black = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            black += !half.GetPixel(x, y);
    EXPECT_EQ(black, 1);

    const plat::MonoBitmap twice = StretchBlackOnWhite(dot, 16, 16);
    // Doubling turns the dot into the block from (10, 6) to (11, 7), and the pixel just left of it
    // stays white.
    for (int y = 6; y < 8; ++y)
        for (int x = 10; x < 12; ++x)
            EXPECT_FALSE(twice.GetPixel(x, y));
    EXPECT_TRUE(twice.GetPixel(9, 6));
    EXPECT_EQ(StretchBlackOnWhite(dot, 8, 8), dot);
    // Sizes below one are raised to one, so the result is a valid bitmap.
    EXPECT_EQ(StretchBlackOnWhite(dot, 0, -1).GetSize(), (plat::Size{1, 1}));

    const QImage image = InkImage(dot, qRgb(0, 0, 128));
    EXPECT_EQ(image.pixel(5, 3), qRgb(0, 0, 128));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
}

} // namespace
