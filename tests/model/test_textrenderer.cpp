// Device texts: each byte maps to one cell, a double-byte character fills two
// cells with the glyph of its UTF-16 code, a character without a glyph stays
// white. Every case is compared pixel for pixel with a picture drawn cell by
// cell from the test glyphs.
#include "hostapi/evchardeftable.h"
#include "tests/support/modelfixture.h"
#include "tests/support/scopedcodepage.h"

#include <gtest/gtest.h>

#include <cctype>

#include <vector>

namespace {

struct Cell
{
    int index;          // first cell of the character
    std::uint32_t code; // glyph drawn there
    int cells;          // 1, or 2 for a double-byte character
};

struct RenderCase
{
    const char* name;
    int codePage;
    int charWidth;
    int charHeight;
    std::string text;
    std::vector<Cell> drawn; // cells not listed stay white
};

plat::MonoBitmap Expected(const RenderCase& c)
{
    plat::MonoBitmap expected(static_cast<int>(c.text.size()) * c.charWidth, 2 * c.charHeight);
    for (const Cell& cell : c.drawn) {
        const plat::MonoBitmap glyph = detest::TestGlyph(cell.code, cell.cells, c.charWidth, c.charHeight);
        for (int y = 0; y < glyph.Height(); ++y)
            for (int x = 0; x < glyph.Width(); ++x)
                expected.SetPixel(cell.index * c.charWidth + x, y, glyph.GetPixel(x, y));
    }
    return expected;
}

class RenderText : public ::testing::TestWithParam<RenderCase>
{
};

TEST_P(RenderText, DrawsEachCharacterAtTheCellOfItsFirstByte)
{
    const RenderCase& c = GetParam();
    detest::ScopedCodePage codePage(c.codePage);
    detest::ModelFixture fixture({240, 64, c.charWidth, c.charHeight, 16, 16});
    // No glyph for 'Z' nor for the double-byte 82 A2.
    fixture.m_env.m_pCharDefTable = std::make_unique<CEVCharDefTable>();
    for (std::uint32_t code : {0x41u, 0x42u, 0x61u, 0x82u, 0xA1u})
        fixture.AddGlyph(code);
    fixture.AddGlyph(0x3042, 2); // the UTF-16 code of the double-byte 82 A0 under 932

    const auto bitmap = fixture.Context().RenderText(c.text);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), static_cast<int>(c.text.size()) * c.charWidth);
    EXPECT_EQ(bitmap->Height(), 2 * c.charHeight);
    EXPECT_TRUE(*bitmap == Expected(c)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    CodePages, RenderText,
    ::testing::Values(RenderCase{"1252 two letters", 1252, 8, 8, "AB", {{0, 'A', 1}, {1, 'B', 1}}},
                      RenderCase{"1252 cells of 16 x 8", 1252, 16, 8, "AB", {{0, 'A', 1}, {1, 'B', 1}}},
                      RenderCase{"1252 high bytes are single",
                                 1252,
                                 8,
                                 8,
                                 "\x82\xA0"
                                 "a",
                                 {{0, 0x82, 1}, {2, 'a', 1}}},
                      RenderCase{"1252 no glyph stays white", 1252, 8, 8, "AZB", {{0, 'A', 1}, {2, 'B', 1}}},
                      RenderCase{"932 double-byte is two cells",
                                 932,
                                 8,
                                 8,
                                 "A\x82\xA0"
                                 "B",
                                 {{0, 'A', 1}, {1, 0x3042, 2}, {3, 'B', 1}}},
                      RenderCase{"932 cells of 16 x 8",
                                 932,
                                 16,
                                 8,
                                 "\x82\xA0"
                                 "a",
                                 {{0, 0x3042, 2}, {2, 'a', 1}}},
                      RenderCase{"932 double-byte without glyph",
                                 932,
                                 8,
                                 8,
                                 "a\x82\xA2"
                                 "a",
                                 {{0, 'a', 1}, {3, 'a', 1}}},
                      RenderCase{"932 lead byte at the end", 932, 8, 8, "A\x82", {{0, 'A', 1}, {1, 0x82, 1}}},
                      RenderCase{"932 high byte that leads nothing",
                                 932,
                                 8,
                                 8,
                                 "\xA1"
                                 "A",
                                 {{0, 0xA1, 1}, {1, 'A', 1}}},
                      RenderCase{"932 no glyph stays white", 932, 8, 8, "Z", {}}),
    [](const ::testing::TestParamInfo<RenderCase>& param) {
        std::string name = param.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// Nothing is drawn: the result is what the platform makes of a zero width.
TEST(RenderTextEdges, EmptyTextGivesThePlatformsZeroWidthBitmap)
{
    detest::ModelFixture fixture;
    const auto bitmap = fixture.Context().RenderText("");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), 1);
    EXPECT_TRUE(*bitmap == plat::MonoBitmap(0, 16));
}

TEST(RenderTextEdges, WithoutATableTheTextIsBlankButSized)
{
    detest::ModelFixture fixture;
    fixture.m_env.m_pCharDefTable.reset();
    const auto bitmap = fixture.Context().RenderText("AB");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(*bitmap == plat::MonoBitmap(16, 16));
}

} // namespace
