#pragma once
// The glyphs of the device's character definitions, chardefs.txt in the
// catalog folder:
//
//   #CHARDEF 1
//   glyph <byte> <32 hex digits>     a code-page byte: 8 x 16 pixels, a byte per row
//   wide <unit> <64 hex digits>      a double-byte character by its UTF-16 unit
//                                    (0x100 and above): 16 x 16, two bytes per row
//
// Bit 7 of a byte is the leftmost pixel; a set bit is ink.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hostsim {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kWideGlyphWidth = 16;
inline constexpr int kGlyphHeight = 16;
inline constexpr std::size_t kMaxCharDefBytes = 8u << 20;

struct CharDefs
{
    std::map<std::uint32_t, std::vector<std::uint8_t>> narrow; // 16 bytes each
    std::map<std::uint32_t, std::vector<std::uint8_t>> wide;   // 32 bytes each
};

bool ParseCharDefs(std::string_view data, CharDefs& defs, std::string& error);
std::string FormatCharDefs(const CharDefs& defs);

} // namespace hostsim
