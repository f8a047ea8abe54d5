// Layout mode's tools as the view offers them: stamping the gallery's symbol
// into the page's background (a click, a stroke or a drop), erasing a cell or
// an object, and choosing the tool; the tool objects decide when.
#include "editview/drawtracker.h"
#include "editview/editcommands.h"
#include "editview/gallerylink.h"
#include "editview/layoutplacement.h"
#include "editview/layouttool.h"
#include "editview/viewedit.h"
#include "model/deviceenvironment.h"
#include "model/displaypage.h"
#include "model/editorsettings.h"
#include "model/quobject.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <memory>
#include <new>

plat::Size CViewEdit::CellSize() const
{
    return {m_env.m_geometry.charWidth, m_env.m_geometry.charHeight};
}

// Rounds down to the cell's top-left corner in display pixels: with cells of 8 by 16, display
// point (21, 35) gives (16, 32). A cell side of 0 leaves that coordinate unrounded instead of
// dividing by it.
plat::Point CViewEdit::CellAt(const plat::Point& client) const
{
    const plat::Point p = DisplayPoint(client);
    const plat::Size cell = CellSize();
    return {cell.cx > 0 ? p.x / cell.cx * cell.cx : p.x, cell.cy > 0 ? p.y / cell.cy * cell.cy : p.y};
}

// At zoom 3, with the display's origin at (20, 20) and a scroll of (0, 12), display point (10, 5)
// gives (50, 23).
plat::Point CViewEdit::ClientOf(const plat::Point& display) const
{
    const int zoom = GetDisplayZoom();
    const plat::Point scroll = GetScrollPosition();
    return {display.x * zoom + m_ptDisplayOrigin.x - scroll.x,
            display.y * zoom + m_ptDisplayOrigin.y - scroll.y};
}

plat::Rect CViewEdit::ClientRectOf(const plat::Rect& display) const
{
    plat::Rect rc = ViewRectOf(display);
    const plat::Point scroll = GetScrollPosition();
    rc.OffsetRect(-scroll.x, -scroll.y);
    return rc;
}

// Only the height counts, and the band's bottom row is already outside.
bool CViewEdit::IsInsideBand(const plat::Point& display) const
{
    const plat::Rect band = GetEditableBand();
    return display.y >= band.top && display.y < band.bottom;
}

bool CViewEdit::ToolClick(const MouseInput& input, bool bDrop)
{
    return CurrentLayoutTool().Click(input, bDrop);
}

CLayoutTool& CViewEdit::CurrentLayoutTool()
{
    return m_tools->Current(m_settings.m_nLayoutTool);
}

int CViewEdit::GetDragArm() const
{
    return m_tools->select.GetDragArm();
}

// Goes to the select tool whichever tool is current, as the drag arm is kept there.
void CViewEdit::ClearDragArm()
{
    m_tools->select.Cancel();
}

plat::Point CViewEdit::GetLastCell() const
{
    // Looks the tool up directly because CurrentLayoutTool is not const.
    return m_tools->Current(m_settings.m_nLayoutTool).GetLastCell();
}

// The band runs straight from the press; the symbol is stamped along it.
bool CViewEdit::StampStroke(const plat::Point& from)
{
    const plat::MonoBitmap* symbol = m_pGallery->GetSelectedItem().picture;
    if (symbol == nullptr)
        return false;
    // Holds the stroke's two ends and not an area: top-left is the start, bottom-right the end. It
    // begins with both at the press.
    plat::Rect rc{from.x, from.y, from.x, from.y};
    bool tracked = false;
    if (m_trackers.stroke) {
        tracked = m_trackers.stroke(rc, from);
    } else {
        CDrawTracker tracker(GetTrackGeometry(), DRAW_TRACK_STROKE,
                             std::make_shared<const plat::MonoBitmap>(*symbol));
        tracked = TrackRubberBand(tracker, from);
        rc = tracker.m_rect;
    }
    if (!tracked)
        return false;
    const plat::Point start = DisplayPoint(rc.TopLeft());
    const plat::Point end = DisplayPoint(rc.BottomRight());
    bool stamped = false;
    // The stamps are worked out in display pixels, while StampSymbol expects a client point, hence
    // ClientOf. The call stands before the || so that an earlier success doesn't skip the
    // remaining stamps. One refused stamp doesn't stop the others, and one success is enough for
    // true.
    for (const plat::Point& at :
         StrokeStamps({start.x, start.y, end.x, end.y}, CellSize(), symbol->GetSize()))
        stamped = StampSymbol(ClientOf(at), false) || stamped;
    return stamped;
}

// Copies the symbol into the background at the cell under the point, or, for a drop, where the
// tracking leaves it. False means that the background is unchanged.
bool CViewEdit::StampSymbol(const plat::Point& point, bool bDrop)
{
    const plat::MonoBitmap* symbol = m_pGallery != nullptr ? m_pGallery->GetSelectedItem().picture : nullptr;
    CDisplayPage* page = GetCurrentPage();
    if (symbol == nullptr || page == nullptr || page->GetBackground() == nullptr)
        return false;
    plat::Rect box = PlacementBox(CellAt(point), symbol->GetSize(), CellSize());
    if (bDrop && !TrackDroppedSymbol(*symbol, box, point))
        return false;
    // Background outside the band never reaches the device.
    const plat::Rect band = GetEditableBand();
    // Tested after the tracking, since a drop can move the box. A box that crosses the band's top
    // or bottom is refused whole and not cut.
    if (box.top < band.top || box.bottom > band.bottom)
        return false;
    plat::MonoBitmap& background = *page->GetBackground();
    // When the box is larger than the symbol, the blit leaves part of it uncovered. Whitening
    // first keeps old background from showing there.
    if (!(box.GetSize() == symbol->GetSize()))
        background.Fill(box, plat::RasterOp::Whiteness);
    const plat::Point at = PictureOffset(box.GetSize(), symbol->GetSize());
    background.BitBlt(box.left + at.x, box.top + at.y, symbol->Width(), symbol->Height(), symbol, 0, 0,
                      plat::RasterOp::SrcCopy);
    InvalidateDisplayRect(box);
    return true;
}

// The dropped symbol follows the mouse as a bitmap object until the button
// is released; a cancelled drop keeps the mouse off until then.
bool CViewEdit::TrackDroppedSymbol(const plat::MonoBitmap& symbol, plat::Rect& box, const plat::Point& from)
{
    std::unique_ptr<plat::MonoBitmap> picture = BoxedPicture(symbol, box.GetSize());
    if (picture == nullptr) {
        plat::MessageBoxId(IDS_CANNOT_MAKE_OBJECT);
        return false;
    }
    // Exists only for the tracking and never joins the page; just its final rectangle is handed
    // back through box.
    CQuObject floating(OBJ_KIND_BITMAP, box);
    floating.SetCurrentBitmap(std::move(picture));
    if (!TrackNewObject(floating, from)) {
        m_bMouseEnabled = false;
        return false;
    }
    box = floating.GetRect();
    return true;
}

// Lets the user place an object that has no place yet. On failure the object keeps its rectangle.
bool CViewEdit::TrackNewObject(CQuObject& object, const plat::Point& from)
{
    const plat::Rect start = object.GetRect();
    plat::Rect rc = ClientRectOf(start);
    bool placed = false;
    if (m_trackers.floating) {
        placed = m_trackers.floating(rc, from, -1);
    } else {
        const plat::MonoBitmap* picture = object.GetCurrentBitmap();
        CObjectTracker tracker(
            GetTrackGeometry(), OBJ_TRACK_FLOATING, start,
            {{start, picture != nullptr ? std::make_shared<const plat::MonoBitmap>(*picture) : nullptr}});
        placed = TrackObjects(tracker, from, false);
        rc = tracker.m_rect;
    }
    if (!placed)
        return false;
    // Only the corner is converted back. The size comes from the start rectangle, so the trip
    // through zoomed client coordinates can't change it.
    const plat::Point at = DisplayPoint(rc.TopLeft());
    object.SetRect(at.x, at.y, at.x + start.Width(), at.y + start.Height());
    return true;
}

// Erases one thing per call: the first object in index order that overlaps the cell, or, where
// none does, the cell's background. The cell must lie inside the band on all four sides.
bool CViewEdit::EraseCell(const plat::Point& point)
{
    CDisplayPage* page = GetCurrentPage();
    const plat::Rect band = GetEditableBand();
    const plat::Rect cell = plat::Rect::FromPointSize(CellAt(point), CellSize());
    if (page == nullptr || cell.left < band.left || cell.top < band.top || cell.right > band.right ||
        cell.bottom > band.bottom)
        return false;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        // Taken as a copy because the area is still needed for the repaint after the object is
        // removed.
        const plat::Rect rc = page->GetObjectAt(i)->GetRect();
        plat::Rect common;
        if (!common.IntersectRect(rc, cell))
            continue;
        // The title and bottom lines stay.
        if (i < 2)
            return false;
        // Through the view, so that no object stays drawn as selected.
        SelectDisplayObject(-1, false);
        page->RemoveObject(i);
        InvalidateDisplayRect(rc);
        // Leaving here also matters for the loop, as the removal changes the page's object list.
        return true;
    }
    if (page->GetBackground() == nullptr)
        return false;
    page->GetBackground()->Fill(cell, plat::RasterOp::Whiteness);
    InvalidateDisplayRect(cell);
    return true;
}

void CViewEdit::OnSelectToolLayout(int id)
{
    if (id < ID_LAYOUT_TOOL_FIRST || id > ID_LAYOUT_TOOL_LAST)
        return;
    // Picking any tool, even the current one, calls off a paste waiting to be placed.
    if (m_interaction == Interaction::PasteArmed)
        m_interaction = Interaction::None;
    const int tool = id - ID_LAYOUT_TOOL_FIRST;
    // Must come before the setting changes, because CurrentLayoutTool reads it and would otherwise
    // cancel the new tool.
    CurrentLayoutTool().Cancel();
    // Only the select tool works on the selection.
    if ((m_settings.m_nLayoutTool == LAYOUT_TOOL_SELECT) != (tool == LAYOUT_TOOL_SELECT)) {
        if (CDisplayPage* page = GetCurrentPage())
            page->DeselectAll();
        m_bRegion = false;
        m_rcRegion = {};
        viewport()->update();
    }
    m_settings.m_nLayoutTool = tool;
}

void CViewEdit::OnUpdateSelectToolLayout(plat::CmdUI& ui) const
{
    // The tool number is the command's distance from the first tool command, the same reckoning as
    // in OnSelectToolLayout.
    ui.SetRadio(ui.id - ID_LAYOUT_TOOL_FIRST == m_settings.m_nLayoutTool);
    ui.Enable(ModeIndex() == EDIT_MODE_LAYOUT);
}
