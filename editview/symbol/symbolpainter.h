#pragma once
// What symbol mode shows: the picture enlarged on a raised frame, white
// pixels light grey, with the pixel grid from zoom 4 up (doubled before
// every cell boundary) and the selection's outline. Painted for the part
// of the view asked for only, so a large symbol at a large zoom costs no
// more per repaint than the pixels that show.
#include "platform/geometry.h"
#include "platform/monobitmap.h"

#include <QImage>

struct SymbolScene
{
    const plat::MonoBitmap* picture = nullptr;
    int zoom = 1;
    bool grid = false;
    plat::Size cell{8, 8};
    bool selection = false;
    plat::Rect selected; // symbol pixels
    QRgb selectionColour = 0;
};

// Where the picture's top-left pixel lies in the view, at scroll position 0.
inline constexpr int kSymbolOrigin = 8;

// The grid shows only from this zoom up.
inline constexpr int kMinGridZoom = 4;

// The frame and picture in view pixels at scroll position 0; empty without a picture.
plat::Rect SymbolFrameRect(const SymbolScene& scene);

// Whether a grid line runs at offset x of the enlarged picture, size wide;
// cells of count pixels are marked by a second line before their boundary.
bool IsSymbolGridLine(int x, int size, int zoom, int count);

// Paints into target the part of the symbol's frame rectangle that starts at `at`.
void PaintSymbolArea(QImage& target, plat::Point at, const SymbolScene& scene);
