// The character definitions on any text, then the glyph table built of what
// the parser accepts, for any cell the first two bytes give: every glyph is
// in the table, cell-sized, with the definition's ink where the two overlap
// and white elsewhere.
#include "hostapi/evchardeftable.h"
#include "hostapi/evprogressinfo.h"
#include "hostsim/chardefglyphs.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

void CheckGlyphs(const CEVCharDefTable& table,
                 const std::map<std::uint32_t, std::vector<std::uint8_t>>& glyphs, int glyphWidth,
                 plat::Size size)
{
    for (const auto& [code, bits] : glyphs) {
        plat::MonoBitmap glyph(1, 1);
        if (!table.GetBitmap(glyph, code) || glyph.GetSize() != size)
            __builtin_trap();
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) {
                const bool ink =
                    x < glyphWidth && y < hostsim::kGlyphHeight &&
                    (bits[static_cast<std::size_t>(y * (glyphWidth / 8) + x / 8)] & (0x80 >> (x % 8)));
                if (glyph.GetPixel(x, y) == ink)
                    __builtin_trap();
            }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const plat::Size cell =
        hostsim::CharCell(static_cast<std::int8_t>(data[0]), static_cast<std::int8_t>(data[1]));
    hostsim::CharDefs defs;
    std::string error;
    if (!hostsim::ParseCharDefs(std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2), defs,
                                error))
        return 0;
    CEVCharDefTable table;
    CEVProgressInfo progress;
    hostsim::FillCharDefTable(defs, cell, table, progress);
    if (table.GetCount() != defs.narrow.size() + defs.wide.size())
        __builtin_trap();
    CheckGlyphs(table, defs.narrow, hostsim::kGlyphWidth, {cell.cx, 2 * cell.cy});
    CheckGlyphs(table, defs.wide, hostsim::kWideGlyphWidth, {2 * cell.cx, 2 * cell.cy});
    return 0;
}
