#pragma once
// Drawing on the edit view's colour pictures by the rules the layout relies
// on: a monochrome picture is ink where it is black and paper where it is
// white, enlarged by a whole factor so that each of its pixels stays a
// square; a mask combines a colour by exclusive-or where it is white.
// Pictures are 32 bits per pixel.
#include "model/editorsettings.h"
#include "platform/geometry.h"
#include "platform/monobitmap.h"

#include <QImage>

namespace ev {

// A configured colour (0x00BBGGRR) on the screen; the settings' palette flag is dropped.
QRgb ScreenColour(COLORREF colour);

// The part area of src (source pixels outside src count as white), each
// pixel enlarged to zoom x zoom, with its top-left at `at` in dst. Only the
// pixels inside clip change. A null src is all white.
void StretchMono(QImage& dst, const plat::MonoBitmap* src, const plat::Rect& area, plat::Point at, int zoom,
                 QRgb ink, QRgb paper, const QRect& clip);

// Every pixel of dst under a white pixel of mask (its top-left at `at`)
// becomes itself exclusive-or colour; only inside clip.
void XorMask(QImage& dst, const plat::MonoBitmap& mask, plat::Point at, QRgb colour, const QRect& clip);

// src (32 bits per pixel) copied into dst with its top-left at `at`.
void CopyPicture(QImage& dst, plat::Point at, const QImage& src);

// Every pixel of area (within dst) becomes colour.
void FillArea(QImage& dst, const QRect& area, QRgb colour);

// The ring of width pixels just inside rc, only inside clip.
void FillRing(QImage& dst, const QRect& rc, int width, QRgb colour, const QRect& clip);

} // namespace ev
