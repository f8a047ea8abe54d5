/*
 * Paints a symbol scene into an image from back to front: raised frame, enlarged picture, grid,
 * then selection ring. Positions are worked out in view pixels and shifted by -at, so neighbouring
 * partial repaints join up. The grid is XORed onto pixels the picture has just overwritten; run
 * over an area that already shows its grid, the same pass would erase it.
 */
#include "editview/symbol/symbolpainter.h"

#include "editview/canvas/bevelframe.h"
#include "editview/canvas/colourblit.h"

#include <algorithm>
#include <vector>

namespace {

// The frame's width around the picture.
constexpr int kFrame = 4;
// White pixels show light grey; a grid line flips a pixel between the two.
const QRgb kPaper = qRgb(0xC0, 0xC0, 0xC0);
const QRgb kInk = qRgb(0, 0, 0);
// The top byte is zero, so flipping leaves alpha alone: 0xC0C0C0 becomes 0 and 0 becomes 0xC0C0C0.
constexpr QRgb kGridFlip = 0xC0C0C0;

QRgb* Row(QImage& image, int y)
{
    // The cast holds only for images with 32-bit pixels.
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}

// The offsets in [from, from + count) of the enlarged picture's grid lines,
// counted from from.
std::vector<int> GridLines(int from, int count, int size, int zoom, int cell)
{
    std::vector<int> lines;
    for (int i = 0; i < count; ++i) {
        if (IsSymbolGridLine(from + i, size, zoom, cell))
            lines.push_back(i);
    }
    return lines;
}

// A grid line is a run of a whole row, or one pixel of a column in every
// other row: a repaint touches only the grid's own pixels.
void XorGrid(QImage& target, plat::Point at, const SymbolScene& scene)
{
    const int width = scene.picture->Width() * scene.zoom;
    const int height = scene.picture->Height() * scene.zoom;
    const QRect area =
        QRect(kSymbolOrigin - at.x, kSymbolOrigin - at.y, width, height).intersected(target.rect());
    if (area.isEmpty())
        return;
    // Offset of the visible part within the enlarged picture: with at.x = 20 the picture starts at
    // -12, the area is cut to 0, and x0 is 20 - 8 = 12.
    const int x0 = area.left() + at.x - kSymbolOrigin;
    const int y0 = area.top() + at.y - kSymbolOrigin;
    const std::vector<int> columns = GridLines(x0, area.width(), width, scene.zoom, scene.cell.cx);
    const std::vector<int> rows = GridLines(y0, area.height(), height, scene.zoom, scene.cell.cy);
    auto row = rows.begin();
    for (int y = 0; y < area.height(); ++y) {
        QRgb* line = Row(target, area.top() + y) + area.left();
        // Both lists ascend, so one iterator keeps pace with y. A grid row skips the column pass,
        // because flipping the crossings twice would leave gaps in the line.
        if (row != rows.end() && *row == y) {
            ++row;
            for (int x = 0; x < area.width(); ++x)
                line[x] ^= kGridFlip;
            continue;
        }
        for (const int x : columns)
            line[x] ^= kGridFlip;
    }
}

} // namespace

plat::Rect SymbolFrameRect(const SymbolScene& scene)
{
    if (scene.picture == nullptr)
        return {};
    const int zoom = std::max(scene.zoom, 1);
    return {kSymbolOrigin - kFrame, kSymbolOrigin - kFrame,
            kSymbolOrigin + scene.picture->Width() * zoom + kFrame,
            kSymbolOrigin + scene.picture->Height() * zoom + kFrame};
}

bool IsSymbolGridLine(int x, int size, int zoom, int count)
{
    if (zoom < 1 || x < 0 || x >= size)
        return false;
    // With size 64 and zoom 4, lines run at 0, 4 and so on up to 60, and at the closing offset 63.
    if (x == size - 1 || (x % zoom == 0 && x <= size - zoom))
        return true;
    // The second line sits just before a cell boundary: with zoom 4 and count 8, x = 31 gives next
    // = 32 and k = 8, so 31 and 32 both run.
    const int next = x + 1;
    const int k = next / zoom;
    return next % zoom == 0 && count > 0 && k % count == 0 && next <= size - zoom;
}

void PaintSymbolArea(QImage& target, plat::Point at, const SymbolScene& scene)
{
    if (scene.picture == nullptr)
        return;
    const int zoom = std::max(scene.zoom, 1);
    plat::Rect frame = SymbolFrameRect(scene);
    frame.OffsetRect(-at.x, -at.y);
    ev::Draw3DFrame(target, frame, false);
    const plat::MonoBitmap& picture = *scene.picture;
    ev::StretchMono(target, &picture, {0, 0, picture.Width(), picture.Height()},
                    {kSymbolOrigin - at.x, kSymbolOrigin - at.y}, zoom, kInk, kPaper, target.rect());
    if (scene.grid && zoom >= kMinGridZoom)
        XorGrid(target, at, SymbolScene{scene.picture, zoom, true, scene.cell, false, {}, 0});
    if (scene.selection) {
        const plat::Rect& s = scene.selected;
        const QRect ring(s.left * zoom + kSymbolOrigin - at.x, s.top * zoom + kSymbolOrigin - at.y,
                         s.Width() * zoom, s.Height() * zoom);
        ev::FillRing(target, ring, 2, scene.selectionColour, target.rect());
    }
}
