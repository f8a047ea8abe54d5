/*
 * Paints the layout, whole or just the part under an area, into a picture that is reused between
 * calls. Compose paints from back to front: surroundings, background, unselected objects, label,
 * selected objects, grid, marks. DrawObjects runs once for each selection state and depends on
 * m_picture and m_origin, which Compose sets first. Positions are computed for the whole picture,
 * as margin plus display coordinate times zoom, and then shifted by m_origin into the part. The
 * returned reference is to a member that the next Compose replaces.
 */
#include "editview/layout/layoutcomposer.h"

#include "editview/canvas/bevelframe.h"
#include "editview/canvas/colourblit.h"
#include "editview/canvas/viewpixels.h"
#include "model/displaypage.h"
#include "model/quobject.h"

#include <QRegion>

#include <cstdint>

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kGrey = 0xFF808080;
constexpr QRgb kLightGrey = 0xFFC0C0C0;
// Object marks: linked and unlinked objects.
constexpr COLORREF kLinkedInk = 0xFFC000;
// Both inks are COLORREF values with red in the lowest byte, unlike the QRgb constants above, so
// they go through ScreenColour before use.
constexpr COLORREF kUnlinkedInk = 0x800000;
// Links from this value up name no data object.
constexpr std::uint32_t kNoLinkFrom = 0x80000000;
// In picture pixels; the zoom does not widen it.
constexpr int kMarkWidth = 2;

bool IsLinked(const CQuObject& object)
{
    return object.GetLink() != 0 && object.GetLink() < kNoLinkFrom;
}

// The picture of a display rectangle at the zoom.
QRect Scaled(const plat::Rect& rc, int zoom, int margin)
{
    // The margin is not zoomed: with margin 2 and zoom 3, a left edge of 10 lands at 32.
    return {margin + rc.left * zoom, margin + rc.top * zoom, rc.Width() * zoom, rc.Height() * zoom};
}

// The grid combined into dst by exclusive-or, only inside clip: lines
// over whole cells only, with closing lines on the last pixel of the last
// whole cell; displayAt is where display pixel (0, 0) lies in dst.
void XorGrid(QImage& dst, const LayoutScene& scene, QPoint displayAt, const QRect& clip)
{
    if (scene.cell.cx <= 0 || scene.cell.cy <= 0)
        return;
    const int stepX = scene.zoom * scene.cell.cx;
    const int stepY = scene.zoom * scene.cell.cy;
    // Dividing first drops a partial cell: a display 100 wide with cells of 8 at zoom 2 gives 12 *
    // 16 = 192 pixels, not 200.
    const int gw = scene.display.cx / scene.cell.cx * stepX;
    const int gh = scene.display.cy / scene.cell.cy * stepY;
    const QRect area = QRect(displayAt, QSize(gw, gh)).intersected(clip).intersected(dst.rect());
    if (area.isEmpty())
        return;
    // The alpha byte is left out of the mask, so flipped pixels stay opaque.
    const QRgb flip = kLightGrey & 0x00FFFFFF;
    const int first = area.left() - displayAt.x(); // in grid pixels
    const int last = area.right() - displayAt.x();
    // With a step of 1 the last column is already a grid line, and a second flip would undo the
    // first.
    const bool closingColumn = gw - 1 >= first && gw - 1 <= last && (gw - 1) % stepX != 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // The pointer is shifted so that x counts grid pixels. displayAt may be negative, but x
        // starts at first, which keeps each access inside the row.
        auto* line = reinterpret_cast<QRgb*>(dst.scanLine(y)) + displayAt.x();
        const int gy = y - displayAt.y();
        if (gy % stepY == 0 || gy == gh - 1) {
            for (int x = first; x <= last; ++x)
                line[x] ^= flip;
            // The row is fully flipped; going on to the vertical lines would flip the crossings
            // back.
            continue;
        }
        // Starts at the first multiple of the step inside the part: first 5 with step 16 starts at
        // 16, first 0 at 0.
        for (int x = (first + stepX - 1) / stepX * stepX; x <= last; x += stepX)
            line[x] ^= flip;
        if (closingColumn)
            line[gw - 1] ^= flip;
    }
}

} // namespace

plat::Size CLayoutComposer::PictureSize(const LayoutScene& scene)
{
    const int frame = 2 * Margin(scene);
    return {scene.display.cx * scene.zoom + frame, scene.display.cy * scene.zoom + frame};
}

const QImage& CLayoutComposer::Compose(const LayoutScene& scene)
{
    const plat::Size size = PictureSize(scene);
    return Compose(scene, QRect(0, 0, size.cx, size.cy));
}

const QImage& CLayoutComposer::Compose(const LayoutScene& scene, const QRect& area)
{
    const plat::Size size = PictureSize(scene);
    const QRect part = area.intersected(QRect(0, 0, size.cx, size.cy));
    // The origin must be set before anything is drawn, as DrawObjects reads it too.
    m_origin = part.isEmpty() ? QPoint() : part.topLeft();
    m_picture = ev::ReusedPicture(m_store, part.isEmpty() ? QSize() : part.size());
    if (part.isEmpty() || scene.zoom < 1)
        return m_picture;

    // Everything below is placed in whole-picture coordinates, moved by o.
    const QPoint o = m_origin;
    const int z = scene.zoom;
    const int m = Margin(scene);
    const QRect displayRect = Scaled({0, 0, scene.display.cx, scene.display.cy}, z, m);
    if (!displayRect.contains(part)) {
        for (const QRect& band : QRegion(part).subtracted(displayRect))
            ev::FillArea(m_picture, band.translated(-o), qRgb(0xFF, 0xFF, 0xFF));
        // The rectangle is that of the whole picture moved into the part, so a partial repaint
        // shows its piece of the same frame.
        if (!scene.inDevicePicture)
            ev::Draw3DFrameRings(m_picture, {-o.x(), -o.y(), size.cx - o.x(), size.cy - o.y()}, true);
    }

    // Nothing of the page reaches the frame, whatever lies outside the display.
    const QRect clip = part.intersected(displayRect).translated(-o);
    if (clip.isEmpty())
        return m_picture;
    const QRgb paper = scene.inDevicePicture ? ev::ScreenColour(scene.displayColor) : kLightGrey;
    const auto place = [&](const plat::Rect& rc) {
        return plat::Point{m + rc.left * z - o.x(), m + rc.top * z - o.y()};
    };

    const plat::MonoBitmap* background = scene.page != nullptr ? scene.page->GetBackground() : nullptr;
    ev::StretchMono(m_picture, background, {0, 0, scene.display.cx, scene.display.cy}, {m - o.x(), m - o.y()},
                    z, kBlack, paper, clip);
    if (scene.page == nullptr)
        return m_picture;
    // Once a drag has moved, the region's old place is painted over the background without a
    // source bitmap, ahead of the objects, which may still lie on it.
    if (scene.dragMoved && scene.region)
        ev::StretchMono(m_picture, nullptr, *scene.region, place(*scene.region), z, kBlack, paper, clip);

    DrawObjects(scene, false, clip);
    if (const plat::MonoBitmap* label = scene.page->GetLabel()) {
        const plat::Rect at = scene.page->GetLabelRect();
        // The same condition as for the marks in DrawObjects, so the label gets the paper of the
        // unselected objects.
        const QRgb labelPaper = scene.showObjects && z > 1 ? kGrey : paper;
        ev::StretchMono(m_picture, label, {0, 0, at.Width(), at.Height()}, place(at), z, kBlack, labelPaper,
                        clip);
    }
    // Selected objects come after the label and so lie over it; once a drag has moved they are
    // left out here.
    if (!scene.dragMoved)
        DrawObjects(scene, true, clip);

    // The exclusive-or works on what is already painted, so the grid has to follow all objects and
    // run once.
    if (scene.grid && z > 1)
        XorGrid(m_picture, scene, QPoint(m, m) - o, clip);

    if (!scene.dragMoved) {
        // Equals the selected ink in DrawObjects. The rings come after the grid, which would
        // otherwise flip their colour.
        const QRgb mark = scene.activePane ? ev::ScreenColour(scene.backgroundColor) : kGrey;
        for (int i = 0; i < scene.page->GetObjectCount(); ++i) {
            if (scene.page->IsSelected(i))
                ev::FillRing(m_picture, Scaled(scene.page->GetObjectAt(i)->GetRect(), z, m).translated(-o),
                             kMarkWidth, mark, clip);
        }
        if (scene.region)
            ev::FillRing(m_picture, Scaled(*scene.region, z, m).translated(-o), kMarkWidth, mark, clip);
    }
    return m_picture;
}

void CLayoutComposer::DrawObjects(const LayoutScene& scene, bool selected, const QRect& clip)
{
    const int z = scene.zoom;
    const int m = Margin(scene);
    const QRgb paper = scene.inDevicePicture ? ev::ScreenColour(scene.displayColor) : kLightGrey;
    const bool marks = scene.showObjects && z > 1;
    const QRgb selectedInk = scene.activePane ? ev::ScreenColour(scene.backgroundColor) : kGrey;
    for (int i = 0; i < scene.page->GetObjectCount(); ++i) {
        // The two passes together take each object once; within a pass a higher index is painted
        // later and lies on top.
        if (scene.page->IsSelected(i) != selected)
            continue;
        const CQuObject& object = *scene.page->GetObjectAt(i);
        QRgb ink = kBlack;
        QRgb objectPaper = paper;
        if (selected) {
            // Selection wins over the link colours, and the object keeps the page's paper instead
            // of the grey one.
            ink = selectedInk;
        } else if (marks) {
            ink = ev::ScreenColour(IsLinked(object) ? kLinkedInk : kUnlinkedInk);
            objectPaper = kGrey;
        }
        // An object without a picture shows as a white box of its size.
        const plat::Rect rc = object.GetRect();
        // The source area comes from the object's rectangle, not from the size of its bitmap.
        ev::StretchMono(m_picture, object.GetCurrentBitmap(), {0, 0, rc.Width(), rc.Height()},
                        {m + rc.left * z - m_origin.x(), m + rc.top * z - m_origin.y()}, z, ink, objectPaper,
                        clip);
    }
}
