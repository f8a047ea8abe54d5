/*
 * Draws on small bitmaps and compares what is left with a picture worked out another way, so a
 * stray pixel fails a test as surely as a missing one. BlackPixels turns a bitmap into a set of
 * coordinates, which is held against sets written out by hand or made by Block; where a drawing
 * should leave nothing behind, the bitmap is compared with a newly made one, which is all white.
 * Ellipses are checked by their symmetry instead. Flood fills also run beside a plain reference
 * fill on pseudo-random pictures.
 */
#include "platform/monobitmap.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

using plat::DrawMode;
using plat::MonoBitmap;
using plat::Point;
using plat::Rect;

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// GetPixel gives true for white, so the pixels that read false are gathered. Being a set, the
// result compares equal whatever order the pixels were found in.
PixelSet BlackPixels(const MonoBitmap& bitmap)
{
    PixelSet result;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (!bitmap.GetPixel(x, y))
                result.insert({x, y});
    return result;
}

// Right and bottom are exclusive, as in the rectangles under test: Block(1, 2, 7, 5) holds columns
// 1 to 6 and rows 2 to 4, 18 pixels.
PixelSet Block(int left, int top, int right, int bottom)
{
    PixelSet result;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            result.insert({x, y});
    return result;
}

} // namespace

TEST(MonoBitmapDraw, LineLeavesOutItsEndPixel)
{
    struct Case
    {
        Point from, to;
        PixelSet expected;
    };
    // The pixel left out depends on the direction: {1, 1} to {5, 1} drops column 5, the way back
    // drops column 1. A line whose ends are the same therefore draws nothing.
    const Case cases[] = {
        {{1, 1}, {5, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {{5, 1}, {1, 1}, {{5, 1}, {4, 1}, {3, 1}, {2, 1}}},
        {{2, 0}, {2, 3}, {{2, 0}, {2, 1}, {2, 2}}},
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {{3, 3}, {3, 3}, {}},
        {{0, 0}, {1, 0}, {{0, 0}}},
    };
    for (const Case& c : cases) {
        MonoBitmap bitmap(8, 6);
        bitmap.Line(c.from, c.to, 1, DrawMode::Black);
        EXPECT_EQ(BlackPixels(bitmap), c.expected)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    }
}

TEST(MonoBitmapDraw, WidePenIsSquareAndInvertsEachPixelOnce)
{
    MonoBitmap bitmap(12, 8);
    // The 3 by 3 squares of neighbouring centres overlap: column 2 lies under centres 2 and 3.
    // Inverting square by square would flip it twice and leave it white, so the pen's whole area
    // has to be flipped as one.
    bitmap.Line({2, 3}, {6, 3}, 3, DrawMode::Not);
    EXPECT_EQ(BlackPixels(bitmap), Block(1, 2, 7, 5)); // centres 2..5, one pixel either side
    bitmap.Line({2, 3}, {6, 3}, 3, DrawMode::Not);
    EXPECT_EQ(bitmap, MonoBitmap(12, 8));
}

TEST(MonoBitmapDraw, LineFromFarOutsideIsClippedQuickly)
{
    MonoBitmap bitmap(17, 4);
    // The ends are 4,000,000,000 columns apart, more than a 32-bit int holds, and stepping there
    // pixel by pixel would take as many steps. Only columns 0 to 16 of row 2 may turn black.
    bitmap.Line({-2000000000, 2}, {2000000000, 2}, 1, DrawMode::Black);
    EXPECT_EQ(BlackPixels(bitmap), Block(0, 2, 17, 3));
}

TEST(MonoBitmapDraw, RectanglesLieOnTheirEdgesWithRightAndBottomExclusive)
{
    MonoBitmap frame(10, 10);
    frame.FrameRect({1, 1, 5, 4}, DrawMode::Black);
    PixelSet outline = Block(1, 1, 5, 4);
    for (const auto& p : Block(2, 2, 4, 3))
        outline.erase(p);
    EXPECT_EQ(BlackPixels(frame), outline);

    MonoBitmap thick(10, 10);
    thick.Rectangle({6, 6, 1, 1}, 2, DrawMode::Black, false); // corners in either order
    // The wide pen grows inwards from the edges: of the 5 by 5 square just the pixel (3, 3) stays
    // white, which leaves 24 black ones.
    PixelSet ring = Block(1, 1, 6, 6);
    for (const auto& p : Block(3, 3, 4, 4))
        ring.erase(p);
    EXPECT_EQ(BlackPixels(thick), ring);

    MonoBitmap filled(10, 10);
    filled.Rectangle({1, 1, 6, 6}, 2, DrawMode::Black, true);
    EXPECT_EQ(BlackPixels(filled), Block(1, 1, 6, 6));
    // A white fill with a thinner pen still clears the whole square, so the pen width must not
    // change the area a filled rectangle covers.
    filled.Rectangle({1, 1, 6, 6}, 1, DrawMode::White, true);
    EXPECT_EQ(filled, MonoBitmap(10, 10));
}

TEST(MonoBitmapDraw, FocusRectIsDottedAndTwiceRemovesIt)
{
    MonoBitmap bitmap(9, 9);
    bitmap.FocusRect({0, 0, 9, 9});
    const PixelSet dots = BlackPixels(bitmap);
    EXPECT_TRUE(dots.count({0, 0}));
    EXPECT_FALSE(dots.count({1, 0}));
    EXPECT_TRUE(dots.count({2, 0}));
    EXPECT_FALSE(dots.count({4, 4})); // inside untouched
    // The border of a 9 by 9 square has 4 * 8 = 32 pixels, and every second one is a dot. As 32 is
    // even, the pattern closes without a break at the corners.
    EXPECT_EQ(dots.size(), 16u);
    bitmap.FocusRect({0, 0, 9, 9});
    EXPECT_EQ(bitmap, MonoBitmap(9, 9));
}

TEST(MonoBitmapDraw, EllipseIsSymmetricInsideItsRectangle)
{
    for (const Rect rc : {Rect{0, 0, 1, 1}, Rect{0, 0, 7, 4}, Rect{1, 2, 16, 11}, Rect{0, 0, 33, 17}}) {
        for (bool filled : {false, true}) {
            MonoBitmap bitmap(40, 20);
            bitmap.Ellipse(rc, 2, DrawMode::Black, filled);
            const PixelSet black = BlackPixels(bitmap);
            ASSERT_FALSE(black.empty());
            for (const auto& [x, y] : black) {
                EXPECT_TRUE(rc.PtInRect({x, y}));
                // Mirroring keeps to the exclusive edges: for left 1 and right 16, column 1 maps
                // to 1 + 16 - 1 - 1 = 15, the last column inside.
                EXPECT_TRUE(black.count({rc.left + rc.right - 1 - x, y}));
                EXPECT_TRUE(black.count({x, rc.top + rc.bottom - 1 - y}));
            }
            // The widest row and column reach the rectangle's edges.
            EXPECT_TRUE(black.count({rc.left, (rc.top + rc.bottom - 1) / 2}));
            EXPECT_TRUE(black.count({(rc.left + rc.right - 1) / 2, rc.top}));
        }
    }
    MonoBitmap outline(40, 20);
    outline.Ellipse({2, 2, 30, 18}, 1, DrawMode::Black, false);
    EXPECT_TRUE(outline.GetPixel(16, 10)); // the centre stays white
    // Inverting the same outline gives a white bitmap only if both modes touch the same pixels and
    // none of them is flipped twice.
    outline.Ellipse({2, 2, 30, 18}, 1, DrawMode::Not, false);
    EXPECT_EQ(outline, MonoBitmap(40, 20));
}

TEST(MonoBitmapDraw, FloodFillStaysInsideItsFourConnectedArea)
{
    MonoBitmap bitmap(12, 12);
    bitmap.FrameRect({2, 2, 8, 8}, DrawMode::Black);
    bitmap.FloodFill({4, 4}, false);
    EXPECT_EQ(BlackPixels(bitmap), Block(2, 2, 8, 8));

    // A diagonal of black pixels blocks a 4-connected fill.
    MonoBitmap diagonal(6, 6);
    for (int i = 0; i < 6; ++i)
        diagonal.SetPixel(i, i, false);
    // The seed lies above the diagonal, so the pixels with x < y must stay white. (1, 0) and (0,
    // 1) touch only at a corner, which a 4-connected fill may not cross.
    diagonal.FloodFill({5, 0}, false);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(diagonal.GetPixel(x, y), x < y) << x << "," << y;

    MonoBitmap same(4, 4);
    // Two fills that must change nothing: one with the colour the area already has, one from a
    // seed outside the bitmap.
    same.FloodFill({1, 1}, true);
    same.FloodFill({-1, 9}, false);
    EXPECT_EQ(same, MonoBitmap(4, 4));
}

TEST(MonoBitmapDraw, FloodFillOfALargeMazeNeedsNoRecursion)
{
    MonoBitmap bitmap(2000, 2000);
    // Walls stand in the odd columns, with their gap in row 1999 for x = 1, 5, 9 and in row 0 for
    // x = 3, 7, 11. The fill has to wind through about two million pixels in one path, far too
    // deep for a call per pixel.
    for (int x = 1; x < 2000; x += 2) // a serpentine corridor
        bitmap.Line({x, x % 4 == 1 ? 0 : 1}, {x, x % 4 == 1 ? 1999 : 2000}, 1, DrawMode::Black);
    bitmap.FloodFill({0, 0}, false);
    MonoBitmap black(2000, 2000);
    black.Fill({0, 0, 2000, 2000}, plat::RasterOp::Blackness);
    EXPECT_EQ(bitmap, black);
}

namespace {

// One pixel at a time, as plainly as it can be said.
void ReferenceFill(MonoBitmap& bitmap, Point p, bool white)
{
    const bool from = bitmap.GetPixel(p.x, p.y);
    // Without this return a painted pixel would still match the old colour, and the loop would
    // never end. The seed itself must lie inside the bitmap, as it is read before any range check.
    if (from == white)
        return;
    std::vector<Point> todo{p};
    while (!todo.empty()) {
        const Point q = todo.back();
        todo.pop_back();
        // Neighbours are pushed unchecked and sorted out here. One pushed twice does no harm,
        // since after the first visit it no longer has the old colour.
        if (q.x < 0 || q.y < 0 || q.x >= bitmap.Width() || q.y >= bitmap.Height() ||
            bitmap.GetPixel(q.x, q.y) != from)
            continue;
        bitmap.SetPixel(q.x, q.y, white);
        todo.insert(todo.end(), {{q.x - 1, q.y}, {q.x + 1, q.y}, {q.x, q.y - 1}, {q.x, q.y + 1}});
    }
}

} // namespace

TEST(MonoBitmapDraw, FloodFillMatchesAPixelByPixelFillOnRandomPictures)
{
    // Widths around the byte and word edges, sparse and dense pictures, both colours.
    std::mt19937 random(7);
    for (const int width : {1, 7, 8, 9, 15, 16, 17, 63, 64, 65, 130}) {
        for (const int density : {5, 35, 60}) {
            MonoBitmap bitmap(width, 23);
            // Density is the share of black in percent: with 35, the draws 0 to 34 give black and
            // 35 to 99 white.
            for (int y = 0; y < bitmap.Height(); ++y)
                for (int x = 0; x < width; ++x)
                    bitmap.SetPixel(x, y, static_cast<int>(random() % 100) >= density);
            for (const bool white : {false, true}) {
                // The seed may fall on a pixel that already has the fill colour; both fills must
                // then leave the picture alone.
                const Point seed{static_cast<int>(random() % static_cast<unsigned>(width)),
                                 static_cast<int>(random() % 23U)};
                MonoBitmap expected = bitmap;
                ReferenceFill(expected, seed, white);
                MonoBitmap filled = bitmap;
                filled.FloodFill(seed, white);
                EXPECT_EQ(filled, expected) << width << " " << density << " " << white;
            }
        }
    }
}
