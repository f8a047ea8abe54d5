// The view's picture on screens of any scale: every view pixel becomes a
// square of a whole number of device pixels with exactly its colour, and
// lands on whole device pixels.
#include "editview/viewpixels.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <set>

namespace {

struct ScaleCase
{
    qreal ratio;
    int scale;
};

TEST(ViewPixels, WholeSquaresOnEveryScreen)
{
    // Four colours in a pattern that shows any blending or shift.
    QImage picture(5, 3, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 0x80, 0x80), qRgb(0xC0, 0xC0, 0xC0)};
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, colours[(x * 3 + y) % 4]);

    for (const ScaleCase& c : std::vector<ScaleCase>{{1.0, 1}, {1.25, 1}, {1.5, 2}, {2.0, 2}}) {
        EXPECT_EQ(ev::PixelScale(c.ratio), c.scale) << c.ratio;
        QImage screen(40, 30, QImage::Format_RGB32);
        screen.fill(qRgb(0xFF, 0, 0));
        screen.setDevicePixelRatio(c.ratio);
        {
            QPainter painter(&screen);
            ev::DrawViewPixels(painter, picture, QPoint(3, 2));
        }
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                const int vx = x / c.scale - 3;
                const int vy = y / c.scale - 2;
                const bool inside = vx >= 0 && vy >= 0 && vx < picture.width() && vy < picture.height();
                const QRgb expected = inside ? picture.pixel(vx, vy) : qRgb(0xFF, 0, 0);
                ASSERT_EQ(screen.pixel(x, y), expected) << "ratio " << c.ratio << " at " << x << ", " << y;
            }
        }
    }
}

} // namespace
