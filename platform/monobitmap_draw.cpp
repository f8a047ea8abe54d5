// Figures on a monochrome bitmap. Each figure first collects the pixels it
// covers and then changes each of them once, so that an inverting figure
// with overlapping pen stamps still toggles every pixel exactly once.
#include "platform/monobitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace plat {

namespace {

// The pixels a figure covers, kept for the part of the bitmap that the
// figure's bounds overlap.
class Coverage
{
  public:
    Coverage(const MonoBitmap& target, long long left, long long top, long long right, long long bottom)
        : m_left(static_cast<int>(std::clamp<long long>(left, 0, target.Width()))),
          m_top(static_cast<int>(std::clamp<long long>(top, 0, target.Height()))),
          m_right(static_cast<int>(std::clamp<long long>(right, m_left, target.Width()))),
          m_bottom(static_cast<int>(std::clamp<long long>(bottom, m_top, target.Height()))),
          m_marks(static_cast<std::size_t>(m_right - m_left) * static_cast<std::size_t>(m_bottom - m_top),
                  false)
    {
    }
    Coverage(const MonoBitmap& target, const Rect& r) : Coverage(target, r.left, r.top, r.right, r.bottom) {}

    // Marks columns [x0, x1) of row y, clipped to the bounds.
    void Span(long long y, long long x0, long long x1)
    {
        if (y < m_top || y >= m_bottom)
            return;
        x0 = std::max<long long>(x0, m_left);
        x1 = std::min<long long>(x1, m_right);
        const std::size_t row =
            static_cast<std::size_t>(y - m_top) * static_cast<std::size_t>(m_right - m_left);
        for (long long x = x0; x < x1; ++x)
            m_marks[row + static_cast<std::size_t>(x - m_left)] = true;
    }

    void Block(long long left, long long top, long long right, long long bottom)
    {
        for (long long y = std::max<long long>(top, m_top); y < std::min<long long>(bottom, m_bottom); ++y)
            Span(y, left, right);
    }

    void Pixel(long long x, long long y) { Span(y, x, x + 1); }

    void ApplyTo(MonoBitmap& target, DrawMode mode) const
    {
        std::size_t i = 0;
        for (int y = m_top; y < m_bottom; ++y)
            for (int x = m_left; x < m_right; ++x) {
                if (!m_marks[i++])
                    continue;
                const bool white =
                    mode == DrawMode::White || (mode == DrawMode::Not && !target.GetPixel(x, y));
                target.SetPixel(x, y, white);
            }
    }

  private:
    int m_left;
    int m_top;
    int m_right;
    int m_bottom;
    std::vector<bool> m_marks;
};

// Wide enough for products of two 33-bit coordinate differences.
__extension__ typedef __int128 Wide;

// round(a * b / n) with halves rounded up, for n > 0.
long long MulDivRound(long long a, long long b, long long n)
{
    const Wide twice = 2 * static_cast<Wide>(a) * b + n;
    const Wide q = twice / (2 * static_cast<Wide>(n));
    return static_cast<long long>((twice % (2 * static_cast<Wide>(n)) < 0) ? q - 1 : q);
}

Rect Normalized(Rect rc)
{
    rc.NormalizeRect();
    return rc;
}

// The square pen covers pen pixels, its centre at p (left/up of centre for even widths).
void Stamp(Coverage& cov, long long x, long long y, int pen)
{
    const long long start = pen / 2;
    cov.Block(x - start, y - start, x - start + pen, y - start + pen);
}

// An axis-aligned box in 64 bits, so that insetting extreme rectangles cannot overflow.
struct Box
{
    long long left, top, right, bottom;
};

// Span of columns [x0, x1) of the ellipse inscribed in box on row y, by pixel
// centres; false when the row misses the ellipse.
bool EllipseSpan(const Box& box, long long y, long long& x0, long long& x1)
{
    const double w = static_cast<double>(box.right - box.left);
    const double h = static_cast<double>(box.bottom - box.top);
    if (w <= 0 || h <= 0)
        return false;
    const double dy = (2.0 * static_cast<double>(y) + 1.0 - static_cast<double>(box.top + box.bottom)) / h;
    const double rest = 1.0 - dy * dy;
    if (rest < 0)
        return false;
    const double half = w * std::sqrt(rest); // |2x + 1 - left - right| <= half
    const double centre = static_cast<double>(box.left + box.right) - 1.0;
    x0 = static_cast<long long>(std::ceil((centre - half) / 2.0));
    x1 = static_cast<long long>(std::floor((centre + half) / 2.0)) + 1;
    return x0 < x1;
}

} // namespace

void MonoBitmap::Line(Point from, Point to, int penWidth, DrawMode mode)
{
    const int pen = std::max(penWidth, 1);
    const long long dx = static_cast<long long>(to.x) - from.x;
    const long long dy = static_cast<long long>(to.y) - from.y;
    const long long steps = std::max(std::llabs(dx), std::llabs(dy));
    if (steps == 0)
        return;
    Coverage cov(*this, static_cast<long long>(std::min(from.x, to.x)) - pen,
                 static_cast<long long>(std::min(from.y, to.y)) - pen,
                 std::max<long long>(from.x, to.x) + pen, std::max<long long>(from.y, to.y) + pen);
    // Walk the major axis only where the pen can reach the bitmap.
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major0 = xMajor ? from.x : from.y;
    const long long dir = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const long long extent = xMajor ? m_width : m_height;
    long long first = 0;
    long long last = steps - 1; // the end pixel is left out
    const long long lo = -pen, hi = extent + pen;
    if (dir > 0) {
        first = std::max(first, lo - major0);
        last = std::min(last, hi - major0);
    } else {
        first = std::max(first, major0 - hi);
        last = std::min(last, major0 - lo);
    }
    for (long long i = first; i <= last; ++i) {
        const long long major = major0 + dir * i;
        const long long minor =
            xMajor ? from.y + MulDivRound(i, dy, steps) : from.x + MulDivRound(i, dx, steps);
        Stamp(cov, xMajor ? major : minor, xMajor ? minor : major, pen);
    }
    cov.ApplyTo(*this, mode);
}

void MonoBitmap::FrameRect(const Rect& rc, DrawMode mode)
{
    Rectangle(rc, 1, mode, false);
}

void MonoBitmap::FocusRect(const Rect& rc)
{
    const Rect r = Normalized(rc);
    if (r.IsRectEmpty())
        return;
    Coverage cov(*this, r);
    auto dot = [&](long long x, long long y) {
        if (((x + y) & 1) == 0)
            cov.Pixel(x, y);
    };
    for (long long x = std::max(r.left, 0); x < std::min(r.right, m_width); ++x) {
        dot(x, r.top);
        dot(x, r.bottom - 1LL);
    }
    for (long long y = std::max(r.top, 0); y < std::min(r.bottom, m_height); ++y) {
        dot(r.left, y);
        dot(r.right - 1LL, y);
    }
    cov.ApplyTo(*this, DrawMode::Not);
}

void MonoBitmap::Rectangle(const Rect& rc, int penWidth, DrawMode mode, bool filled)
{
    const Rect r = Normalized(rc);
    if (r.IsRectEmpty())
        return;
    const long long pen = std::max(penWidth, 1);
    Coverage cov(*this, r);
    if (filled) {
        cov.Block(r.left, r.top, r.right, r.bottom);
    } else {
        cov.Block(r.left, r.top, r.right, std::min<long long>(r.top + pen, r.bottom));
        cov.Block(r.left, std::max<long long>(r.bottom - pen, r.top), r.right, r.bottom);
        cov.Block(r.left, r.top, std::min<long long>(r.left + pen, r.right), r.bottom);
        cov.Block(std::max<long long>(r.right - pen, r.left), r.top, r.right, r.bottom);
    }
    cov.ApplyTo(*this, mode);
}

void MonoBitmap::Ellipse(const Rect& rc, int penWidth, DrawMode mode, bool filled)
{
    const Rect r = Normalized(rc);
    if (r.IsRectEmpty())
        return;
    const long long pen = std::max(penWidth, 1);
    const Box outer{r.left, r.top, r.right, r.bottom};
    const Box inner{outer.left + pen, outer.top + pen, outer.right - pen, outer.bottom - pen};
    Coverage cov(*this, r);
    // The outline is the ellipse less the one inset by the pen width.
    for (long long y = std::max(r.top, 0); y < std::min(r.bottom, m_height); ++y) {
        long long x0 = 0, x1 = 0;
        if (!EllipseSpan(outer, y, x0, x1))
            continue;
        long long i0 = 0, i1 = 0;
        if (filled || !EllipseSpan(inner, y, i0, i1)) {
            cov.Span(y, x0, x1);
        } else {
            cov.Span(y, x0, i0);
            cov.Span(y, i1, x1);
        }
    }
    cov.ApplyTo(*this, mode);
}

} // namespace plat
