/*
 * Reduces pictures to lists of tile codes while gathering every different tile once, then writes
 * the gathered tiles out as one set record. A code is the tile's index in a list that only grows,
 * so codes handed out earlier stay valid while more bitmaps are mapped. The record is a snapshot
 * of that list, so it has to be written after the last tile has been coded.
 */
#include "hostsim/samplepatterns.h"

#include "hostapi/charsetrecords.h"

#include <algorithm>

namespace hostsim {

Pattern TileAt(const plat::MonoBitmap& bitmap, int column, int row)
{
    Pattern tile{};
    for (int y = 0; y < 8; ++y) {
        // A cell is one byte wide, so the column is added as a byte offset. With 30 bytes per row,
        // column 3, row 2 and y = 5 give (16 + 5) * 30 + 3 = 633.
        const auto at = (static_cast<std::size_t>(row) * 8 + y) * bitmap.BytesPerRow() + column;
        // The bitmap's bits are inverted because a pattern marks ink with 1.
        tile[static_cast<std::size_t>(y)] = static_cast<std::uint8_t>(~bitmap.Bits()[at]);
    }
    return tile;
}

SamplePatterns::SamplePatterns(bool emptyIsCodeZero) : m_bEmptyIsCodeZero(emptyIsCodeZero)
{
    if (emptyIsCodeZero)
        m_patterns.push_back(Pattern{});
}

int SamplePatterns::CodeOf(const Pattern& tile)
{
    if (m_bEmptyIsCodeZero && tile == Pattern{})
        return 0;
    auto it = std::find(m_patterns.begin(), m_patterns.end(), tile);
    if (it != m_patterns.end())
        return static_cast<int>(it - m_patterns.begin());
    m_patterns.push_back(tile);
    return static_cast<int>(m_patterns.size()) - 1;
}

std::vector<int> SamplePatterns::MapBitmap(const plat::MonoBitmap& bitmap, int skipTiles)
{
    const int columns = bitmap.Width() / 8;
    const int rows = bitmap.Height() / 8;
    std::vector<int> codes(static_cast<std::size_t>(columns * rows), 0);
    for (int i = skipTiles; i < columns * rows; ++i)
        codes[static_cast<std::size_t>(i)] = CodeOf(TileAt(bitmap, i % columns, i / columns));
    return codes;
}

void SamplePatterns::WriteSetRecord(CParList& setList, int number) const
{
    auto* record = setList.AppendNew<CBP_CharSet>();
    const int count = static_cast<int>(m_patterns.size());
    record->SetNumber(number);
    record->SetCount(count);
    std::vector<std::uint8_t> block;
    for (int j = 0; j < count; ++j) {
        auto* character = record->GetCharList()->AppendNew<CCharacter2Pixel>();
        // Character numbers run one above the codes: code 2 becomes number 3 with its pixels at
        // byte 16.
        character->SetCharNumber(j + 1);
        character->SetByteOffset(j * 8);
        const Pattern& p = m_patterns[static_cast<std::size_t>(j)];
        block.insert(block.end(), p.begin(), p.end());
    }
    // The size must be read before the block is moved from.
    record->GetPixels()->SetByteTotal(static_cast<int>(block.size()));
    record->GetPixels()->SetBlock(std::move(block));
}

} // namespace hostsim
