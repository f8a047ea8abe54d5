#include "editview/canvas/bevelframe.h"

#include "editview/canvas/colourblit.h"

#include <algorithm>

namespace ev {

namespace {

// A one-pixel pen that draws from its position to a point on the same row
// or column, leaving the end pixel out, as the frame's rules expect.
class Pen
{
  public:
    explicit Pen(QImage& image) : m_image(image) {}

    void MoveTo(int x, int y) { m_at = {x, y}; }
    void LineTo(int x, int y, QRgb colour)
    {
        const int dx = x > m_at.x ? 1 : (x < m_at.x ? -1 : 0);
        const int dy = y > m_at.y ? 1 : (y < m_at.y ? -1 : 0);
        if (dx != 0 || dy != 0) {
            // Filled as a one-pixel band: a pixel at a time costs a check of
            // the picture per pixel, and the frame is drawn on every paint.
            const QPoint last(x - dx, y - dy);
            FillArea(m_image,
                     QRect(QPoint(std::min(m_at.x, last.x()), std::min(m_at.y, last.y())),
                           QPoint(std::max(m_at.x, last.x()), std::max(m_at.y, last.y()))),
                     colour);
        }
        m_at = {x, y};
    }

  private:
    QImage& m_image;
    plat::Point m_at;
};

} // namespace

void Draw3DFrame(QImage& image, const plat::Rect& rc, bool sunken)
{
    // White inside the grey ring, as a memory picture's brush fills it.
    FillArea(image, QRect(rc.left + 3, rc.top + 3, rc.Width() - 6, rc.Height() - 6), qRgb(0xFF, 0xFF, 0xFF));
    Draw3DFrameRings(image, rc, sunken);
}

void Draw3DFrameRings(QImage& image, const plat::Rect& rc, bool sunken)
{
    const QRgb black = qRgb(0, 0, 0);
    const QRgb dark = qRgb(0x80, 0x80, 0x80);
    const QRgb light = qRgb(0xDF, 0xDF, 0xDF);
    const QRgb white = qRgb(0xFF, 0xFF, 0xFF);
    const QRgb a = sunken ? black : white;
    const QRgb b = sunken ? dark : light;
    const QRgb c = sunken ? light : dark;
    const QRgb d = sunken ? white : black;
    const int l = rc.left;
    const int t = rc.top;
    const int r = rc.right - 1;
    const int bt = rc.bottom - 1;

    Pen pen(image);
    pen.MoveTo(l, bt - 1);
    pen.LineTo(l, t, a);
    pen.LineTo(r, t, a);
    pen.LineTo(r, bt, d);
    pen.LineTo(l - 1, bt, d);
    for (int i = 1; i <= 2; ++i) {
        pen.MoveTo(l + i, bt - i - 1);
        pen.LineTo(l + i, t + i, b);
        pen.LineTo(r - i, t + i, b);
        pen.LineTo(r - i, bt - i, c);
        pen.LineTo(l + i - 1, bt - i, c);
    }
    const QRect inner(l + 3, t + 3, rc.right - 3 - (l + 3), rc.bottom - 3 - (t + 3));
    FillRing(image, inner, 1, qRgb(0xC0, 0xC0, 0xC0), image.rect());
}

} // namespace ev
