#include "devicelink/usercharset_tiles.h"

#include <algorithm>

namespace {

constexpr std::size_t kTileBytes = CCharPattern::kRows;

} // namespace

std::vector<std::uint8_t> SplitBitmapIntoTiles(const plat::MonoBitmap& bitmap)
{
    const auto columns = static_cast<std::size_t>(bitmap.Width() / 8);
    const std::size_t count = columns * static_cast<std::size_t>(bitmap.Height()) / 8;
    const auto height = static_cast<std::size_t>(bitmap.Height());
    const auto stride = static_cast<std::size_t>(bitmap.BytesPerRow());
    const std::vector<std::uint8_t>& bits = bitmap.Bits();
    std::vector<std::uint8_t> tiles(count * kTileBytes, 0);
    for (std::size_t t = 0; t < count; ++t) {
        const std::size_t column = t % columns;
        const std::size_t top = t / columns * 8;
        for (std::size_t y = 0; y < kTileBytes && top + y < height; ++y)
            tiles[t * kTileBytes + y] = static_cast<std::uint8_t>(~bits[(top + y) * stride + column]);
    }
    return tiles;
}

bool MapTiles(CUserCharSet& set, std::span<const std::uint8_t> tiles, std::span<std::uint8_t> codes,
              const TileMapping& mapping)
{
    std::fill(codes.begin(), codes.end(), std::uint8_t{0});
    if (tiles.size() / kTileBytes < codes.size())
        return false;
    for (std::size_t i = mapping.firstTile; i < codes.size(); ++i) {
        CCharPattern::Rows rows;
        std::copy_n(tiles.begin() + static_cast<std::ptrdiff_t>(i * kTileBytes), kTileBytes, rows.begin());
        if (mapping.emptyIsCodeZero && rows == CCharPattern::Rows{})
            continue;
        const int code = set.FindOrAddPattern(rows);
        if (code < 0)
            return false;
        codes[i] = static_cast<std::uint8_t>(code);
    }
    return true;
}
