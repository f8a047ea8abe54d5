#include "platform/monobitmap.h"

#include <algorithm>

namespace plat {

namespace {

int RowBytesFor(int width)
{
    return (width + 15) / 16 * 2;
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

std::uint8_t Combine(RasterOp op, std::uint8_t dst, std::uint8_t src)
{
    switch (op) {
    case RasterOp::Whiteness:
        return 0xFF;
    case RasterOp::Blackness:
        return 0x00;
    case RasterOp::SrcCopy:
        return src;
    case RasterOp::NotSrcCopy:
        return static_cast<std::uint8_t>(~src);
    case RasterOp::SrcInvert:
        return static_cast<std::uint8_t>(dst ^ src);
    }
    return dst;
}

bool NeedsSource(RasterOp op)
{
    return op != RasterOp::Whiteness && op != RasterOp::Blackness;
}

} // namespace

MonoBitmap::MonoBitmap(int width, int height)
    : m_width(width < 1 || height < 1 ? 1 : width), m_height(width < 1 || height < 1 ? 1 : height),
      m_bytesPerRow(RowBytesFor(m_width)),
      m_bits(static_cast<std::size_t>(m_bytesPerRow) * static_cast<std::size_t>(m_height), 0)
{
    Fill({0, 0, m_width, m_height}, RasterOp::Whiteness);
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
    for (long long row = 0; row < h; ++row) {
        std::uint8_t* d = m_bits.data() + static_cast<std::size_t>(dy + row) * m_bytesPerRow;
        const std::uint8_t* s =
            withSource ? src->m_bits.data() + static_cast<std::size_t>(sy + row) * src->m_bytesPerRow
                       : nullptr;
        for (int byte = x0 >> 3; byte <= (x1 - 1) >> 3; ++byte) {
            const int first = std::max(x0, byte * 8);
            const int last = std::min(x1, byte * 8 + 8); // exclusive
            const auto mask =
                static_cast<std::uint8_t>((0xFF >> (first - byte * 8)) & (0xFF << (byte * 8 + 8 - last)));
            // Source bit that lines up with the first pixel of this destination byte.
            const std::uint8_t srcByte =
                s ? FetchByte(s, src->m_bytesPerRow, static_cast<int>(sx) + (byte * 8 - x0))
                  : std::uint8_t{0};
            const std::uint8_t value = Combine(op, d[byte], srcByte);
            d[byte] = static_cast<std::uint8_t>((d[byte] & ~mask) | (value & mask));
        }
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
