#pragma once
// Eight rows of eight bytes held as eight 64-bit words, transposed in place so
// that word j then holds column j: the step between a picture's rows and its
// 8 x 8 cells, both ways. A word's bytes stand in memory order only on
// little-endian machines, so callers use words only where kBytesInWordOrder.
#include <bit>
#include <cstddef>
#include <cstdint>

inline constexpr bool kBytesInWordOrder = std::endian::native == std::endian::little;

namespace bytetranspose {

// Swaps the blocks of a and b that lie on the wrong side of the diagonal.
template <int Shift, std::uint64_t Mask> inline void SwapBlocks(std::uint64_t& a, std::uint64_t& b)
{
    const std::uint64_t low = a;
    a = (low & Mask) | ((b & Mask) << Shift);
    b = ((low >> Shift) & Mask) | (b & ~Mask);
}

} // namespace bytetranspose

// Spelt out, so that all eight words stay in registers.
inline void TransposeBytes8x8(std::uint64_t (&w)[8])
{
    using bytetranspose::SwapBlocks;
    constexpr std::uint64_t kHalves = 0x00000000FFFFFFFFull;
    constexpr std::uint64_t kPairs = 0x0000FFFF0000FFFFull;
    constexpr std::uint64_t kBytes = 0x00FF00FF00FF00FFull;
    SwapBlocks<32, kHalves>(w[0], w[4]);
    SwapBlocks<32, kHalves>(w[1], w[5]);
    SwapBlocks<32, kHalves>(w[2], w[6]);
    SwapBlocks<32, kHalves>(w[3], w[7]);
    SwapBlocks<16, kPairs>(w[0], w[2]);
    SwapBlocks<16, kPairs>(w[1], w[3]);
    SwapBlocks<16, kPairs>(w[4], w[6]);
    SwapBlocks<16, kPairs>(w[5], w[7]);
    SwapBlocks<8, kBytes>(w[0], w[1]);
    SwapBlocks<8, kBytes>(w[2], w[3]);
    SwapBlocks<8, kBytes>(w[4], w[5]);
    SwapBlocks<8, kBytes>(w[6], w[7]);
}

// Calls block(first) for blocks of width columns that cover columns 0 to
// columns - 1, the last one overlapping the one before it where width does not
// divide columns; for work whose overlap writes the same bytes again. False,
// and no call, when the columns are fewer than width.
template <typename Block> bool ForEachBlock(std::size_t columns, std::size_t width, Block block)
{
    if (columns < width)
        return false;
    for (std::size_t first = 0; first + width <= columns; first += width)
        block(first);
    if (columns % width != 0)
        block(columns - width);
    return true;
}
