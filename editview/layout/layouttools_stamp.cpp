// The tools' work on the page's background: the gallery's symbol stamped at a
// cell, along a stroke or where a drop puts it, and a cell or an object erased.
#include "editview/canvas/gallerylink.h"
#include "editview/canvas/layoutplacement.h"
#include "editview/layout/layouttool.h"
#include "editview/trackers/drawtracker.h"
#include "editview/trackers/objecttracker.h"
#include "model/displaypage.h"
#include "model/quobject.h"
#include "platform/monobitmap.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <memory>

// The band runs straight from the press; the symbol is stamped along it.
bool CStampTool::StampStroke(const plat::Point& from)
{
    const plat::MonoBitmap* symbol = m_ctx.GetGallery()->GetSelectedItem().picture;
    if (symbol == nullptr)
        return false;
    plat::Rect rc{from.x, from.y, from.x, from.y};
    bool tracked = false;
    if (m_ctx.Trackers().stroke) {
        tracked = m_ctx.Trackers().stroke(rc, from);
    } else {
        CDrawTracker tracker(m_ctx.TrackingGeometry(), DRAW_TRACK_STROKE,
                             std::make_shared<const plat::MonoBitmap>(*symbol));
        tracked = m_ctx.TrackBand(tracker, from);
        rc = tracker.m_rect;
    }
    if (!tracked)
        return false;
    const plat::Point start = m_ctx.ToDisplay(rc.TopLeft());
    const plat::Point end = m_ctx.ToDisplay(rc.BottomRight());
    bool stamped = false;
    for (const plat::Point& at :
         StrokeStamps({start.x, start.y, end.x, end.y}, m_ctx.CellExtent(), symbol->GetSize()))
        stamped = StampAt(m_ctx.ToClient(at), false) || stamped;
    return stamped;
}

bool CStampTool::StampAt(const plat::Point& point, bool bDrop)
{
    const CGalleryLink* gallery = m_ctx.GetGallery();
    const plat::MonoBitmap* symbol = gallery != nullptr ? gallery->GetSelectedItem().picture : nullptr;
    CDisplayPage* page = m_ctx.Page();
    if (symbol == nullptr || page == nullptr || page->GetBackground() == nullptr)
        return false;
    plat::Rect box = PlacementBox(m_ctx.CellOf(point), symbol->GetSize(), m_ctx.CellExtent());
    if (bDrop && !TrackDroppedSymbol(*symbol, box, point))
        return false;
    // Background outside the band never reaches the device.
    const plat::Rect band = m_ctx.Band();
    if (box.top < band.top || box.bottom > band.bottom)
        return false;
    plat::MonoBitmap& background = *page->GetBackground();
    if (!(box.GetSize() == symbol->GetSize()))
        background.Fill(box, plat::RasterOp::Whiteness);
    const plat::Point at = PictureOffset(box.GetSize(), symbol->GetSize());
    background.BitBlt(box.left + at.x, box.top + at.y, symbol->Width(), symbol->Height(), symbol, 0, 0,
                      plat::RasterOp::SrcCopy);
    m_ctx.RedrawDisplay(box);
    return true;
}

// The dropped symbol follows the mouse as a bitmap object until the button
// is released; a cancelled drop keeps the mouse off until then.
bool CStampTool::TrackDroppedSymbol(const plat::MonoBitmap& symbol, plat::Rect& box, const plat::Point& from)
{
    std::unique_ptr<plat::MonoBitmap> picture = BoxedPicture(symbol, box.GetSize());
    if (picture == nullptr) {
        plat::MessageBoxId(IDS_CANNOT_MAKE_OBJECT);
        return false;
    }
    CQuObject floating(OBJ_KIND_BITMAP, box);
    floating.SetCurrentBitmap(std::move(picture));
    if (!TrackNewObject(floating, from)) {
        m_ctx.DisableMouse();
        return false;
    }
    box = floating.GetRect();
    return true;
}

bool CLayoutTool::ClearCell(const plat::Point& point)
{
    CDisplayPage* page = m_ctx.Page();
    const plat::Rect band = m_ctx.Band();
    const plat::Rect cell = plat::Rect::FromPointSize(m_ctx.CellOf(point), m_ctx.CellExtent());
    if (page == nullptr || cell.left < band.left || cell.top < band.top || cell.right > band.right ||
        cell.bottom > band.bottom)
        return false;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        const plat::Rect rc = page->GetObjectAt(i)->GetRect();
        plat::Rect common;
        if (!common.IntersectRect(rc, cell))
            continue;
        // The title and bottom lines stay.
        if (i < 2)
            return false;
        // Through the selection, so that no object stays drawn as selected.
        m_ctx.SelectObject(-1, false);
        page->RemoveObject(i);
        m_ctx.RedrawDisplay(rc);
        return true;
    }
    if (page->GetBackground() == nullptr)
        return false;
    page->GetBackground()->Fill(cell, plat::RasterOp::Whiteness);
    m_ctx.RedrawDisplay(cell);
    return true;
}
