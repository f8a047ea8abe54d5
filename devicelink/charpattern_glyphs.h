#pragma once
// The device's fixed character patterns as the glyph bitmaps the gallery
// shows for its text font.
#include "platform/monobitmap.h"

#include <cstdint>
#include <memory>
#include <vector>

// The gallery's font holds the codes 32 to 159 in slots 0 to 127.
inline constexpr int kFirstGlyphCode = 32;
inline constexpr int kGlyphSlots = 128;

// Slot c - 32 holds the glyph of code c for the codes 32 to 127, and of each
// national device code (the pairs' second byte) up to the first pair whose
// device code is 0; every other slot is empty. patterns: 256 codes of 8 row
// bytes; national: pairs of ANSI character and device code.
std::vector<std::unique_ptr<plat::MonoBitmap>> MakeFontGlyphs(const std::uint8_t (&patterns)[256][8],
                                                              const std::uint8_t (&national)[256][2]);
