#pragma once
// Where the layout tools put things, in display pixels: the box a picture is
// placed in, the room a new text has, and the stamps of a stroke.
#include "platform/geometry.h"
#include "platform/monobitmap.h"

#include <memory>
#include <vector>

class CDisplayPage;
class CQuObject;

// The box of a picture of that size clicked at cell: whole cells, centred
// horizontally on the cell and starting at its row.
plat::Rect PlacementBox(plat::Point cell, plat::Size picture, plat::Size cellSize);
// Where the picture lies inside its box.
plat::Point PictureOffset(plat::Size box, plat::Size picture);
// A new bitmap of the box's size with the picture centred on white; null
// when it cannot be made.
std::unique_ptr<plat::MonoBitmap> BoxedPicture(const plat::MonoBitmap& picture, plat::Size box);

// How many cells a text at cell may take: up to the band's right edge or the
// nearest object to the right within the text's rows (two for a new text);
// 0 when an object that starts at or left of the cell is in the way. An
// object's own text leaves the object itself out.
int TextRoom(const CDisplayPage& page, plat::Point cell, plat::Size cellSize, int bandRight, int rows = 2,
             const CQuObject* self = nullptr);

// True when the device takes a four-state object of that size; otherwise
// false, having said how many cells it would cover and how many the device
// takes, so that it is neither made nor placed.
bool SymbolFitsDevice(plat::Size size, plat::Size cellSize);

// The display positions a stroke stamps the symbol at: from the start cell of
// the band toward its end in steps of the symbol's width (or height when the
// band is vertical); the first position at least once.
std::vector<plat::Point> StrokeStamps(const plat::Rect& band, plat::Size cellSize, plat::Size symbol);
