// User character sets: patterns and their codes, rendering codes into
// pictures, cutting pictures into tiles and mapping tiles to codes. The fast
// byte forms are checked against per-pixel forms.
#include "devicelink/charpattern_glyphs.h"
#include "devicelink/usercharset.h"
#include "devicelink/usercharset_tiles.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Rows = CCharPattern::Rows;

Rows Numbered(int n)
{
    // The number is split over two bytes, so 500 gives 0xF4 and 0x01 and does not equal 244. The
    // fixed 0x81 and 0x18 keep even number 0 from being an empty pattern.
    return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), 0x81, 0, 0, 0, 0, 0x18};
}

plat::MonoBitmap RandomBitmap(int width, int height, unsigned seed)
{
    // A fixed seed gives the same picture on each run; about two pixels in three are set, which
    // here means white.
    std::mt19937 rng(seed);
    plat::MonoBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, rng() % 3 != 0);
    return bitmap;
}

// Tile t of a bitmap, read pixel by pixel: ink is a black pixel.
Rows SlowTile(const plat::MonoBitmap& bitmap, int t)
{
    // A part column at the right edge is not counted. With 30 columns, tile 31 is column 1 of row
    // 1 and starts at pixel 8, 8; the leftmost pixel goes into the highest bit.
    const int columns = bitmap.Width() / 8;
    Rows rows{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (!bitmap.GetPixel(t % columns * 8 + x, t / columns * 8 + y))
                rows[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
    return rows;
}

Rows TileAt(const std::vector<std::uint8_t>& tiles, std::size_t t)
{
    Rows rows;
    // Tile t takes the bytes from 8t to 8t + 7. Nothing is checked here, so callers compare the
    // size of the buffer first.
    std::copy_n(tiles.begin() + static_cast<std::ptrdiff_t>(t * 8), 8, rows.begin());
    return rows;
}

CUserCharSet SetOf(int count, int number = 201)
{
    CUserCharSet set(8, 8, number);
    // Code i holds Numbered(i), which the tests rely on when they name codes. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(set.AddPattern(CCharPattern(Numbered(i))));
    return set;
}

TEST(UserCharSet, GivesTheLowestEqualCodeAndNeverPasses255Patterns)
{
    CUserCharSet set = SetOf(8);
    // Codes run from 0 to 7 here; one past the end and a negative code both give null.
    EXPECT_EQ(set.GetPattern(8), nullptr);
    EXPECT_EQ(set.GetPattern(-1), nullptr);
    ASSERT_NE(set.GetPattern(7), nullptr);
    EXPECT_EQ(set.GetPattern(7)[0], 7);

    CUserCharSet twins(8, 8, 201);
    // AddPattern does not look for equals, so codes 3 and 7 get the same rows. The search must
    // then answer 3 and add nothing, while the unknown pattern 100 takes the next code, 8.
    for (int i = 0; i < 8; ++i)
        twins.AddPattern(CCharPattern(Numbered(i == 7 ? 3 : i)));
    EXPECT_EQ(twins.FindOrAddPattern(Numbered(3)), 3);
    EXPECT_EQ(twins.GetPatternCount(), 8);
    EXPECT_EQ(twins.FindOrAddPattern(Numbered(100)), 8);

    // Codes 0 to 253 are taken, so the next new pattern gets 254 and fills the set. After that a
    // new pattern is refused with -1, but one already held is still found.
    CUserCharSet full = SetOf(254);
    EXPECT_EQ(full.FindOrAddPattern(Numbered(500)), 254);
    EXPECT_TRUE(full.IsFull());
    EXPECT_EQ(full.FindOrAddPattern(Numbered(501)), -1);
    EXPECT_EQ(full.FindOrAddPattern(Numbered(500)), 254);
    EXPECT_FALSE(full.AddPattern(CCharPattern()));
    EXPECT_EQ(full.GetPatternCount(), CUserCharSet::kMaxPatterns);
    // Truncating makes room again by cutting the list back to its first ten patterns.
    full.TruncatePatterns(10);
    EXPECT_EQ(full.GetPatternCount(), 10);
}

TEST(UserCharSet, RendersEachCodeIntoItsCellAndLeavesUnknownCodesWhite)
{
    const CUserCharSet set = SetOf(5);
    std::mt19937 rng(5);
    // Rows narrower than a block of eight cells, one block, and blocks that overlap.
    for (const int columns : {3, 8, 11, 30}) {
        // Two whole rows and a part of a third, which is lost.
        std::vector<std::uint8_t> codes(static_cast<std::size_t>(2 * columns + 1));
        // Codes go up to 9 while the set ends at 4, so known and unknown codes are mixed in the
        // rows.
        for (auto& code : codes)
            code = static_cast<std::uint8_t>(rng() % 10);
        const std::unique_ptr<plat::MonoBitmap> picture = set.RenderCodes(codes, columns);
        ASSERT_NE(picture, nullptr);
        // Two rows of cells are 16 pixels high; the one code of the third row adds no height.
        ASSERT_EQ(picture->GetSize(), (plat::Size{columns * 8, 16}));
        for (int i = 0; i < 2 * columns; ++i) {
            const std::uint8_t* pattern = set.GetPattern(codes[static_cast<std::size_t>(i)]);
            // A code without a pattern is expected as eight zero rows, which SlowTile reports for
            // an all white cell.
            const Rows expected = pattern ? Rows{pattern[0], pattern[1], pattern[2], pattern[3],
                                                 pattern[4], pattern[5], pattern[6], pattern[7]}
                                          : Rows{};
            EXPECT_EQ(SlowTile(*picture, i), expected) << columns << " columns, cell " << i;
        }
    }
    const std::vector<std::uint8_t> codes{4, 0, 9};
    // With no codes or no positive column count the result is null, not an empty picture, so a
    // caller has to test for it.
    EXPECT_EQ(set.RenderCodes({}, 3), nullptr);
    EXPECT_EQ(set.RenderCodes(codes, 0), nullptr);
    EXPECT_EQ(set.RenderCodes(codes, -2), nullptr);
}

TEST(Tiling, CutsWholeCellsRowByRowAtEveryWidth)
{
    // Columns one at a time, in blocks of 8 and of 16, and a last block that
    // overlaps the one before it.
    for (const int width : {1, 7, 8, 9, 15, 16, 17, 33, 64, 100, 128, 136, 240}) {
        for (const int height : {1, 8, 12, 17, 64}) {
            // The seed comes from both sizes, so each size has a picture of its own and a failure
            // can be repeated.
            const plat::MonoBitmap bitmap =
                RandomBitmap(width, height, static_cast<unsigned>(width * 100 + height));
            const std::vector<std::uint8_t> tiles = SplitBitmapIntoTiles(bitmap);
            const int count = width / 8 * height / 8;
            ASSERT_EQ(tiles.size(), static_cast<std::size_t>(count) * 8) << width << " x " << height;
            for (int t = 0; t < count; ++t)
                ASSERT_EQ(TileAt(tiles, static_cast<std::size_t>(t)), SlowTile(bitmap, t))
                    << width << " x " << height << " tile " << t;
        }
    }
}

TEST(Tiling, MapsTilesToTheLowestEqualPatternOrANewOne)
{
    // Tiles: empty, A, B, A, empty.
    std::vector<std::uint8_t> tiles(5 * 8, 0);
    // A has the rows 0x01, 0x12 up to 0x78 and B has 0xF0 in all eight; tile 3 repeats A to show
    // that its code is used again.
    for (int i = 0; i < 8; ++i) {
        tiles[8u + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0x11 * i + 1);
        tiles[16u + static_cast<std::size_t>(i)] = 0xF0;
        tiles[24u + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0x11 * i + 1);
    }
    // 99 is none of the expected codes, so a code that the mapping fails to write shows up, a zero
    // included.
    std::vector<std::uint8_t> codes(5, 99);

    CUserCharSet backgrounds(8, 8, 200);
    // The empty pattern is put in first so that code 0 is taken and the first tile with ink gets
    // code 1.
    backgrounds.AddPattern(CCharPattern());
    ASSERT_TRUE(MapTiles(backgrounds, tiles, codes, {.firstTile = 0, .emptyIsCodeZero = true}));
    EXPECT_EQ(codes, (std::vector<std::uint8_t>{0, 1, 2, 1, 0}));
    EXPECT_EQ(backgrounds.GetPatternCount(), 3);

    // The title band's tiles keep code 0 even with ink, and add nothing.
    CUserCharSet titled(8, 8, 200);
    titled.AddPattern(CCharPattern());
    ASSERT_TRUE(MapTiles(titled, tiles, codes, {.firstTile = 2, .emptyIsCodeZero = true}));
    // Tile 1 is A but lies before firstTile, so B is the first one looked up and gets 1, and A
    // gets 2 when it comes again as tile 3.
    EXPECT_EQ(codes, (std::vector<std::uint8_t>{0, 0, 1, 2, 0}));
    EXPECT_EQ(titled.GetPatternCount(), 3);

    // In a symbol set an empty tile is a pattern like any other.
    CUserCharSet states(8, 8, 201);
    ASSERT_TRUE(MapTiles(states, tiles, codes, {}));
    EXPECT_EQ(codes, (std::vector<std::uint8_t>{0, 1, 2, 1, 0}));
    // The codes equal those of the first case, but this set began without patterns: code 0 exists
    // because the first tile, an empty one, was added like the others.
    EXPECT_TRUE(states.GetPatternList()[0].IsEmpty());

    // 32 bytes are four tiles against five codes; the mapping refuses buffers that do not match.
    EXPECT_FALSE(MapTiles(states, std::span(tiles).first(32), codes, {}));
}

TEST(Tiling, RefusesATileThatWouldBeThe256thPattern)
{
    std::vector<std::uint8_t> tiles(2 * 8, 0);
    tiles[0] = 0x55; // two new tiles
    tiles[8] = 0xAA;
    std::vector<std::uint8_t> codes(2);
    CUserCharSet set = SetOf(254);
    // The first tile takes the last free code, 254, and the second finds the set full. What was
    // done before the failure stays: the code is written and the pattern remains in the set.
    EXPECT_FALSE(MapTiles(set, tiles, codes, {}));
    EXPECT_EQ(codes[0], 254);
    EXPECT_EQ(set.GetPatternCount(), CUserCharSet::kMaxPatterns);
}

TEST(Tiling, CodesRenderBackIntoTheTiledPicture)
{
    const plat::MonoBitmap picture = RandomBitmap(240, 64, 7);
    // Few distinct tiles, so they share codes.
    plat::MonoBitmap tiled(240, 64);
    // Each of the 240 cells gets one of the first five tiles in the picture's top row, chosen by c
    // % 5.
    for (int c = 0; c < 30 * 8; ++c)
        tiled.BitBlt(c % 30 * 8, c / 30 * 8, 8, 8, &picture, c % 5 * 8, 0, plat::RasterOp::SrcCopy);
    const std::vector<std::uint8_t> tiles = SplitBitmapIntoTiles(tiled);
    std::vector<std::uint8_t> codes(tiles.size() / 8);
    CUserCharSet set(8, 8, 200);
    set.AddPattern(CCharPattern());
    ASSERT_TRUE(MapTiles(set, tiles, codes, {.firstTile = 0, .emptyIsCodeZero = true}));
    // Five different tiles and the empty pattern added beforehand.
    EXPECT_EQ(set.GetPatternCount(), 6);
    const std::unique_ptr<plat::MonoBitmap> back = set.RenderCodes(codes, 30);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*back, tiled);
}

TEST(FontGlyphs, FillTheAsciiSlotsAndTheNationalCodesUpToTheZeroPair)
{
    std::uint8_t patterns[256][8] = {};
    // Each glyph carries its own code in its first row, so reading that row back tells which
    // pattern a slot was filled from.
    for (int code = 0; code < 256; ++code)
        patterns[code][0] = static_cast<std::uint8_t>(code);
    // The second byte of a pair picks the slot, less 32. 0xC0 would be slot 160, beyond the 128
    // there are, and the pair after the zeros must not be read.
    std::uint8_t national[256][2] = {{0xC4, 0x80}, {0xD6, 0x9F}, {0xE4, 0xC0}, {0, 0}, {0xF6, 0x81}};
    const std::vector<std::unique_ptr<plat::MonoBitmap>> glyphs = MakeFontGlyphs(patterns, national);
    ASSERT_EQ(glyphs.size(), 128u);
    // Gives the code stored in a slot's first row, or -1 for a slot that has no glyph.
    auto code = [&](int slot) {
        return glyphs[static_cast<std::size_t>(slot)]
                   ? SlowTile(*glyphs[static_cast<std::size_t>(slot)], 0)[0]
                   : -1;
    };
    EXPECT_EQ(code(0), 32);
    EXPECT_EQ(code('A' - 32), 'A');
    // Slot 95 is the last ASCII one, code 127; the slots from 96 on are left to the national
    // codes.
    EXPECT_EQ(code(95), 127);
    EXPECT_EQ(code(0x80 - 32), 0x80);
    EXPECT_EQ(code(0x9F - 32), 0x9F);
    EXPECT_EQ(code(0x81 - 32), -1); // after the zero pair
    EXPECT_EQ(code(0x82 - 32), -1);
}

} // namespace
