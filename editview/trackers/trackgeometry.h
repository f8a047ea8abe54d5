#pragma once
// Where a drag happens: the maps between the view's client pixels and the
// display's or the symbol's pixels at the current zoom and scroll position,
// and the limits a drag keeps to. Divisions truncate toward zero, so a point
// less than one zoomed pixel left of the display still maps to column 0.
#include "platform/geometry.h"

#include <algorithm>

struct TrackGeometry
{
    // Where the symbol's top-left pixel lies in the unscrolled view.
    static constexpr int kSymbolOrigin = 8;

    plat::Point origin{8, 8}; // the display's top-left in the unscrolled view
    plat::Point scroll;
    int zoom = 1;
    int symbolZoom = 1;
    plat::Size cell{8, 8};
    plat::Size display;
    // The rows and columns that objects and background may be moved into.
    plat::Rect band;
    plat::Size symbol;

    int Zoom() const { return std::max(zoom, 1); }
    int SymbolZoom() const { return std::max(symbolZoom, 1); }
    int CellWidth() const { return std::max(cell.cx, 1); }
    int CellHeight() const { return std::max(cell.cy, 1); }

    plat::Point ClientToDisplay(plat::Point c) const
    {
        return {(c.x + scroll.x - origin.x) / Zoom(), (c.y + scroll.y - origin.y) / Zoom()};
    }
    plat::Point DisplayToClient(plat::Point d) const
    {
        return {d.x * Zoom() + origin.x - scroll.x, d.y * Zoom() + origin.y - scroll.y};
    }
    plat::Rect DisplayRectToClient(const plat::Rect& d) const
    {
        const plat::Point topLeft = DisplayToClient(d.TopLeft());
        const plat::Point bottomRight = DisplayToClient(d.BottomRight());
        return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    }
    // The top-left of the cell that holds display pixel d.
    plat::Point CellEdge(plat::Point d) const
    {
        return {d.x / CellWidth() * CellWidth(), d.y / CellHeight() * CellHeight()};
    }
    plat::Point ClientToSymbol(plat::Point c) const
    {
        return {(c.x + scroll.x - kSymbolOrigin) / SymbolZoom(),
                (c.y + scroll.y - kSymbolOrigin) / SymbolZoom()};
    }
    plat::Point SymbolToClient(plat::Point p) const
    {
        return {p.x * SymbolZoom() - scroll.x + kSymbolOrigin, p.y * SymbolZoom() - scroll.y + kSymbolOrigin};
    }
    // The display and the symbol on the client area: feedback stays inside.
    plat::Rect DisplayClientRect() const
    {
        return DisplayRectToClient(plat::Rect{0, 0, display.cx, display.cy});
    }
    plat::Rect SymbolClientRect() const
    {
        const plat::Point topLeft = SymbolToClient({0, 0});
        const plat::Point bottomRight = SymbolToClient({symbol.cx, symbol.cy});
        return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    }
    // Client pixels as the feedback overlay counts them: from the unscrolled view.
    plat::Rect ToView(plat::Rect client) const
    {
        client.OffsetRect(scroll.x, scroll.y);
        return client;
    }
    plat::Point ToView(plat::Point client) const { return {client.x + scroll.x, client.y + scroll.y}; }
};
