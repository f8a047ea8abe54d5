#pragma once
// What the edit view puts on the screen: its layers painted into a picture
// of view pixels, and that picture drawn with every view pixel a square of
// a whole number of device pixels, whatever the screen's scale, so the
// display's pixels and the one-pixel marks stay sharp.
#include "platform/geometry.h"

#include <QImage>

class CFeedbackOverlay;
class QPainter;
class QRegion;

namespace ev {

// The layers, bottom to top, in view pixels at scroll position 0.
struct ViewLayers
{
    QRgb background = 0;
    const QImage* devicePicture = nullptr; // at (0, 0)
    const QImage* composition = nullptr;
    plat::Point compositionAt;
    const CFeedbackOverlay* feedback = nullptr;
};

// Paints into target the part of the view that starts at `at`.
void PaintViewArea(QImage& target, plat::Point at, const ViewLayers& layers);

// The part of area (view pixels) that PaintViewArea has to paint: the rest
// shows nothing but the background.
QRect PictureArea(const QRect& area, const ViewLayers& layers);

// A picture of size that paints into store's pixels, store grown first if
// it is smaller, so that paints do not each map fresh memory.
QImage ReusedPicture(QImage& store, QSize size);

// Device pixels per view pixel on a screen of this device-pixel ratio.
int PixelScale(qreal devicePixelRatio);

// Draws picture with its top-left at view pixel `at` on the painter's
// device, each pixel a square of PixelScale device pixels.
void DrawViewPixels(QPainter& painter, const QImage& picture, QPoint at);

// Fills region (view pixels) on the painter's device with colour, each view
// pixel a square of PixelScale device pixels.
void FillViewPixels(QPainter& painter, const QRegion& region, QRgb colour);

} // namespace ev
