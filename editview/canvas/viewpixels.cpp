/*
 * Composes the layers of a view area into a picture and puts it on a painter with each view pixel
 * a whole square of device pixels. PictureArea tells how little has to be composed, ReusedPicture
 * lends the memory, PaintViewArea fills a picture and DrawViewPixels shows one, while
 * FillViewPixels covers plain areas without a picture. Both drawing functions go through
 * BeginDevicePixels, so they agree on scale and position.
 */
#include "editview/canvas/viewpixels.h"

#include "editview/canvas/colourblit.h"
#include "editview/canvas/feedbackoverlay.h"

#include <QColor>
#include <QPaintDevice>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace ev {

namespace {

// Each pixel repeated into a scale x scale square.
QImage Enlarge(const QImage& picture, int scale)
{
    // Pixels are read as 32-bit values, so picture must have such a format. Only the first row of
    // each square is built pixel by pixel; the rest are copies of it.
    QImage large(picture.width() * scale, picture.height() * scale, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        auto* first = reinterpret_cast<QRgb*>(large.scanLine(y * scale));
        for (int x = 0; x < picture.width(); ++x)
            std::fill_n(first + x * scale, scale, from[x]);
        for (int i = 1; i < scale; ++i)
            std::copy_n(first, large.width(), reinterpret_cast<QRgb*>(large.scanLine(y * scale + i)));
    }
    return large;
}

// Sets the painter to device pixels, where nothing is scaled but by the whole
// factor, and returns that factor.
int BeginDevicePixels(QPainter& painter)
{
    // The scale of 1 / ratio cancels the device's own scaling. The state saved here stays on the
    // painter's stack, so the caller has to restore it.
    const qreal ratio = painter.device()->devicePixelRatio();
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    return PixelScale(ratio);
}

} // namespace

QRect PictureArea(const QRect& area, const ViewLayers& layers)
{
    // Figures may lie beyond both pictures, so while one is shown nothing can be left out.
    if (layers.feedback != nullptr && !layers.feedback->IsEmpty())
        return area;
    QRect covered;
    if (layers.devicePicture != nullptr)
        covered = layers.devicePicture->rect();
    if (layers.composition != nullptr)
        covered |= QRect(layers.compositionAt.x, layers.compositionAt.y, layers.composition->width(),
                         layers.composition->height());
    return area.intersected(covered);
}

QImage ReusedPicture(QImage& store, QSize size)
{
    if (store.width() < size.width() || store.height() < size.height())
        store = QImage(size.expandedTo(store.size()), QImage::Format_RGB32);
    // The returned image only borrows store's pixels, so it must not be used once store is
    // destroyed or replaced. Its line length is store's, which may be wider, and earlier contents
    // remain until painted over.
    return {store.bits(), size.width(), size.height(), store.bytesPerLine(), QImage::Format_RGB32};
}

void PaintViewArea(QImage& target, plat::Point at, const ViewLayers& layers)
{
    // The background only where the composition, which covers all of its
    // place, will not be copied over it.
    const QRect covered = layers.composition != nullptr && layers.devicePicture == nullptr
                              ? QRect(layers.compositionAt.x - at.x, layers.compositionAt.y - at.y,
                                      layers.composition->width(), layers.composition->height())
                              : QRect();
    for (const QRect& band : QRegion(target.rect()).subtracted(covered))
        FillArea(target, band, layers.background);
    if (layers.devicePicture != nullptr)
        CopyPicture(target, {-at.x, -at.y}, *layers.devicePicture);
    if (layers.composition != nullptr)
        CopyPicture(target, {layers.compositionAt.x - at.x, layers.compositionAt.y - at.y},
                    *layers.composition);
    // This comes last because the figures invert the finished pixels beneath them.
    if (layers.feedback != nullptr)
        layers.feedback->Apply(target, at);
}

int PixelScale(qreal devicePixelRatio)
{
    // A ratio of 1.25 gives 1 and 1.5 gives 2; one below 0.5 would round to 0, hence the minimum.
    return std::max(1, static_cast<int>(std::lround(devicePixelRatio)));
}

void DrawViewPixels(QPainter& painter, const QImage& picture, QPoint at)
{
    const int scale = BeginDevicePixels(painter);
    const QPoint device = at * scale;
    if (scale == 1)
        painter.drawImage(device, picture);
    else
        painter.drawImage(device, Enlarge(picture, scale));
    painter.restore();
}

void FillViewPixels(QPainter& painter, const QRegion& region, QRgb colour)
{
    const int scale = BeginDevicePixels(painter);
    // Corner and size are scaled rather than right and bottom, which in QRect are the last pixels
    // inside: x = 3 and width 2 at scale 2 cover 6 to 9.
    for (const QRect& rect : region)
        painter.fillRect(QRect(rect.topLeft() * scale, rect.size() * scale), QColor::fromRgb(colour));
    painter.restore();
}

} // namespace ev
