#include "editview/canvas/scrollbarfit.h"

// A bar only takes room, so once needed it stays needed: at most three
// rounds settle it.
ScrollBarNeed NeededScrollBars(plat::Size area, plat::Size bars,
                               const std::function<plat::Size(int width)>& drawingAt)
{
    ScrollBarNeed need;
    for (;;) {
        const int width = area.cx - (need.vertical ? bars.cx : 0);
        const int height = area.cy - (need.horizontal ? bars.cy : 0);
        const plat::Size drawing = drawingAt(width);
        const ScrollBarNeed next{need.horizontal || drawing.cx > width, need.vertical || drawing.cy > height};
        if (next == need)
            return need;
        need = next;
    }
}
