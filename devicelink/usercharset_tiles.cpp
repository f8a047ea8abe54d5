#include "devicelink/usercharset_tiles.h"

#include "devicelink/bytetranspose.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t kTileBytes = CCharPattern::kRows;

// A band of eight rows is cut by transposing 8 x 8 byte blocks: eight bytes
// of a row (eight columns) go in, eight tiles (eight rows of one column) come
// out. Sixteen columns at a time with SSE2, else eight in 64-bit words where
// their byte order allows; a narrow picture's columns one at a time. The last
// block of a row may overlap the one before it: the tiles it repeats come out
// the same.
#if defined(__SSE2__)
constexpr std::size_t kWideBlock = 16;

void CutWideBlock(const std::uint8_t* band, std::size_t stride, std::uint8_t* out)
{
    __m128i r[8];
    for (std::size_t y = 0; y < kTileBytes; ++y)
        r[y] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(band + y * stride));
    // Rows paired byte by byte, then the pairs word by word, then the quads.
    __m128i t[8];
    for (std::size_t y = 0; y < 8; y += 2) {
        t[y] = _mm_unpacklo_epi8(r[y], r[y + 1]);
        t[y + 1] = _mm_unpackhi_epi8(r[y], r[y + 1]);
    }
    const __m128i u[8] = {_mm_unpacklo_epi16(t[0], t[2]), _mm_unpackhi_epi16(t[0], t[2]),
                          _mm_unpacklo_epi16(t[1], t[3]), _mm_unpackhi_epi16(t[1], t[3]),
                          _mm_unpacklo_epi16(t[4], t[6]), _mm_unpackhi_epi16(t[4], t[6]),
                          _mm_unpacklo_epi16(t[5], t[7]), _mm_unpackhi_epi16(t[5], t[7])};
    const __m128i ink = _mm_set1_epi8(-1);
    for (std::size_t k = 0; k < 4; ++k) {
        const __m128i lo = _mm_xor_si128(_mm_unpacklo_epi32(u[k], u[k + 4]), ink);
        const __m128i hi = _mm_xor_si128(_mm_unpackhi_epi32(u[k], u[k + 4]), ink);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * k * kTileBytes), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + (4 * k + 2) * kTileBytes), hi);
    }
}
#endif

void CutWordBlock(const std::uint8_t* band, std::size_t stride, std::uint8_t* out)
{
    std::uint64_t w[8];
    for (std::size_t y = 0; y < kTileBytes; ++y)
        std::memcpy(&w[y], band + y * stride, sizeof w[y]);
    TransposeBytes8x8(w);
    for (std::size_t j = 0; j < 8; ++j) {
        const std::uint64_t tile = ~w[j];
        std::memcpy(out + j * kTileBytes, &tile, sizeof tile);
    }
}

// The tiles of one band of eight whole rows; ink is a clear bit.
void CutBand(const std::uint8_t* band, std::size_t stride, std::size_t columns, std::uint8_t* out)
{
    const auto cut = [&](std::size_t width, auto block) {
        return ForEachBlock(columns, width, [&](std::size_t first) {
            block(band + first, stride, out + first * kTileBytes);
        });
    };
#if defined(__SSE2__)
    if (cut(kWideBlock, CutWideBlock))
        return;
#endif
    if constexpr (kBytesInWordOrder) {
        if (cut(8, CutWordBlock))
            return;
    }
    for (std::size_t column = 0; column < columns; ++column)
        for (std::size_t y = 0; y < kTileBytes; ++y)
            out[column * kTileBytes + y] = static_cast<std::uint8_t>(~band[y * stride + column]);
}

} // namespace

std::vector<std::uint8_t> SplitBitmapIntoTiles(const plat::MonoBitmap& bitmap)
{
    const auto columns = static_cast<std::size_t>(bitmap.Width() / 8);
    const auto height = static_cast<std::size_t>(bitmap.Height());
    const std::size_t count = columns * height / 8;
    const auto stride = static_cast<std::size_t>(bitmap.BytesPerRow());
    const std::uint8_t* bits = bitmap.Bits().data();
    std::vector<std::uint8_t> tiles(count * kTileBytes);
    std::uint8_t* out = tiles.data();
    for (std::size_t top = 0; top + kTileBytes <= height; top += kTileBytes, out += columns * kTileBytes)
        CutBand(bits + top * stride, stride, columns, out);
    // The tiles of a last, partial band: its rows below the bitmap have no ink.
    const std::size_t top = height / kTileBytes * kTileBytes;
    const std::size_t partial = count - top / kTileBytes * columns;
    for (std::size_t y = 0; top + y < height; ++y)
        for (std::size_t column = 0; column < partial; ++column)
            out[column * kTileBytes + y] = static_cast<std::uint8_t>(~bits[(top + y) * stride + column]);
    return tiles;
}

bool CTileCoder::Map(std::span<const std::uint8_t> tiles, std::span<std::uint8_t> codes)
{
    std::fill(codes.begin(), codes.end(), std::uint8_t{0});
    if (tiles.size() / kTileBytes < codes.size())
        return false;
    // Each tile is looked up as its one 64-bit key; a run of equal tiles
    // (blank paper, a frame's edge) takes the code of the first.
    std::uint64_t lastKey = 0;
    int lastCode = CPatternIndex::kNone;
    bool lastKnown = false;
    for (std::size_t i = m_mapping.firstTile; i < codes.size(); ++i) {
        const std::uint64_t key = CPatternIndex::Key(tiles.data() + i * kTileBytes);
        if (m_mapping.emptyIsCodeZero && key == 0)
            continue;
        if (!lastKnown || key != lastKey) {
            lastCode = m_set.FindPattern(key);
            lastKey = key;
            lastKnown = true;
            if (lastCode != CPatternIndex::kNone)
                m_used.set(static_cast<std::size_t>(lastCode));
        }
        if (lastCode == CPatternIndex::kNone)
            m_waiting.push_back({&codes[i], key});
        else
            codes[i] = static_cast<std::uint8_t>(lastCode);
    }
    return true;
}

bool CTileCoder::Finish()
{
    std::uint64_t lastKey = 0;
    int lastCode = -1;
    for (const Waiting& waiting : m_waiting) {
        if (lastCode < 0 || waiting.key != lastKey) {
            lastCode = m_set.FindOrAddPattern(waiting.key);
            if (lastCode < 0)
                return false;
            lastKey = waiting.key;
            m_used.set(static_cast<std::size_t>(lastCode));
        }
        *waiting.code = static_cast<std::uint8_t>(lastCode);
    }
    m_waiting.clear();
    return true;
}

bool MapTiles(CUserCharSet& set, std::span<const std::uint8_t> tiles, std::span<std::uint8_t> codes,
              const TileMapping& mapping)
{
    CTileCoder coder(set, mapping);
    return coder.Map(tiles, codes) && coder.Finish();
}
