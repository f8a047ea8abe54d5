#pragma once
// Which scroll bars a view needs to show its drawing, decided before it
// paints. The drawing may depend on the width it is shown in (tiles that
// wrap), so it is asked again for the width a vertical bar leaves.
#include "platform/geometry.h"

#include <functional>

struct ScrollBarNeed
{
    bool horizontal = false;
    bool vertical = false;

    bool operator==(const ScrollBarNeed&) const = default;
};

// area: what the view shows without bars; bars: the vertical bar's width and
// the horizontal bar's height; drawingAt: the drawing's size at a width.
ScrollBarNeed NeededScrollBars(plat::Size area, plat::Size bars,
                               const std::function<plat::Size(int width)>& drawingAt);
