/*
 * Paints into 32-bit pictures by writing straight into their scan lines. Each drawing function
 * first cuts its target to dst's rectangle, and to clip where it takes one, so the loops need no
 * test per pixel and Row can hand out unchecked pointers. Source positions are then worked out
 * from the cut target relative to `at`. QRect's right() and bottom() are inclusive, hence the <=
 * loops and the + 1 terms. Rings are built from plain area fills.
 */
#include "editview/canvas/colourblit.h"

#include <algorithm>
#include <vector>

namespace ev {

namespace {

constexpr COLORREF kPaletteFlag = 0x02000000;

// y must be a row of image, and the cast holds only for 32-bit formats. The non-const scanLine
// detaches a picture that shares its data, so the write stays in this one.
QRgb* Row(QImage& image, int y)
{
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}

} // namespace

QRgb ScreenColour(COLORREF colour)
{
    colour &= ~kPaletteFlag;
    // Red is the lowest byte: 0x020000FF gives opaque pure red.
    return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

void StretchMono(QImage& dst, const plat::MonoBitmap* src, const plat::Rect& area, plat::Point at, int zoom,
                 QRgb ink, QRgb paper, const QRect& clip)
{
    if (zoom < 1 || area.IsRectEmpty())
        return;
    const QRect target = QRect(at.x, at.y, area.Width() * zoom, area.Height() * zoom)
                             .intersected(clip)
                             .intersected(dst.rect());
    if (target.isEmpty())
        return;
    // One row of the target is built per source row, a run of zoom pixels
    // per source pixel, and copied to the zoom target rows it covers.
    std::vector<QRgb> row(static_cast<std::size_t>(target.width()));
    int builtFor = -1;
    for (int y = target.top(); y <= target.bottom(); ++y) {
        const int sy = area.top + (y - at.y) / zoom;
        if (sy != builtFor) {
            const bool inside = src != nullptr && sy >= 0 && sy < src->Height();
            const std::uint8_t* bits =
                inside ? src->Bits().data() + static_cast<std::size_t>(sy) * src->BytesPerRow() : nullptr;
            // Zero for a row outside src, so the column test below fails before it reads the null
            // bits.
            const int width = inside ? src->Width() : 0;
            int sx = area.left + (target.left() - at.x) / zoom;
            // A cut left edge can fall inside an enlarged pixel, so the first run may be shorter.
            // With at.x 10, zoom 4, area.left 2 and target.left 17, sx is 3 and run is 1.
            int run = zoom - (target.left() - at.x) % zoom;
            for (auto out = row.begin(); out != row.end(); ++sx, run = zoom) {
                const bool black = sx >= 0 && sx < width && (bits[sx >> 3] & (0x80 >> (sx & 7))) == 0;
                const auto count = std::min<std::ptrdiff_t>(run, row.end() - out);
                out = std::fill_n(out, count, black ? ink : paper);
            }
            builtFor = sy;
        }
        std::copy(row.begin(), row.end(), Row(dst, y) + target.left());
    }
}

void XorMask(QImage& dst, const plat::MonoBitmap& mask, plat::Point at, QRgb colour, const QRect& clip)
{
    const QRect target =
        QRect(at.x, at.y, mask.Width(), mask.Height()).intersected(clip).intersected(dst.rect());
    if (target.isEmpty())
        return;
    // The top byte is cleared so that alpha survives; a second identical call restores the
    // picture.
    const QRgb flip = colour & 0x00FFFFFF;
    const std::uint8_t* bits = mask.Bits().data();
    const int x0 = target.left() - at.x;
    const int x1 = target.right() + 1 - at.x; // exclusive, in mask pixels
    for (int y = target.top(); y <= target.bottom(); ++y) {
        const std::uint8_t* maskRow = bits + static_cast<std::size_t>(y - at.y) * mask.BytesPerRow();
        QRgb* line = Row(dst, y);
        for (int byte = x0 >> 3; byte <= (x1 - 1) >> 3; ++byte) {
            if (maskRow[byte] == 0)
                continue;
            // With x0 5 and x1 18, bytes 0 to 2 give pixels 5-7, 8-15 and 16-17.
            const int first = std::max(x0, byte * 8);
            const int last = std::min(x1, byte * 8 + 8);
            for (int x = first; x < last; ++x) {
                if (maskRow[byte] & (0x80 >> (x & 7)))
                    line[at.x + x] ^= flip;
            }
        }
    }
}

void CopyPicture(QImage& dst, plat::Point at, const QImage& src)
{
    const QRect part = QRect(at.x, at.y, src.width(), src.height()).intersected(dst.rect());
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(src.constScanLine(y - at.y)) + (part.left() - at.x);
        std::copy_n(from, part.width(), Row(dst, y) + part.left());
    }
}

void FillArea(QImage& dst, const QRect& area, QRgb colour)
{
    const QRect part = area.intersected(dst.rect());
    for (int y = part.top(); y <= part.bottom(); ++y)
        std::fill_n(Row(dst, y) + part.left(), part.width(), colour);
}

void FillRing(QImage& dst, const QRect& rc, int width, QRgb colour, const QRect& clip)
{
    if (rc.isEmpty() || width < 1)
        return;
    const QRect area = clip.intersected(dst.rect());
    // A width beyond the shorter side fills rc completely. The bands overlap at the corners, which
    // is harmless as they overwrite with one colour.
    const int w = std::min(width, std::min(rc.width(), rc.height()));
    const QRect bands[] = {
        {rc.left(), rc.top(), rc.width(), w},
        {rc.left(), rc.bottom() + 1 - w, rc.width(), w},
        {rc.left(), rc.top(), w, rc.height()},
        {rc.right() + 1 - w, rc.top(), w, rc.height()},
    };
    // The bands are cut, not rc, so no false edge appears along clip.
    for (const QRect& band : bands)
        FillArea(dst, band.intersected(area), colour);
}

} // namespace ev
