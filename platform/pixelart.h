#pragma once
// The bundle's pictures are pixel art at their natural size. Scaled by whole
// numbers only, every pixel stays a sharp square on screens of any density.
#include "platform/geometry.h"

#include <QImage>

namespace plat {

// The picture scale times as large, each pixel a scale x scale square, with
// that device pixel ratio, so that it shows at its natural size on a screen
// of that density. A scale below 1 counts as 1.
QImage PixelArtAt(const QImage& image, int scale);

// Picture index of a strip of pictures of the given size standing side by
// side; null when the strip holds no such picture.
QImage StripPicture(const QImage& strip, int index, Size picture);

} // namespace plat
