#pragma once
// The pictures of the sample device, drawn from figures: page backgrounds of
// the display's size and the four states of the two symbols.
#include "hostsim/sampledisplay.h"
#include "platform/monobitmap.h"

#include <array>

namespace hostsim {

plat::MonoBitmap StationPicture(const plat::DisplayGeometry& g); // a frame, a pipe and a tank
plat::MonoBitmap MotorPicture(const plat::DisplayGeometry& g);   // a motor on its shaft
plat::MonoBitmap ChartPicture(const plat::DisplayGeometry& g);   // a bar chart on axes
plat::MonoBitmap BayPicture(const plat::DisplayGeometry& g);     // a busbar with feeders

// One cell: an outline, filled, a diagonal, a cross.
std::array<plat::MonoBitmap, 4> IndicatorStates();
// 2 x 2 cells: a lamp off, on, failed (crossed) and half lit.
std::array<plat::MonoBitmap, 4> LampStates();

} // namespace hostsim
