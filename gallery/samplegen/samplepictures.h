#pragma once
// The sample library's pictures, drawn from figures on the device's 8 x 8
// grid: arrows, pumps and valves, state pictures, frames and lines, the four
// states of the indicator templates, and the gallery buttons.
#include "platform/monobitmap.h"

#include <array>
#include <string>
#include <vector>

namespace samplelib {

// A picture and its names: line 'a' first, then 'b'.
struct NamedPicture
{
    std::vector<std::string> names; // UTF-8
    plat::MonoBitmap picture;
};

enum class Direction { Right, Down, Left, Up };

// An arrow over the whole picture, its head a third of its length.
plat::MonoBitmap Arrow(int width, int height, Direction direction);
// Arrows both ways along the longer side.
plat::MonoBitmap DoubleArrow(int width, int height);

std::vector<NamedPicture> ArrowSymbols();
std::vector<NamedPicture> PumpAndValveSymbols(const plat::MonoBitmap& letterM);
std::vector<NamedPicture> StatePictures();
std::vector<NamedPicture> FrameSymbols();
std::vector<NamedPicture> LineSymbols();

using FourStates = std::array<plat::MonoBitmap, 4>;
FourStates LampStates();
FourStates ValveStates();
FourStates PumpStates();
FourStates SwitchStates();

// 16 x 15 button pictures of the gallery bar.
plat::MonoBitmap ButtonPicture(const plat::MonoBitmap& symbol);
plat::MonoBitmap FieldButton(); // a field with digits
plat::MonoBitmap FaultButton(); // a warning triangle

} // namespace samplelib
