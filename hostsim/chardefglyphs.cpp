/*
 * Turns parsed glyph definitions into monochrome bitmaps of the text cell's size and stores them
 * in a glyph table by code. Narrow glyphs go in first, then wide ones at twice the cell width.
 * CharCell makes the cell from a character size and falls back to a default outside 1 to 64.
 */
#include "hostsim/chardefglyphs.h"

#include "hostapi/evchardeftable.h"
#include "hostapi/evprogressinfo.h"

#include <algorithm>

namespace hostsim {

namespace {

constexpr int kMaxCellSide = 64;
constexpr int kGlyphsPerUpdate = 16;

plat::MonoBitmap MakeGlyph(const std::vector<std::uint8_t>& bits, int glyphWidth, int width, int height)
{
    plat::MonoBitmap bitmap(width, height);
    const int bytesPerRow = glyphWidth / 8;
    // Copies only what glyph and bitmap share: in a bitmap 12 rows high the glyph's last 4 rows
    // are dropped.
    const int rows = std::min(height, kGlyphHeight);
    const int columns = std::min(width, glyphWidth);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            const std::uint8_t byte = bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(bytesPerRow) + static_cast<std::size_t>(x / 8)];
            // Column 0 tests 0x80 and column 7 tests 0x01; column 8 of a wide glyph starts again
            // at 0x80 in the row's second byte.
            if (byte & (0x80 >> (x % 8)))
                bitmap.SetPixel(x, y, false);
        }
    return bitmap;
}

} // namespace

plat::Size CharCell(int charWidth, int charHeight)
{
    if (charWidth < 1 || charHeight < 1 || charWidth > kMaxCellSide || charHeight > kMaxCellSide)
        return {8, 8};
    return {charWidth, charHeight};
}

void FillCharDefTable(const CharDefs& defs, plat::Size cell, CEVCharDefTable& table,
                      CEVProgressInfo& progress)
{
    struct Pass
    {
        const std::map<std::uint32_t, std::vector<std::uint8_t>>* glyphs;
        int glyphWidth;
        int cellWidth;
    };
    const Pass passes[] = {{&defs.narrow, kGlyphWidth, cell.cx}, {&defs.wide, kWideGlyphWidth, 2 * cell.cx}};
    for (const Pass& pass : passes) {
        progress.UpdateNow(false);
        int done = 0;
        for (const auto& [code, bits] : *pass.glyphs) {
            table.SetGlyph(code, MakeGlyph(bits, pass.glyphWidth, pass.cellWidth, 2 * cell.cy));
            if (++done % kGlyphsPerUpdate == 0)
                progress.UpdateIfDue(true);
        }
    }
}

} // namespace hostsim
