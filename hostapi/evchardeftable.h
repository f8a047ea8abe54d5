#pragma once
// The device's character definitions: one monochrome glyph per code, black
// ink on white, CW x 2CH pixels (2CW x 2CH for a double-byte character).
#include "platform/monobitmap.h"

#include <cstdint>
#include <unordered_map>

class CEVCharDefTable
{
  public:
    // Gives the glyph of code (a byte 0..255, or the UTF-16 unit of a
    // double-byte character); false when the table has none.
    bool GetBitmap(plat::MonoBitmap& out, std::uint32_t code) const;

    void SetGlyph(std::uint32_t code, const plat::MonoBitmap& glyph);
    std::size_t GetCount() const { return m_glyphs.size(); }

  private:
    std::unordered_map<std::uint32_t, plat::MonoBitmap> m_glyphs;
};
