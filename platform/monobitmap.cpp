#include "platform/monobitmap.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

// Rows are padded to 16 bits; computed wide, so no width overflows it.
int RowBytesFor(int width)
{
    return static_cast<int>((static_cast<long long>(width) + 15) / 16 * 2);
}

// The bits of a row that belong to pixels; padding bits stay clear so that
// equal pictures have equal bytes.
std::uint8_t LastByteMask(int width)
{
    const int used = width % 8;
    return used == 0 ? 0xFF : static_cast<std::uint8_t>(0xFF << (8 - used));
}

// Eight source pixels starting at bit position bit of row (bits past the row read as 0).
std::uint8_t FetchByte(const std::uint8_t* row, int rowBytes, int bit)
{
    if (bit < 0) // only the pixels right of the start are used
        return static_cast<std::uint8_t>(FetchByte(row, rowBytes, 0) >> -bit);
    const int index = bit >> 3;
    const int shift = bit & 7;
    const unsigned hi = index < rowBytes ? row[index] : 0u;
    if (shift == 0)
        return static_cast<std::uint8_t>(hi);
    const unsigned lo = index + 1 < rowBytes ? row[index + 1] : 0u;
    return static_cast<std::uint8_t>((hi << shift) | (lo >> (8 - shift)));
}

std::uint8_t Blend(std::uint8_t dst, std::uint8_t value, std::uint8_t mask)
{
    return static_cast<std::uint8_t>((dst & ~mask) | (value & mask));
}

// The count source bytes from source bit position bit on, shifted to line up
// with the destination's bytes, in line (bits past the row read as 0).
const std::uint8_t* ShiftedSource(const std::uint8_t* row, int rowBytes, long long bit, int count,
                                  std::vector<std::uint8_t>& line)
{
    line.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        line[static_cast<std::size_t>(i)] = FetchByte(row, rowBytes, static_cast<int>(bit + 8LL * i));
    return line.data();
}

// d[i] = op(d[i], s[i]) for i below n, eight bytes at a time; op works on
// bytes and on 64-bit words alike.
template <typename Op> void CombineBytes(std::uint8_t* d, const std::uint8_t* s, int n, Op op)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t a;
        std::uint64_t b;
        std::memcpy(&a, d + i, sizeof a);
        std::memcpy(&b, s + i, sizeof b);
        a = op(a, b);
        std::memcpy(d + i, &a, sizeof a);
    }
    for (; i < n; ++i)
        d[i] = op(d[i], s[i]);
}

// The destination bytes of one row of a blit: count bytes, the first and the
// last only under their masks.
struct RowSpan
{
    int count;
    std::uint8_t firstMask;
    std::uint8_t lastMask;
};

template <typename Op> void CombineRow(std::uint8_t* d, const std::uint8_t* s, const RowSpan& span, Op op)
{
    const int last = span.count - 1;
    if (last == 0) {
        d[0] = Blend(d[0], op(d[0], s[0]), static_cast<std::uint8_t>(span.firstMask & span.lastMask));
        return;
    }
    d[0] = Blend(d[0], op(d[0], s[0]), span.firstMask);
    CombineBytes(d + 1, s + 1, last - 1, op);
    d[last] = Blend(d[last], op(d[last], s[last]), span.lastMask);
}

// Rows of a blit from a source whose row y starts at s + y * sStride.
template <typename Op>
void CombineRows(std::uint8_t* d, int dStride, const std::uint8_t* s, int sStride, long long srcBit,
                 long long rows, const RowSpan& span, Op op)
{
    // A source that starts on a byte is read where it lies.
    if (srcBit >= 0 && (srcBit & 7) == 0 && (srcBit >> 3) + span.count <= sStride) {
        for (long long row = 0; row < rows; ++row, d += dStride, s += sStride)
            CombineRow(d, s + (srcBit >> 3), span, op);
        return;
    }
    std::vector<std::uint8_t> line;
    for (long long row = 0; row < rows; ++row, d += dStride, s += sStride)
        CombineRow(d, ShiftedSource(s, sStride, srcBit, span.count, line), span, op);
}

void FillRow(std::uint8_t* d, const RowSpan& span, std::uint8_t value)
{
    const int last = span.count - 1;
    if (last == 0) {
        d[0] = Blend(d[0], value, static_cast<std::uint8_t>(span.firstMask & span.lastMask));
        return;
    }
    d[0] = Blend(d[0], value, span.firstMask);
    std::memset(d + 1, value, static_cast<std::size_t>(last - 1));
    d[last] = Blend(d[last], value, span.lastMask);
}

bool NeedsSource(RasterOp op)
{
    return op != RasterOp::Whiteness && op != RasterOp::Blackness;
}

} // namespace

MonoBitmap::MonoBitmap(int width, int height)
    : m_width(width < 1 || height < 1 ? 1 : width), m_height(width < 1 || height < 1 ? 1 : height),
      m_bytesPerRow(RowBytesFor(m_width)),
      m_bits(static_cast<std::size_t>(m_bytesPerRow) * static_cast<std::size_t>(m_height), 0xFF)
{
    if (m_width % 16 != 0)
        ClearPadding();
}

bool MonoBitmap::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return true;
    const std::size_t index = static_cast<std::size_t>(y) * m_bytesPerRow + static_cast<std::size_t>(x >> 3);
    return (m_bits[index] & (0x80 >> (x & 7))) != 0;
}

void MonoBitmap::SetPixel(int x, int y, bool white)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    const std::size_t index = static_cast<std::size_t>(y) * m_bytesPerRow + static_cast<std::size_t>(x >> 3);
    const auto mask = static_cast<std::uint8_t>(0x80 >> (x & 7));
    if (white)
        m_bits[index] |= mask;
    else
        m_bits[index] &= static_cast<std::uint8_t>(~mask);
}

bool MonoBitmap::SetBits(const std::vector<std::uint8_t>& bits)
{
    if (bits.size() != m_bits.size())
        return false;
    m_bits = bits;
    ClearPadding();
    return true;
}

std::span<std::uint8_t> MonoBitmap::Row(int y)
{
    if (y < 0 || y >= m_height)
        return {};
    return {m_bits.data() + static_cast<std::size_t>(y) * m_bytesPerRow,
            static_cast<std::size_t>(m_bytesPerRow)};
}

void MonoBitmap::ClearPadding()
{
    const int lastUsed = (m_width - 1) / 8;
    const std::uint8_t mask = LastByteMask(m_width);
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t* row = m_bits.data() + static_cast<std::size_t>(y) * m_bytesPerRow;
        row[lastUsed] &= mask;
        std::fill(row + lastUsed + 1, row + m_bytesPerRow, std::uint8_t{0});
    }
}

void MonoBitmap::BitBlt(int x, int y, int width, int height, const MonoBitmap* src, int srcX, int srcY,
                        RasterOp op)
{
    const bool withSource = NeedsSource(op);
    if (withSource) {
        if (!src)
            return;
        if (src == this) { // overlapping areas read the picture as it was
            const MonoBitmap copy = *this;
            BitBlt(x, y, width, height, &copy, srcX, srcY, op);
            return;
        }
    }
    // Clip in 64 bits so that extreme coordinates cannot overflow.
    long long dx = x, dy = y, sx = srcX, sy = srcY, w = width, h = height;
    auto clipStart = [&](long long& d, long long& s, long long& len) {
        if (d < 0) {
            s -= d;
            len += d;
            d = 0;
        }
        if (withSource && s < 0) {
            d -= s;
            len += s;
            s = 0;
        }
    };
    clipStart(dx, sx, w);
    clipStart(dy, sy, h);
    w = std::min(w, m_width - dx);
    h = std::min(h, m_height - dy);
    if (withSource) {
        w = std::min(w, src->m_width - sx);
        h = std::min(h, src->m_height - sy);
    }
    if (w <= 0 || h <= 0)
        return;

    const int x0 = static_cast<int>(dx);
    const int x1 = static_cast<int>(dx + w); // exclusive
    const int firstByte = x0 >> 3;
    const RowSpan span{((x1 - 1) >> 3) - firstByte + 1, static_cast<std::uint8_t>(0xFF >> (x0 & 7)),
                       static_cast<std::uint8_t>(0xFF << (7 - ((x1 - 1) & 7)))};
    std::uint8_t* d = m_bits.data() + static_cast<std::size_t>(dy) * m_bytesPerRow + firstByte;
    if (!withSource) {
        for (long long row = 0; row < h; ++row, d += m_bytesPerRow)
            FillRow(d, span, op == RasterOp::Whiteness ? 0xFF : 0x00);
        return;
    }
    const std::uint8_t* s = src->m_bits.data() + static_cast<std::size_t>(sy) * src->m_bytesPerRow;
    // The source bit that lines up with the first pixel of the first destination byte.
    const long long srcBit = sx - (x0 & 7);
    switch (op) {
    case RasterOp::SrcCopy:
        CombineRows(d, m_bytesPerRow, s, src->m_bytesPerRow, srcBit, h, span, [](auto, auto b) { return b; });
        break;
    case RasterOp::NotSrcCopy:
        CombineRows(d, m_bytesPerRow, s, src->m_bytesPerRow, srcBit, h, span,
                    [](auto, auto b) { return static_cast<decltype(b)>(~b); });
        break;
    case RasterOp::SrcInvert:
        CombineRows(d, m_bytesPerRow, s, src->m_bytesPerRow, srcBit, h, span,
                    [](auto a, auto b) { return static_cast<decltype(a)>(a ^ b); });
        break;
    case RasterOp::Whiteness:
    case RasterOp::Blackness:
        break;
    }
}

void MonoBitmap::Fill(const Rect& rc, RasterOp op)
{
    if (NeedsSource(op))
        return;
    BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), nullptr, 0, 0, op);
}

QImage MonoBitmap::ToImage() const
{
    QImage image(m_width, m_height, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(0u);
    const int copy = std::min<int>(m_bytesPerRow, static_cast<int>(image.bytesPerLine()));
    for (int y = 0; y < m_height; ++y)
        std::copy_n(m_bits.data() + static_cast<std::size_t>(y) * m_bytesPerRow, copy, image.scanLine(y));
    return image;
}

MonoBitmap MonoBitmap::FromImage(const QImage& image)
{
    MonoBitmap bitmap(image.width(), image.height());
    if (image.isNull())
        return bitmap;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            bitmap.SetPixel(x, y, qGray(line[x]) >= 128);
    }
    return bitmap;
}

} // namespace plat
