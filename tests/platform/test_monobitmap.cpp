/*
 * Tests a one-bit bitmap whose set bits are white and whose rows are padded to 16 bits. Small
 * pictures are compared with bytes worked out by hand, while the raster operations are compared
 * with SlowBitBlt, a plain per-pixel version, over many random sizes and positions. Comparing
 * whole bitmaps works because unused bits at the end of a row are kept clear. The remaining tests
 * cover overlapping copies, missing sources, extreme coordinates and conversion to and from
 * QImage.
 */
#include "platform/monobitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using plat::MonoBitmap;
using plat::RasterOp;

namespace {

// Widths that put the right edge on each side of byte and 16-bit word
// boundaries, and rows long enough for whole words between their edges.
const int kWidths[] = {1, 4, 7, 8, 9, 15, 16, 17, 33, 64, 100};

// Draws one random number per pixel, row by row, so the same seed and the same calls give the same
// pictures.
MonoBitmap RandomBitmap(int width, int height, std::mt19937& rng)
{
    MonoBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, (rng() & 1) != 0);
    return bitmap;
}

// True is white. SrcInvert is an exclusive or: white on white gives black, and a black source
// leaves the destination as it is.
bool SlowCombine(RasterOp op, bool dst, bool src)
{
    switch (op) {
    case RasterOp::Whiteness:
        return true;
    case RasterOp::Blackness:
        return false;
    case RasterOp::SrcCopy:
        return src;
    case RasterOp::NotSrcCopy:
        return !src;
    case RasterOp::SrcInvert:
        return dst != src;
    }
    return dst;
}

// The obvious per-pixel form of BitBlt: a pixel changes when it lies inside the
// destination and, for operations with a source, its source pixel lies inside the source.
void SlowBitBlt(MonoBitmap& dst, int x, int y, int w, int h, const MonoBitmap& src, int sx, int sy,
                RasterOp op)
{
    // Whiteness and Blackness do not depend on the source, so its bounds must not limit them.
    const bool usesSource = op != RasterOp::Whiteness && op != RasterOp::Blackness;
    // src may be dst itself; the copy keeps the source as it was.
    const MonoBitmap before = src; // NOLINT(performance-unnecessary-copy-initialization)
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int dx = x + i, dy = y + j, px = sx + i, py = sy + j;
            if (dx < 0 || dy < 0 || dx >= dst.Width() || dy >= dst.Height())
                continue;
            if (usesSource && (px < 0 || py < 0 || px >= before.Width() || py >= before.Height()))
                continue;
            // For operations without a source, px and py may lie outside; GetPixel then reads
            // white and SlowCombine ignores it.
            dst.SetPixel(dx, dy, SlowCombine(op, dst.GetPixel(dx, dy), before.GetPixel(px, py)));
        }
}

} // namespace

TEST(MonoBitmap, NewBitmapIsWhiteWithClearPaddingInSixteenBitRows)
{
    for (int width : kWidths) {
        SCOPED_TRACE(width);
        const MonoBitmap bitmap(width, 3);
        // Rounds up to whole 16-bit words: width 16 gives 2 bytes, width 17 gives (17 + 15) / 16 *
        // 2 = 4.
        const int rowBytes = (width + 15) / 16 * 2;
        ASSERT_EQ(bitmap.BytesPerRow(), rowBytes);
        ASSERT_EQ(bitmap.Bits().size(), static_cast<std::size_t>(rowBytes * 3));
        for (int y = 0; y < 3; ++y)
            for (int bit = 0; bit < rowBytes * 8; ++bit) {
                // The leftmost pixel is the highest bit of its byte. Bits from the width onwards
                // are padding and must be 0, though a new bitmap is white.
                const bool set =
                    (bitmap.Bits()[static_cast<std::size_t>(y) * rowBytes + bit / 8] >> (7 - bit % 8)) & 1;
                EXPECT_EQ(set, bit < width) << "row " << y << " bit " << bit;
            }
    }
}

TEST(MonoBitmap, KnownPictureHasKnownBytes)
{
    MonoBitmap bitmap(17, 2);
    bitmap.SetPixel(0, 0, false);
    bitmap.SetPixel(9, 0, false);
    bitmap.SetPixel(16, 1, false);
    // Pixel 0 clears the top bit of the first byte: 0x7F. Pixel 9 is the second bit of the second
    // byte: 0xBF. Pixel 16 is alone in the third byte: 0x80 while white, 0x00 once cleared in row
    // 1.
    const std::vector<std::uint8_t> expected = {0x7F, 0xBF, 0x80, 0x00, //
                                                0xFF, 0xFF, 0x00, 0x00};
    EXPECT_EQ(bitmap.Bits(), expected);
    EXPECT_FALSE(bitmap.GetPixel(9, 0));
    EXPECT_TRUE(bitmap.GetPixel(8, 0));
    EXPECT_TRUE(bitmap.GetPixel(-1, 0)); // outside reads white
    EXPECT_TRUE(bitmap.GetPixel(17, 1));
}

TEST(MonoBitmap, ZeroOrNegativeSizeGivesOneByOne)
{
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {0, 0}, {-3, -3}}) {
        const MonoBitmap bitmap(w, h);
        EXPECT_EQ(bitmap.Width(), 1);
        EXPECT_EQ(bitmap.Height(), 1);
    }
    // One white pixel, then 15 bits of padding.
    EXPECT_EQ(MonoBitmap(0, 0).Bits(), (std::vector<std::uint8_t>{0x80, 0x00}));
}

TEST(MonoBitmap, SetBitsTakesExactSizeAndClearsPadding)
{
    // Nine pixels need 2 bytes a row, 4 in all. Three bytes are refused and change nothing; of
    // four 0xFF bytes, the second of each row keeps only its top bit, 0x80.
    MonoBitmap bitmap(9, 2);
    const auto before = bitmap.Bits();
    EXPECT_FALSE(bitmap.SetBits(std::vector<std::uint8_t>(3, 0)));
    EXPECT_EQ(bitmap.Bits(), before);
    ASSERT_TRUE(bitmap.SetBits(std::vector<std::uint8_t>(4, 0xFF)));
    EXPECT_EQ(bitmap.Bits(), (std::vector<std::uint8_t>{0xFF, 0x80, 0xFF, 0x80}));
}

TEST(MonoBitmap, RasterOperationsMatchPerPixelForm)
{
    // A fixed seed repeats the same 11 * 11 * 5 * 6 = 3630 blits on each run, so a failure can be
    // reproduced.
    std::mt19937 rng(7);
    const RasterOp ops[] = {RasterOp::Whiteness, RasterOp::Blackness, RasterOp::SrcCopy, RasterOp::NotSrcCopy,
                            RasterOp::SrcInvert};
    for (int dstWidth : kWidths)
        for (int srcWidth : kWidths)
            for (RasterOp op : ops)
                for (int round = 0; round < 6; ++round) {
                    const MonoBitmap src = RandomBitmap(srcWidth, 5, rng);
                    MonoBitmap fast = RandomBitmap(dstWidth, 4, rng);
                    MonoBitmap slow = fast;
                    // Picks from lo to hi, both included.
                    const auto pick = [&](int lo, int hi) {
                        return lo + static_cast<int>(rng() % (hi - lo + 1));
                    };
                    // The ranges reach beyond the edges on both sides: -3 starts left of the
                    // bitmap, and x = dstWidth lies just past its last column. Some blits are
                    // therefore clipped by the destination, the source or both, and some draw
                    // nothing.
                    const int x = pick(-3, dstWidth), y = pick(-2, 4), sx = pick(-3, srcWidth),
                              sy = pick(-2, 5);
                    // Zero sizes are included, and the upper bounds exceed the bitmaps, so a blit
                    // can cover a whole row or run past its end.
                    const int w = pick(0, std::max(40, dstWidth + 8)), h = pick(0, 7);
                    fast.BitBlt(x, y, w, h, &src, sx, sy, op);
                    SlowBitBlt(slow, x, y, w, h, src, sx, sy, op);
                    ASSERT_EQ(fast, slow) << "dst " << dstWidth << " src " << srcWidth << " op "
                                          << static_cast<int>(op) << " at " << x << "," << y << " from " << sx
                                          << "," << sy << " size " << w << "x" << h;
                }
}

TEST(MonoBitmap, BlitOntoItselfReadsThePictureAsItWas)
{
    std::mt19937 rng(3);
    for (int width : kWidths) {
        MonoBitmap fast = RandomBitmap(width, 6, rng);
        MonoBitmap slow = fast;
        // Moves the picture one pixel right and down within itself. Copying in place from the top
        // left would read pixels that had just been overwritten.
        fast.BitBlt(1, 1, width, 6, &fast, 0, 0, RasterOp::SrcCopy);
        SlowBitBlt(slow, 1, 1, width, 6, MonoBitmap(slow), 0, 0, RasterOp::SrcCopy);
        EXPECT_EQ(fast, slow) << width;
    }
}

TEST(MonoBitmap, OperationsWithoutTheirSourceChangeNothing)
{
    MonoBitmap bitmap(16, 4);
    bitmap.Fill({0, 0, 8, 4}, RasterOp::Blackness);
    const MonoBitmap before = bitmap;
    // SrcCopy with a null source, and below it a Fill with SrcInvert, which has no source to
    // invert with: both must leave the half-black picture alone.
    bitmap.BitBlt(0, 0, 16, 4, nullptr, 0, 0, RasterOp::SrcCopy);
    bitmap.Fill({0, 0, 16, 4}, RasterOp::SrcInvert);
    EXPECT_EQ(bitmap, before);
    // The rectangle extends past the bitmap on all sides and is clipped to it; the result equals a
    // new, white bitmap.
    bitmap.Fill({-5, -5, 100, 100}, RasterOp::Whiteness);
    EXPECT_EQ(bitmap, MonoBitmap(16, 4));
}

TEST(MonoBitmap, ExtremeCoordinatesAreClipped)
{
    MonoBitmap bitmap(9, 3);
    const MonoBitmap src(9, 3);
    // Black destination, white source: a single pixel copied by mistake would show.
    bitmap.Fill({0, 0, 9, 3}, RasterOp::Blackness);
    const MonoBitmap black = bitmap;
    // Here x + w does not fit in an int, so the clipping must not simply add them. In the next
    // call INT_MIN + INT_MAX is -1, which ends left of the bitmap. The last call has a valid
    // destination, but its source lies far outside.
    bitmap.BitBlt(INT_MAX - 1, 0, INT_MAX, 3, &src, 0, 0, RasterOp::SrcCopy);
    bitmap.BitBlt(INT_MIN, INT_MIN, INT_MAX, INT_MAX, &src, 0, 0, RasterOp::SrcCopy);
    bitmap.BitBlt(0, 0, 9, 3, &src, INT_MIN, INT_MAX, RasterOp::SrcCopy);
    EXPECT_EQ(bitmap, black);
}

TEST(MonoBitmap, ConvertsToAndFromImage)
{
    // At width 33 the last pixel sits alone in the third word of its row, so the conversion must
    // handle a partly used word.
    MonoBitmap bitmap(33, 2);
    bitmap.SetPixel(0, 0, false);
    bitmap.SetPixel(32, 1, false);
    const QImage image = bitmap.ToImage();
    ASSERT_EQ(image.size(), QSize(33, 2));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(32, 1), qRgb(0, 0, 0));
    EXPECT_EQ(MonoBitmap::FromImage(image), bitmap);

    // Grey is reduced to black or white by brightness: 100 becomes black and 200 white.
    QImage grey(2, 1, QImage::Format_RGB32);
    grey.setPixel(0, 0, qRgb(100, 100, 100));
    grey.setPixel(1, 0, qRgb(200, 200, 200));
    const MonoBitmap fromGrey = MonoBitmap::FromImage(grey);
    EXPECT_FALSE(fromGrey.GetPixel(0, 0));
    EXPECT_TRUE(fromGrey.GetPixel(1, 0));
}
