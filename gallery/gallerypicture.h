#pragma once
// A symbol's picture as the gallery shows it: black pixels in the ink
// colour, white ones white, shrunk so that black survives.
#include "platform/monobitmap.h"

#include <QImage>

// picture stretched to width x height (each at least 1): enlarging repeats
// pixels; shrinking makes a pixel black when any pixel it covers is black.
plat::MonoBitmap StretchBlackOnWhite(const plat::MonoBitmap& picture, int width, int height);

// The picture with its black pixels in ink.
QImage InkImage(const plat::MonoBitmap& picture, QRgb ink);
