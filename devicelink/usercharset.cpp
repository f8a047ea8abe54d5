#include "devicelink/usercharset.h"

#include "devicelink/bytetranspose.h"

#include <cstring>
#include <new>

namespace {

// Cells along one side, far beyond any display; keeps a bad count from
// asking for a huge bitmap.
constexpr std::size_t kMaxCells = 1024;

} // namespace

CUserCharSet::CUserCharSet(int width, int height, int setNumber)
    : m_nWidth(static_cast<std::uint16_t>(width)), m_nHeight(static_cast<std::uint16_t>(height)),
      m_nSetNumber(static_cast<std::uint16_t>(setNumber))
{
}

bool CUserCharSet::AddPattern(const CCharPattern& pattern)
{
    if (IsFull())
        return false;
    m_index.Insert(CPatternIndex::Key(pattern.GetData()), GetPatternCount());
    m_pPatterns.push_back(pattern);
    return true;
}

int CUserCharSet::AddNewPattern(const CCharPattern::Rows& rows)
{
    while (m_nFreeFrom < GetPatternCount() && !m_free.test(static_cast<std::size_t>(m_nFreeFrom)))
        ++m_nFreeFrom;
    if (m_nFreeFrom < GetPatternCount()) {
        const int code = m_nFreeFrom++;
        m_free.reset(static_cast<std::size_t>(code));
        m_pPatterns[static_cast<std::size_t>(code)] = CCharPattern(rows);
        // The old pattern may have a twin of a higher code that is now the lowest.
        Reindex();
        return code;
    }
    if (!AddPattern(CCharPattern(rows)))
        return -1;
    return GetPatternCount() - 1;
}

void CUserCharSet::TruncatePatterns(int count)
{
    if (count < 0 || count >= GetPatternCount())
        return;
    m_pPatterns.resize(static_cast<std::size_t>(count));
    Reindex();
}

void CUserCharSet::Reindex()
{
    m_index.Clear();
    for (int code = 0; code < GetPatternCount(); ++code)
        m_index.Insert(CPatternIndex::Key(GetPattern(code)), code);
}

std::unique_ptr<plat::MonoBitmap> CUserCharSet::RenderCodes(std::span<const std::uint8_t> codes,
                                                            int columns) const
{
    if (codes.empty() || columns < 1 || static_cast<std::size_t>(columns) > kMaxCells)
        return nullptr;
    const auto cols = static_cast<std::size_t>(columns);
    const std::size_t rows = codes.size() / cols;
    if (rows > kMaxCells)
        return nullptr;
    std::unique_ptr<plat::MonoBitmap> bitmap;
    try {
        bitmap = std::make_unique<plat::MonoBitmap>(columns * kCellSize, static_cast<int>(rows) * kCellSize);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // Whole cells start on byte boundaries, so a pattern row is one byte of a
    // bitmap row; eight cells at a time go in as words and are transposed
    // into eight row words. A code without a pattern stays white.
    const auto bitmapBytes = [this](std::uint8_t code) {
        const std::uint8_t* pattern = GetPattern(code);
        return pattern != nullptr ? ~CPatternIndex::Key(pattern) : ~std::uint64_t{0};
    };
    for (std::size_t band = 0; band < rows; ++band) {
        std::uint8_t* lines[kCellSize];
        for (std::size_t y = 0; y < kCellSize; ++y)
            lines[y] = bitmap->Row(static_cast<int>(band * kCellSize + y)).data();
        const std::uint8_t* bandCodes = codes.data() + band * cols;
        if (kBytesInWordOrder && ForEachBlock(cols, 8, [&](std::size_t first) {
                std::uint64_t w[8];
                for (std::size_t j = 0; j < 8; ++j)
                    w[j] = bitmapBytes(bandCodes[first + j]);
                TransposeBytes8x8(w);
                for (std::size_t y = 0; y < kCellSize; ++y)
                    std::memcpy(lines[y] + first, &w[y], sizeof w[y]);
            }))
            continue;
        for (std::size_t column = 0; column < cols; ++column) {
            const std::uint8_t* pattern = GetPattern(bandCodes[column]);
            for (std::size_t y = 0; pattern != nullptr && y < kCellSize; ++y)
                lines[y][column] = static_cast<std::uint8_t>(~pattern[y]);
        }
    }
    return bitmap;
}
