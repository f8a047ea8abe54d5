/*
 * Drags a group of items by moving one reference rectangle and placing each item at its fixed
 * offset from it. Begin puts that rectangle on the client area and starts the base's move. On each
 * mouse event the base sets m_rect and calls AdjustRect, which replaces it with a snapped one, and
 * Figures turns the result into feedback. While m_bAtStart holds, a start picture may be up that
 * the base's m_feedbackShown does not cover, so Begin must run before the events and End after
 * them.
 */
#include "editview/trackers/objecttracker.h"

#include <algorithm>

CObjectTracker::CObjectTracker(const TrackGeometry& geometry, int mode, plat::Rect reference,
                               std::vector<TrackedItem> items)
    : CRectTracker(geometry), m_rcReference(reference), m_nTrackMode(mode), m_items(std::move(items))
{
    for (const TrackedItem& item : m_items)
        m_rcUnion = plat::UnionRect(m_rcUnion, item.rect);
    // Must precede the copy into m_rcPlace, so that pixel mode starts at its first item; without
    // items the given reference stays.
    if (m_nTrackMode == OBJ_TRACK_PIXELS && !m_items.empty())
        m_rcReference = m_items.front().rect;
    m_rcPlace = m_rcReference;
}

bool CObjectTracker::Begin(plat::Point point)
{
    const bool pixels = m_nTrackMode == OBJ_TRACK_PIXELS;
    if (pixels) {
        const plat::Point topLeft = m_geo.SymbolToClient(m_rcPlace.TopLeft());
        const plat::Point bottomRight = m_geo.SymbolToClient(m_rcPlace.BottomRight());
        m_rect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
        m_ptGrab = {(point.x - m_rect.left) / m_geo.SymbolZoom(),
                    (point.y - m_rect.top) / m_geo.SymbolZoom()};
    } else {
        m_rect = m_geo.DisplayRectToClient(m_rcPlace);
        // The grab is cut down to whole cells: at zoom 2 and cell width 8, a press 37 client
        // pixels in gives 37 / 2 = 18, then 18 / 8 * 8 = 16. AdjustCells can then subtract it from
        // a cell edge and stay on one.
        m_ptGrab = {(point.x - m_rect.left) / m_geo.Zoom() / m_geo.CellWidth() * m_geo.CellWidth(),
                    (point.y - m_rect.top) / m_geo.Zoom() / m_geo.CellHeight() * m_geo.CellHeight()};
    }
    m_rcAdjusted = m_rect;
    // A selection is still painted in its place; anything else shows its
    // picture from the press on.
    if (m_nTrackMode != OBJ_TRACK_SELECTION)
        DrawTrackerRect(m_rect);
    m_bAtStart = true;
    m_bMoved = false;
    return StartMove(point, false);
}

bool CObjectTracker::End(bool reportMoved)
{
    const bool result = reportMoved ? m_bMoved : !(m_bMoved && !Result());
    // While m_bAtStart holds, m_rcAdjusted is still the start rectangle, so drawing it again
    // removes the picture.
    if (m_nTrackMode != OBJ_TRACK_SELECTION && m_bAtStart)
        DrawTrackerRect(m_rcAdjusted);
    m_bAtStart = false;
    return result;
}

// The reference's new top-left on a cell edge under the mouse, less the
// grab; a step that takes the union out of the band further leaves that
// coordinate where it was.
plat::Rect CObjectTracker::AdjustCells() const
{
    const plat::Point edge = m_geo.CellEdge(m_geo.ClientToDisplay(MousePoint()));
    const plat::Point to{edge.x - m_ptGrab.x, edge.y - m_ptGrab.y};
    plat::Point client = m_geo.DisplayToClient(to);
    plat::Rect moved = m_rcUnion;
    moved.OffsetRect(to.x - m_rcReference.left, to.y - m_rcReference.top);
    const plat::Rect& band = m_geo.band;
    // A union already outside can still come back. A refused step is dropped whole, not cut at the
    // edge: in display pixels, with left edges at 16 and a band from 0, a jump to -8 stays at 16.
    if ((moved.left < band.left && m_rcAdjusted.left > client.x) ||
        (moved.right > band.right && m_rcAdjusted.left < client.x))
        client.x = m_rcAdjusted.left;
    if ((moved.top < band.top && m_rcAdjusted.top > client.y) ||
        (moved.bottom > band.bottom && m_rcAdjusted.top < client.y))
        client.y = m_rcAdjusted.top;
    return plat::Rect::FromPointSize(client, m_rect.GetSize());
}

void CObjectTracker::AdjustRect(bool /*shift*/)
{
    plat::Rect next;
    if (m_nTrackMode == OBJ_TRACK_PIXELS) {
        const plat::Point p = m_geo.ClientToSymbol(MousePoint());
        next = plat::Rect::FromPointSize(m_geo.SymbolToClient({p.x - m_ptGrab.x, p.y - m_ptGrab.y}),
                                         m_rect.GetSize());
    } else {
        next = AdjustCells();
    }
    // Happens once per drag, before Follow draws the new place. The base would not remove the
    // start picture, so it is toggled off here.
    if (m_bAtStart && !(next == m_rcAdjusted)) {
        m_bMoved = true;
        if (m_nTrackMode == OBJ_TRACK_SELECTION) {
            if (m_onFirstMove)
                m_onFirstMove();
        } else {
            DrawTrackerRect(m_rcAdjusted);
        }
        m_bAtStart = false;
    }
    m_rcAdjusted = next;
    m_rect = next;
}

// Each item at its offset from the reference, clipped to the display (the
// symbol in pixel mode).
std::vector<FeedbackFigure> CObjectTracker::Figures(const plat::Rect& rc) const
{
    const bool pixels = m_nTrackMode == OBJ_TRACK_PIXELS;
    const int zoom = pixels ? m_geo.SymbolZoom() : m_geo.Zoom();
    const plat::Rect clip = m_geo.ToView(pixels ? m_geo.SymbolClientRect() : m_geo.DisplayClientRect());
    const plat::Point at = m_geo.ToView(rc.TopLeft());
    std::vector<FeedbackFigure> figures;
    figures.reserve(m_items.size() * 2);
    for (const TrackedItem& item : m_items) {
        // An item at 24 with the reference at 8 and zoom 2 lies 32 view pixels right of rc.
        const plat::Point place{at.x + (item.rect.left - m_rcReference.left) * zoom,
                                at.y + (item.rect.top - m_rcReference.top) * zoom};
        figures.push_back(FeedbackFigure::FocusRect(
            plat::Rect::FromPointSize(place, {item.rect.Width() * zoom, item.rect.Height() * zoom}), clip));
        if (item.picture != nullptr)
            figures.push_back(FeedbackFigure::Picture(item.picture, place, zoom, clip));
    }
    return figures;
}
