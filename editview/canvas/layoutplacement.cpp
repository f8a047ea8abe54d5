/*
 * Works out where pictures, texts and strokes land on the cell grid, and turns away symbols that
 * cover too many cells. PlacementBox gives the whole-cell box, PictureOffset the margins inside
 * it, and BoxedPicture uses those margins to draw the picture into a new bitmap. The functions
 * keep no state between calls.
 */
#include "editview/canvas/layoutplacement.h"

#include "model/displaypage.h"
#include "model/quobject.h"
#include "model/symbolcells.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <algorithm>
#include <new>

namespace {

// Rounds values from 0 up to whole units: 17 with unit 8 gives 24, and 16 stays 16. A unit of 0 or
// less leaves the value alone.
int RoundUp(int value, int unit)
{
    return unit > 0 ? (value + unit - 1) / unit * unit : value;
}

plat::Point CellOf(plat::Point p, plat::Size cellSize)
{
    return {cellSize.cx > 0 ? p.x / cellSize.cx * cellSize.cx : p.x,
            cellSize.cy > 0 ? p.y / cellSize.cy * cellSize.cy : p.y};
}

} // namespace

plat::Rect PlacementBox(plat::Point cell, plat::Size picture, plat::Size cellSize)
{
    const plat::Size box{RoundUp(picture.cx, cellSize.cx), RoundUp(picture.cy, cellSize.cy)};
    // With an even number of cells the extra one goes to the right: a picture 30 wide in cells of
    // 8 takes 4 cells, and (4 - 1) / 2 = 1 of them lies left of the clicked cell.
    const int cellsLeft = cellSize.cx > 0 ? (box.cx / cellSize.cx - 1) / 2 * cellSize.cx : 0;
    return plat::Rect::FromPointSize({cell.x - cellsLeft, cell.y}, box);
}

plat::Point PictureOffset(plat::Size box, plat::Size picture)
{
    return {(box.cx - picture.cx) / 2, (box.cy - picture.cy) / 2};
}

std::unique_ptr<plat::MonoBitmap> BoxedPicture(const plat::MonoBitmap& picture, plat::Size box)
{
    std::unique_ptr<plat::MonoBitmap> boxed;
    try {
        boxed = std::make_unique<plat::MonoBitmap>(box.cx, box.cy);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    const plat::Point at = PictureOffset(box, picture.GetSize());
    boxed->BitBlt(at.x, at.y, picture.Width(), picture.Height(), &picture, 0, 0, plat::RasterOp::SrcCopy);
    return boxed;
}

// The probe covers both rows of the text, so an object in the second row is
// found before the user types, not after.
int TextRoom(const CDisplayPage& page, plat::Point cell, plat::Size cellSize, int bandRight, int rows,
             const CQuObject* self)
{
    if (cellSize.cx <= 0 || cellSize.cy <= 0)
        return 0;
    int room = std::max(0, (bandRight - cell.x) / cellSize.cx);
    const plat::Rect probe{cell.x, cell.y, cell.x + room * cellSize.cx, cell.y + rows * cellSize.cy};
    for (int i = 0; i < page.GetObjectCount() && room > 0; ++i) {
        if (page.GetObjectAt(i) == self)
            continue;
        const plat::Rect rc = page.GetObjectAt(i)->GetRect();
        plat::Rect common;
        if (!common.IntersectRect(rc, probe))
            continue;
        // A cell the object covers in part does not count: with cells of 8, cell.x = 16 and
        // rc.left = 50 leave 34 / 8 = 4 cells. Taking the minimum makes the order of the page's
        // objects irrelevant.
        room = rc.left <= cell.x ? 0 : std::min(room, (rc.left - cell.x) / cellSize.cx);
    }
    return room;
}

std::vector<plat::Point> StrokeStamps(const plat::Rect& band, plat::Size cellSize, plat::Size symbol)
{
    plat::Rect n = band;
    n.NormalizeRect();
    // A band that normalising changes is walked from the bottom-right cell of the normalised band
    // with negative steps. For a horizontal band from 0 to 40 and a symbol 16 wide, the stamps are
    // at 0, 16, 32 forward and 40, 24, 8 backward.
    const bool forward = n == band;
    plat::Point start = CellOf(n.TopLeft(), cellSize);
    plat::Point end = CellOf(n.BottomRight(), cellSize);
    plat::Point step = start.x == end.x ? plat::Point{0, symbol.cy} : plat::Point{symbol.cx, 0};
    if (!forward) {
        std::swap(start, end);
        step = {-step.x, -step.y};
    }
    std::vector<plat::Point> stamps{start};
    // A symbol without size would never get anywhere.
    if (step == plat::Point{0, 0})
        return stamps;
    const auto within = [&](plat::Point p) {
        return forward ? p.x <= end.x && p.y <= end.y : p.x >= end.x && p.y >= end.y;
    };
    for (plat::Point p{start.x + step.x, start.y + step.y}; within(p); p = {p.x + step.x, p.y + step.y})
        stamps.push_back(p);
    return stamps;
}

bool SymbolFitsDevice(plat::Size size, plat::Size cellSize)
{
    const long long cells = SymbolCells(size.cx, size.cy, cellSize.cx, cellSize.cy);
    // Exactly the maximum still fits; the message appears only above it.
    if (cells <= kMaxSymbolCells)
        return true;
    plat::MessageBoxFormat(IDS_SYMBOL_TOO_LARGE, cells, kMaxSymbolCells);
    return false;
}
