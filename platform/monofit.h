#pragma once
// Monochrome pictures shown smaller or larger than they are: the size a
// picture takes in a box, and the picture stretched so that black survives.
#include "platform/geometry.h"
#include "platform/monobitmap.h"

namespace plat {

// The size a picture takes in a box: unchanged when it fits, else scaled to
// the side that overflows by more pixels (the height on a tie).
Size FitIntoBox(Size picture, Size box);

// picture stretched to width x height (each at least 1): enlarging repeats
// pixels; shrinking makes a pixel black when any pixel it covers is black.
MonoBitmap StretchBlackOnWhite(const MonoBitmap& picture, int width, int height);

} // namespace plat
