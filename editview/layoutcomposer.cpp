/*
 * Builds the layout picture in two stages. Rebuild makes the parts that depend only on sizes,
 * namely the white sheet, the bevel frame and the grid mask, and runs when the stored key no
 * longer matches the scene. Each Compose then paints the page over them inside a clip: background,
 * unselected objects, label, selected objects, grid and finally the selection marks. That order
 * decides what covers what. The picture stays in the composer, so whatever lies outside the clip
 * keeps its earlier pixels.
 */
#include "editview/layoutcomposer.h"

#include "editview/bevelframe.h"
#include "editview/colourblit.h"
#include "model/displaypage.h"
#include "model/quobject.h"

#include <algorithm>

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kGrey = 0xFF808080;
constexpr QRgb kLightGrey = 0xFFC0C0C0;
// Object marks: linked and unlinked objects.
constexpr COLORREF kLinkedInk = 0xFFC000;
constexpr COLORREF kUnlinkedInk = 0x800000;
// Links from this value up name no data object.
constexpr std::uint32_t kNoLinkFrom = 0x80000000;
constexpr int kMarkWidth = 2;

// A link of 0 counts as unlinked too, so both ends of the range take the unlinked ink.
bool IsLinked(const CQuObject& object)
{
    return object.GetLink() != 0 && object.GetLink() < kNoLinkFrom;
}

// The picture of a display rectangle at the zoom.
QRect Scaled(const plat::Rect& rc, int zoom, int margin)
{
    // At zoom 2 with margin 4, a rectangle at (8, 16) sized 16 by 8 lands at (20, 36) sized 32 by
    // 16.
    return {margin + rc.left * zoom, margin + rc.top * zoom, rc.Width() * zoom, rc.Height() * zoom};
}

} // namespace

plat::Size CLayoutComposer::PictureSize(const LayoutScene& scene)
{
    // A framed display of 128 by 64 at zoom 3 gives 392 by 200.
    const int frame = 2 * Margin(scene);
    return {scene.display.cx * scene.zoom + frame, scene.display.cy * scene.zoom + frame};
}

const QImage& CLayoutComposer::Compose(const LayoutScene& scene)
{
    const plat::Size size = PictureSize(scene);
    return Compose(scene, QRect(0, 0, size.cx, size.cy));
}

void CLayoutComposer::Rebuild(const LayoutScene& scene)
{
    const int z = scene.zoom;
    const plat::Size size = PictureSize(scene);
    // At least one pixel each way, because a QImage without extent is a null image that can't be
    // drawn on.
    m_picture = QImage(std::max(size.cx, 1), std::max(size.cy, 1), QImage::Format_RGB32);
    m_picture.fill(Qt::white);
    if (!scene.inDevicePicture)
        ev::Draw3DFrame(m_picture, {0, 0, size.cx, size.cy}, true);

    // Grid lines only over whole cells, with closing lines at the last pixel.
    const int w = scene.display.cx * z;
    const int h = scene.display.cy * z;
    m_grid = plat::MonoBitmap(w, h);
    // The mask starts black and the lines are drawn white. Without a usable cell size it stays
    // black all over, and the check below also keeps the divisions off zero.
    m_grid.Fill({0, 0, m_grid.Width(), m_grid.Height()}, plat::RasterOp::Blackness);
    if (scene.cell.cx > 0 && scene.cell.cy > 0) {
        // With a display 130 wide, cells of 8 and zoom 2, gw is 130 / 8 * 8 * 2 = 256. Lines start
        // at 0, 16 and so on up to 240, and the closing one stands at 255, since 256 is already
        // outside the whole cells.
        const int gw = scene.display.cx / scene.cell.cx * scene.cell.cx * z;
        const int gh = scene.display.cy / scene.cell.cy * scene.cell.cy * z;
        for (int x = 0; x < gw; x += z * scene.cell.cx)
            m_grid.Line({x, 0}, {x, gh}, 1, plat::DrawMode::White);
        m_grid.Line({gw - 1, 0}, {gw - 1, gh}, 1, plat::DrawMode::White);
        for (int y = 0; y < gh; y += z * scene.cell.cy)
            m_grid.Line({0, y}, {gw, y}, 1, plat::DrawMode::White);
        m_grid.Line({0, gh - 1}, {gw, gh - 1}, 1, plat::DrawMode::White);
    }
    // Stored last, it describes exactly what was just built. A new value that changes the frame or
    // the mask must go into the key as well, or stale parts stay in use.
    m_key = Key{scene.display, scene.cell, z, !scene.inDevicePicture};
}

const QImage& CLayoutComposer::Compose(const LayoutScene& scene, const QRect& area)
{
    const Key key{scene.display, scene.cell, scene.zoom, !scene.inDevicePicture};
    if (!m_key || !(*m_key == key))
        Rebuild(scene);
    // Below 1 a display pixel covers nothing, so the picture is returned as Rebuild left it.
    if (scene.zoom < 1)
        return m_picture;

    const int z = scene.zoom;
    const int m = Margin(scene);
    // Nothing of the page reaches the frame, whatever lies outside the display.
    const QRect clip = area.intersected(Scaled({0, 0, scene.display.cx, scene.display.cy}, z, m));
    if (clip.isEmpty())
        return m_picture;
    const QRgb paper = scene.inDevicePicture ? ev::ScreenColour(scene.displayColor) : kLightGrey;
    const auto place = [&](const plat::Rect& rc) { return plat::Point{m + rc.left * z, m + rc.top * z}; };

    const plat::MonoBitmap* background = scene.page != nullptr ? scene.page->GetBackground() : nullptr;
    ev::StretchMono(m_picture, background, {0, 0, scene.display.cx, scene.display.cy}, {m, m}, z, kBlack,
                    paper, clip);
    if (scene.page == nullptr)
        return m_picture;
    // Blanked after the background but before the objects, so that unselected objects lying over
    // the region stay visible.
    if (scene.dragMoved && scene.region)
        ev::StretchMono(m_picture, nullptr, *scene.region, place(*scene.region), z, kBlack, paper, clip);

    DrawObjects(scene, false, clip);
    if (const plat::MonoBitmap* label = scene.page->GetLabel()) {
        const plat::Rect at = scene.page->GetLabelRect();
        const QRgb labelPaper = scene.showObjects && z > 1 ? kGrey : paper;
        ev::StretchMono(m_picture, label, {0, 0, at.Width(), at.Height()}, place(at), z, kBlack, labelPaper,
                        clip);
    }
    // Selected objects come after the label, so it can't hide them.
    if (!scene.dragMoved)
        DrawObjects(scene, true, clip);

    // XOR relies on the passes above having painted the clip afresh. Applied a second time over
    // the same pixels, it would take the lines away again.
    if (scene.grid && z > 1)
        ev::XorMask(m_picture, m_grid, {m, m}, kLightGrey, clip);

    // Marks follow the grid so that the XOR doesn't break up their colour.
    if (!scene.dragMoved) {
        const QRgb mark = scene.activePane ? ev::ScreenColour(scene.backgroundColor) : kGrey;
        for (int i = 0; i < scene.page->GetObjectCount(); ++i) {
            if (scene.page->IsSelected(i))
                ev::FillRing(m_picture, Scaled(scene.page->GetObjectAt(i)->GetRect(), z, m), kMarkWidth, mark,
                             clip);
        }
        if (scene.region)
            ev::FillRing(m_picture, Scaled(*scene.region, z, m), kMarkWidth, mark, clip);
    }
    return m_picture;
}

// Draws one half of the objects, those whose selection state equals selected, in index order, so
// later ones cover earlier ones. The page must not be null; Compose returns before this if it is.
void CLayoutComposer::DrawObjects(const LayoutScene& scene, bool selected, const QRect& clip)
{
    const int z = scene.zoom;
    const int m = Margin(scene);
    const QRgb paper = scene.inDevicePicture ? ev::ScreenColour(scene.displayColor) : kLightGrey;
    const bool marks = scene.showObjects && z > 1;
    const QRgb selectedInk = scene.activePane ? ev::ScreenColour(scene.backgroundColor) : kGrey;
    for (int i = 0; i < scene.page->GetObjectCount(); ++i) {
        if (scene.page->IsSelected(i) != selected)
            continue;
        const CQuObject& object = *scene.page->GetObjectAt(i);
        QRgb ink = kBlack;
        QRgb objectPaper = paper;
        // Selection takes precedence over link colouring: a selected object keeps the plain paper
        // even while marks are shown.
        if (selected) {
            ink = selectedInk;
        } else if (marks) {
            ink = ev::ScreenColour(IsLinked(object) ? kLinkedInk : kUnlinkedInk);
            objectPaper = kGrey;
        }
        // An object without a picture shows as a white box of its size.
        const plat::Rect rc = object.GetRect();
        ev::StretchMono(m_picture, object.GetCurrentBitmap(), {0, 0, rc.Width(), rc.Height()},
                        {m + rc.left * z, m + rc.top * z}, z, ink, objectPaper, clip);
    }
}
