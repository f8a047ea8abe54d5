#pragma once
// Builds the sample's user character sets the way a transfer does: pictures
// are cut into 8 x 8 tiles, equal tiles share one pattern, and the set record
// lists the patterns with their pixel block.
#include "platform/monobitmap.h"

#include <array>
#include <cstdint>
#include <vector>

class CParList;

namespace hostsim {

using Pattern = std::array<std::uint8_t, 8>; // row bytes, bit 7 left, 1 = ink

class SamplePatterns
{
  public:
    // Set 200 keeps pattern 0 empty and maps empty tiles to it.
    explicit SamplePatterns(bool emptyIsCodeZero);

    int CodeOf(const Pattern& tile);
    // Codes of the bitmap's cells, row by row; the first skipTiles cells
    // (the title band) get 0.
    std::vector<int> MapBitmap(const plat::MonoBitmap& bitmap, int skipTiles);
    const std::vector<Pattern>& Patterns() const { return m_patterns; }

    // Appends the set record of these patterns to a list of set records.
    void WriteSetRecord(CParList& setList, int number) const;

  private:
    bool m_bEmptyIsCodeZero;
    std::vector<Pattern> m_patterns;
};

Pattern TileAt(const plat::MonoBitmap& bitmap, int column, int row);

} // namespace hostsim
