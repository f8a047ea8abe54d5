// The view's picture on screens of any scale: every view pixel becomes a
// square of a whole number of device pixels with exactly its colour, and
// lands on whole device pixels.
#include "editview/canvas/viewpixels.h"

#include <QPainter>
#include <QRegion>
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

TEST(ViewPixels, BackgroundFilledInWholeSquares)
{
    // Two bands with a gap between them, as left around the display.
    const QRegion bands = QRegion(0, 0, 2, 7) + QRegion(4, 3, 3, 2);
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        const int scale = ev::PixelScale(ratio);
        QImage screen(20, 20, QImage::Format_RGB32);
        screen.fill(qRgb(0xFF, 0, 0));
        screen.setDevicePixelRatio(ratio);
        {
            QPainter painter(&screen);
            ev::FillViewPixels(painter, bands, qRgb(0, 0x80, 0x80));
        }
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                const QRgb expected =
                    bands.contains(QPoint(x / scale, y / scale)) ? qRgb(0, 0x80, 0x80) : qRgb(0xFF, 0, 0);
                ASSERT_EQ(screen.pixel(x, y), expected) << "ratio " << ratio << " at " << x << ", " << y;
            }
        }
    }
}

TEST(ViewPixels, PictureReusedUnlessTooSmall)
{
    QImage store;
    EXPECT_EQ(ev::ReusedPicture(store, QSize(6, 4)).size(), QSize(6, 4));
    // Too low: the store grows to hold both sizes.
    QImage taller = ev::ReusedPicture(store, QSize(3, 5));
    EXPECT_EQ(store.size(), QSize(6, 5));
    EXPECT_EQ(taller.size(), QSize(3, 5));
    // What is painted lands in the store, row by row at its pitch.
    taller.fill(qRgb(1, 2, 3));
    EXPECT_EQ(store.pixel(2, 4), qRgb(1, 2, 3));
    const uchar* memory = store.constBits();
    for (const QSize size : {QSize(6, 5), QSize(1, 1)})
        EXPECT_EQ(ev::ReusedPicture(store, size).constBits(), memory) << size.width() << "x" << size.height();
}

} // namespace
