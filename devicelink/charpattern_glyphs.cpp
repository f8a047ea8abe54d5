/*
 * Builds the glyph table in two passes: the ASCII codes straight from their patterns, then the
 * device codes named by the national pairs.
 */
#include "devicelink/charpattern_glyphs.h"

#include "devicelink/charpattern.h"

namespace {

constexpr int kLastAsciiCode = 127;

} // namespace

std::vector<std::unique_ptr<plat::MonoBitmap>> MakeFontGlyphs(const std::uint8_t (&patterns)[256][8],
                                                              const std::uint8_t (&national)[256][2])
{
    // Slots start null and stay so for codes neither pass reaches.
    std::vector<std::unique_ptr<plat::MonoBitmap>> glyphs(kGlyphSlots);
    for (int code = kFirstGlyphCode; code <= kLastAsciiCode; ++code)
        glyphs[static_cast<std::size_t>(code - kFirstGlyphCode)] = CreatePatternBitmap(patterns[code]);
    // A device code 132 goes to slot 100, drawn from pattern 132.
    for (const auto& pair : national) {
        const int device = pair[1];
        if (device == 0)
            break;
        // A device code outside the font's glyphs has no place to show.
        if (device >= kFirstGlyphCode && device < kFirstGlyphCode + kGlyphSlots)
            glyphs[static_cast<std::size_t>(device - kFirstGlyphCode)] =
                CreatePatternBitmap(patterns[device]);
    }
    return glyphs;
}
