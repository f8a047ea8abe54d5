// The layout's drags: the trackers run on the viewport with their feedback
// in the view's overlay, and the select tool's mouse path that starts them:
// selecting by click and Ctrl-click, dragging the selection or the region,
// the rubber band, and the placement of an armed paste.
#include "editview/layout/layouttool.h"
#include "editview/trackers/drawtracker.h"
#include "editview/trackers/trackerloop.h"
#include "editview/view/layoutmode.h"
#include "editview/view/viewedit.h"

#include "model/deviceenvironment.h"
#include "model/displaypage.h"
#include "model/editorsettings.h"
#include "model/pagetransaction.h"
#include "model/quobject.h"
#include "res/resourceids.h"

#include <QCursor>

namespace {

// Copies the bitmap, so a tracked item stays valid even if its object changes or goes. Null stays
// null.
std::shared_ptr<const plat::MonoBitmap> Shared(const plat::MonoBitmap* bitmap)
{
    return bitmap != nullptr ? std::make_shared<const plat::MonoBitmap>(*bitmap) : nullptr;
}

} // namespace

// A snapshot of origin, scroll, zoom and sizes, built anew on each call. A tracker given one does
// not follow later changes to the view's own values.
TrackGeometry CViewEdit::GetTrackGeometry() const
{
    TrackGeometry geo;
    geo.origin = DisplayOrigin();
    geo.scroll = GetScrollPosition();
    geo.zoom = GetDisplayZoom();
    geo.symbolZoom = m_settings.m_nSymbolZoom;
    geo.cell = {m_env.m_geometry.charWidth, m_env.m_geometry.charHeight};
    geo.display = {m_pages.GetGeometry().width, m_pages.GetGeometry().height};
    geo.band = GetEditableBand();
    geo.symbol = {Symbol().Width(), Symbol().Height()};
    return geo;
}

plat::Point CViewEdit::DisplayPoint(const plat::Point& client) const
{
    return GetTrackGeometry().ClientToDisplay(client);
}

// The drag cursor needs three things: a Drag interaction, the setting and a loadCursor hook.
// Otherwise the optional stays empty.
bool CViewEdit::RunTracker(CRectTracker& tracker, Interaction interaction)
{
    std::optional<QCursor> cursor;
    if (interaction == Interaction::Drag && m_settings.m_bShowCursors && m_hooks.loadCursor)
        cursor = m_hooks.loadCursor(IDC_OBJECT_DRAG);
    // Mouse positions reach the loop in screen coordinates; they are mapped to the viewport and
    // then through ViewPoint.
    CTrackerLoop loop(tracker, *viewport(),
                      [this](const QPointF& global) { return ViewPoint(viewport()->mapFromGlobal(global)); });
    return m_layoutMode->RunTrackerLoop(loop, interaction, cursor);
}

// The feedback hook is set before the band starts so that its first figure can be shown. The
// answer comes from the tracker, not from RunTracker, and the overlay is cleared however the loop
// ended.
bool CViewEdit::TrackRubberBand(CDrawTracker& tracker, plat::Point point)
{
    tracker.m_feedback = [this](const FeedbackFigure& figure) { ToggleFeedback(figure); };
    tracker.StartBand(point, true);
    RunTracker(tracker, tracker.GetMode() == DRAW_TRACK_STROKE ? Interaction::Stroke : Interaction::Band);
    ClearFeedback();
    return tracker.Result();
}

bool CViewEdit::TrackObjects(CObjectTracker& tracker, plat::Point point, bool reportMoved)
{
    tracker.m_feedback = [this](const FeedbackFigure& figure) { ToggleFeedback(figure); };
    // A hook the caller has already set is kept; such a caller must do this work itself.
    if (tracker.GetMode() == OBJ_TRACK_SELECTION && !tracker.m_onFirstMove) {
        // The selection is drawn by the feedback from now on; its old place
        // shows empty.
        tracker.m_onFirstMove = [this] {
            m_layoutMode->SetDragMoved(true);
            m_layoutMode->Selection().Redraw();
        };
    }
    // If Begin refuses, no loop runs, yet End is still called and decides the result.
    if (tracker.Begin(point))
        RunTracker(tracker, Interaction::Drag);
    const bool result = tracker.End(reportMoved);
    ClearFeedback();
    return result;
}

// Lists the region first, if there is one, then each selected object, so both can travel in one
// drag. Without a page the list is empty.
std::vector<TrackedItem> CViewEdit::SelectionItems() const
{
    std::vector<TrackedItem> items;
    const CDisplayPage* page = GetCurrentPage();
    if (page == nullptr)
        return items;
    if (Region().m_bRegion) {
        std::shared_ptr<plat::MonoBitmap> picture;
        if (const plat::MonoBitmap* background = page->GetBackground()) {
            // The region's part of the background is copied to the picture's corner: for a region
            // starting at (16, 32), that pixel lands at (0, 0). Without a background the region
            // travels with a null picture.
            picture =
                std::make_shared<plat::MonoBitmap>(Region().m_rcRegion.Width(), Region().m_rcRegion.Height());
            picture->BitBlt(0, 0, Region().m_rcRegion.Width(), Region().m_rcRegion.Height(), background,
                            Region().m_rcRegion.left, Region().m_rcRegion.top, plat::RasterOp::SrcCopy);
        }
        items.push_back({Region().m_rcRegion, std::move(picture)});
    }
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        if (page->IsSelected(i))
            items.push_back(
                {page->GetObjectAt(i)->GetRect(), Shared(page->GetObjectAt(i)->GetCurrentBitmap())});
    }
    return items;
}

void CViewEdit::OnLButtonDownSelect(const MouseInput& input)
{
    Tools().select.Press(input, Qt::LeftButton);
}

// After a drag that moved, the selection goes where it was dropped when
// it may; either way it is painted anew in its place.
void CViewEdit::DragSelection(int index, const MouseInput& input)
{
    // Needs a current page, as the pointer is used unchecked. A negative index means that the
    // region, not an object, was grabbed, and its rectangle becomes the reference.
    const CDisplayPage& page = *GetCurrentPage();
    const plat::Rect reference = index >= 0 ? page.GetObjectAt(index)->GetRect() : Region().m_rcRegion;
    CObjectTracker tracker(GetTrackGeometry(), OBJ_TRACK_SELECTION, reference, SelectionItems());
    const bool moved = TrackObjects(tracker, input.point, true);
    // Reset before the early return, so a drag that did not move clears the flag too and the final
    // Redraw runs with it off.
    m_layoutMode->SetDragMoved(false);
    if (!moved)
        return;
    // The tracker's rectangle is in client coordinates, while moves are made in display
    // coordinates.
    const plat::Point to = DisplayPoint(tracker.m_rect.TopLeft());
    // Asked before the transaction is opened, so a refused drop starts no page edit. Commit is
    // given the result of the move itself.
    if (m_layoutMode->Selection().CanMove(4, to.x, to.y, index)) {
        CPageTransaction edit = EditPage();
        edit.Commit(MoveSelection(4, to.x, to.y, index));
    }
    m_layoutMode->Selection().Redraw();
}

void CViewEdit::OnMouseMoveSelect(const MouseInput& input)
{
    Tools().select.Move(input);
}
