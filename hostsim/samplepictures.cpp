/*
 * Draws the sample's page backgrounds and symbol states from lines, rectangles and ellipses. Each
 * background is as large as the display and takes its vertical positions from the shared work
 * area, so a taller geometry stretches or shifts the figures without touching the title band. The
 * symbol states have fixed sizes of whole 8 x 8 cells, which lets them be cut into tiles without a
 * remainder.
 */
#include "hostsim/samplepictures.h"

namespace hostsim {

namespace {

using plat::DrawMode;
using plat::Rect;

constexpr DrawMode kInk = DrawMode::Black;

// The area between the title band and the bottom line.
Rect Work(const plat::DisplayGeometry& g)
{
    // The bottom lies half a footer height above the display's edge: height 128 and footer height
    // 16 give 120.
    return {0, g.titleHeight, g.width, g.height - g.footerHeight / 2};
}

} // namespace

plat::MonoBitmap StationPicture(const plat::DisplayGeometry& g)
{
    plat::MonoBitmap bitmap(g.width, g.height);
    const Rect work = Work(g);
    bitmap.Rectangle({work.right - 16, work.top, work.right, work.bottom}, 1, kInk, false);
    // Starting at the middle of the work area leaves the upper half of the tank empty, and the
    // inset of 2 keeps the filling off the frame.
    bitmap.Fill({work.right - 14, (work.top + work.bottom) / 2, work.right - 2, work.bottom - 2},
                plat::RasterOp::Blackness);
    // The two lines, 2 pixels apart, are the pipe's walls and end at the tank's left edge.
    bitmap.Line({0, work.bottom - 1}, {work.right - 16, work.bottom - 1}, 1, kInk);
    bitmap.Line({0, work.bottom - 3}, {work.right - 16, work.bottom - 3}, 1, kInk);
    return bitmap;
}

plat::MonoBitmap MotorPicture(const plat::DisplayGeometry& g)
{
    plat::MonoBitmap bitmap(g.width, g.height);
    const Rect work = Work(g);
    const Rect motor{work.right - 48, work.top, work.right - 16, work.bottom};
    bitmap.Ellipse(motor, 2, kInk, false);
    bitmap.Line({motor.left + 8, motor.top + 8}, {motor.right - 8, motor.bottom - 8}, 1, kInk);
    bitmap.Line({motor.left + 8, motor.bottom - 8}, {motor.right - 8, motor.top + 8}, 1, kInk);
    const int shaft = (work.top + work.bottom) / 2;
    // The shaft fills the 16 pixels that the motor's box leaves free at the right.
    bitmap.Rectangle({motor.right, shaft - 2, work.right, shaft + 2}, 1, kInk, true);
    return bitmap;
}

plat::MonoBitmap ChartPicture(const plat::DisplayGeometry& g)
{
    plat::MonoBitmap bitmap(g.width, g.height);
    const Rect work = Work(g);
    bitmap.Line({8, work.top}, {8, work.bottom - 4}, 1, kInk);
    bitmap.Line({8, work.bottom - 4}, {work.right - 8, work.bottom - 4}, 1, kInk);
    const int heights[] = {6, 14, 22, 18, 10, 26, 20, 12};
    for (int i = 0; i < 8; ++i) {
        // Bars are 16 wide with gaps of 8, so they start at 24, 48 and so on up to 192 and the
        // last one ends at 208, whatever the display's width.
        const int left = 24 + i * 24;
        bitmap.Rectangle({left, work.bottom - 4 - heights[i], left + 16, work.bottom - 4}, 1, kInk,
                         i % 2 == 0);
    }
    return bitmap;
}

plat::MonoBitmap BayPicture(const plat::DisplayGeometry& g)
{
    plat::MonoBitmap bitmap(g.width, g.height);
    const Rect work = Work(g);
    bitmap.Rectangle({0, work.top, g.width, work.top + 3}, 1, kInk, true);
    // Stopping 40 before the right edge keeps the last feeder clear of it: a width of 240 gives x
    // = 20, 100 and 180.
    for (int x = 20; x < g.width - 40; x += 80) {
        bitmap.Line({x, work.top + 3}, {x, work.bottom}, 1, kInk);
        bitmap.Rectangle({x - 4, work.top + 12, x + 5, work.top + 21}, 1, kInk, false);
    }
    return bitmap;
}

std::array<plat::MonoBitmap, 4> IndicatorStates()
{
    std::array<plat::MonoBitmap, 4> states{plat::MonoBitmap(8, 8), plat::MonoBitmap(8, 8),
                                           plat::MonoBitmap(8, 8), plat::MonoBitmap(8, 8)};
    const Rect cell{1, 1, 7, 7};
    // All four states share the outline; state 0 is left at that and the others are drawn over it.
    for (auto& state : states)
        state.Rectangle(cell, 1, kInk, false);
    states[1].Rectangle(cell, 1, kInk, true);
    states[2].Line({1, 6}, {7, 0}, 1, kInk);
    states[3].Line({1, 1}, {7, 7}, 1, kInk);
    states[3].Line({1, 6}, {7, 0}, 1, kInk);
    return states;
}

std::array<plat::MonoBitmap, 4> LampStates()
{
    std::array<plat::MonoBitmap, 4> states{plat::MonoBitmap(16, 16), plat::MonoBitmap(16, 16),
                                           plat::MonoBitmap(16, 16), plat::MonoBitmap(16, 16)};
    const Rect lamp{1, 1, 15, 15};
    for (auto& state : states)
        state.Ellipse(lamp, 1, kInk, false);
    states[1].Ellipse(lamp, 1, kInk, true);
    states[2].Line({3, 3}, {13, 13}, 2, kInk);
    states[2].Line({3, 12}, {13, 2}, 2, kInk);
    states[3].Ellipse(lamp, 1, kInk, true);
    states[3].Fill({1, 1, 15, 8}, plat::RasterOp::Whiteness);
    // Clearing the upper half also wiped that part of the outline, so it is drawn again last.
    states[3].Ellipse(lamp, 1, kInk, false);
    return states;
}

} // namespace hostsim
