#pragma once
// A symbol's picture as the gallery shows it: black pixels in the ink
// colour, white ones white, shrunk so that black survives.
#include "platform/monobitmap.h"
#include "platform/monofit.h"

#include <QImage>

using plat::StretchBlackOnWhite;

// The picture with its black pixels in ink.
QImage InkImage(const plat::MonoBitmap& picture, QRgb ink);
