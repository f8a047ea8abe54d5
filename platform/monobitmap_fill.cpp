// The flood fill. Runs of one colour are found and painted a word or a byte
// at a time, so a fill of the largest picture the gallery admits takes a
// small part of a second instead of one step per pixel.
#include "platform/monobitmap.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace plat {

namespace {

bool Pixel(const std::uint8_t* row, int x)
{
    return (row[x >> 3] & (0x80 >> (x & 7))) != 0;
}

// The first byte index from i below stop that is not whole.
int SkipBytes(const std::uint8_t* row, int i, int stop, std::uint8_t whole)
{
    const std::uint64_t word = whole != 0 ? ~std::uint64_t{0} : 0;
    for (; i + 8 <= stop; i += 8) {
        std::uint64_t bits;
        std::memcpy(&bits, row + i, sizeof bits);
        if (bits != word)
            break;
    }
    while (i < stop && row[i] == whole)
        ++i;
    return i;
}

// The first x from x below end whose pixel is not white (c true) or not
// black; end when there is none.
int Skip(const std::uint8_t* row, int x, int end, bool c)
{
    const std::uint8_t whole = c ? 0xFF : 0x00;
    while (x < end) {
        if ((x & 7) == 0 && x + 8 <= end)
            x = SkipBytes(row, x >> 3, end >> 3, whole) * 8;
        const int byteEnd = std::min(end, (x | 7) + 1);
        for (; x < byteEnd; ++x) {
            if (Pixel(row, x) != c)
                return x;
        }
    }
    return end;
}

// The first x of the run of colour c that ends at x.
int RunStart(const std::uint8_t* row, int x, bool c)
{
    const std::uint8_t whole = c ? 0xFF : 0x00;
    while (x > 0) {
        if ((x & 7) == 0 && row[(x >> 3) - 1] == whole) {
            x -= 8;
            continue;
        }
        if (Pixel(row, x - 1) != c)
            break;
        --x;
    }
    return x;
}

void PaintRun(std::uint8_t* row, int left, int right, bool white)
{
    const int first = left >> 3;
    const int last = right >> 3;
    const auto firstMask = static_cast<std::uint8_t>(0xFF >> (left & 7));
    const auto lastMask = static_cast<std::uint8_t>(0xFF << (7 - (right & 7)));
    const auto paint = [white](std::uint8_t& byte, std::uint8_t mask) {
        byte = static_cast<std::uint8_t>(white ? byte | mask : byte & ~mask);
    };
    if (first == last) {
        paint(row[first], static_cast<std::uint8_t>(firstMask & lastMask));
        return;
    }
    paint(row[first], firstMask);
    std::memset(row + first + 1, white ? 0xFF : 0x00, static_cast<std::size_t>(last - first - 1));
    paint(row[last], lastMask);
}

} // namespace

void MonoBitmap::FloodFill(Point p, bool white)
{
    if (p.x < 0 || p.y < 0 || p.x >= m_width || p.y >= m_height)
        return;
    const bool from = GetPixel(p.x, p.y);
    if (from == white)
        return;
    const auto row = [this](int y) { return m_bits.data() + static_cast<std::size_t>(y) * m_bytesPerRow; };
    // Seeds on an explicit stack: no recursion depth to run out of. Each is
    // the first pixel of a run of the old colour beside a painted run.
    std::vector<Point> stack{p};
    while (!stack.empty()) {
        const Point seed = stack.back();
        stack.pop_back();
        std::uint8_t* line = row(seed.y);
        if (Pixel(line, seed.x) != from)
            continue;
        const int left = RunStart(line, seed.x, from);
        const int end = Skip(line, seed.x, m_width, from);
        PaintRun(line, left, end - 1, white);
        for (const int ny : {seed.y - 1, seed.y + 1}) {
            if (ny < 0 || ny >= m_height)
                continue;
            const std::uint8_t* next = row(ny);
            for (int x = Skip(next, left, end, !from); x < end; x = Skip(next, x, end, !from)) {
                stack.push_back({x, ny});
                x = Skip(next, x, end, from);
            }
        }
    }
}

} // namespace plat
