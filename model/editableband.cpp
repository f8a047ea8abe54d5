#include "model/editableband.h"

#include <algorithm>

namespace {

// The transfer writes the background from this cell row on.
constexpr int kFirstWrittenRow = 2;

} // namespace

plat::Rect EditableBand(plat::Size display, plat::Size cell, int titleHeight)
{
    if (cell.cx <= 0 || cell.cy <= 0 || display.cx <= 0 || display.cy <= 0)
        return {};
    // A title band taller than the two rows pushes the band down by whole rows.
    const int title = std::clamp(titleHeight, 0, display.cy);
    const int titleRows = std::max(kFirstWrittenRow, title / cell.cy + (title % cell.cy != 0 ? 1 : 0));
    const int top = titleRows * cell.cy;
    // Nor is the last whole row written: the bottom line lives there.
    const int bottom = (display.cy / cell.cy - 1) * cell.cy;
    const int right = display.cx / cell.cx * cell.cx;
    if (bottom <= top || right <= 0)
        return {};
    return {0, top, right, bottom};
}
