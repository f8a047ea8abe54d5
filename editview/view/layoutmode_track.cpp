// Layout mode's drags: the trackers run on the view's viewport with their
// feedback in the view's overlay; symbol mode runs its drags here too.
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

// The tracked item gets a bitmap object of its own with shared ownership, so it does not depend on
// the page object or the clipboard keeping theirs. Null stays null, for an item without a picture.
std::shared_ptr<const plat::MonoBitmap> Shared(const plat::MonoBitmap* bitmap)
{
    return bitmap != nullptr ? std::make_shared<const plat::MonoBitmap>(*bitmap) : nullptr;
}

} // namespace

// A snapshot: scroll position, zoom and band are read at the call, so a geometry kept by a tracker
// does not follow later changes. DisplayPoint takes a new one each time.
TrackGeometry CLayoutMode::TrackingGeometry() const
{
    TrackGeometry geo;
    geo.origin = m_ptDisplayOrigin;
    geo.scroll = m_view.GetScrollPosition();
    geo.zoom = m_view.GetDisplayZoom();
    geo.symbolZoom = m_settings.m_nSymbolZoom;
    geo.cell = CellSize();
    geo.display = {m_view.GetPages().GetGeometry().width, m_view.GetPages().GetGeometry().height};
    geo.band = m_view.GetEditableBand();
    geo.symbol = {m_view.Symbol().Width(), m_view.Symbol().Height()};
    return geo;
}

plat::Point CLayoutMode::DisplayPoint(const plat::Point& client) const
{
    return TrackingGeometry().ClientToDisplay(client);
}

bool CLayoutMode::RunTracker(CRectTracker& tracker, Interaction interaction)
{
    std::optional<QCursor> cursor;
    // The drag cursor is for object drags only, and only if the setting asks for it and the view
    // has a loader. Otherwise the optional stays empty.
    if (interaction == Interaction::Drag && m_settings.m_bShowCursors && m_view.m_hooks.loadCursor)
        cursor = m_view.m_hooks.loadCursor(IDC_OBJECT_DRAG);
    // The loop reports global positions; they pass through the viewport's coordinates into those
    // of the view before the tracker sees them.
    CTrackerLoop loop(tracker, *m_view.viewport(), [this](const QPointF& global) {
        return m_view.ViewPoint(m_view.viewport()->mapFromGlobal(global));
    });
    return RunTrackerLoop(loop, interaction, cursor);
}

// The outcome is read from the tracker itself, after the overlay is cleared, and not from the
// return value of RunTracker. The feedback has to be set before StartBand so that the band can be
// drawn from its start.
bool CLayoutMode::TrackBand(CDrawTracker& tracker, plat::Point point)
{
    tracker.m_feedback = [this](const FeedbackFigure& figure) { m_view.ToggleFeedback(figure); };
    tracker.StartBand(point, true);
    RunTracker(tracker, tracker.GetMode() == DRAW_TRACK_STROKE ? Interaction::Stroke : Interaction::Band);
    m_view.ClearFeedback();
    return tracker.Result();
}

bool CLayoutMode::TrackObjects(CObjectTracker& tracker, plat::Point point, bool reportMoved)
{
    tracker.m_feedback = [this](const FeedbackFigure& figure) { m_view.ToggleFeedback(figure); };
    // A caller that has set its own first-move handler keeps it. Ours applies only to drags of the
    // selection, not to other modes of the tracker.
    if (tracker.GetMode() == OBJ_TRACK_SELECTION && !tracker.m_onFirstMove) {
        // The selection is drawn by the feedback from now on; its old place
        // shows empty.
        tracker.m_onFirstMove = [this] {
            // The flag is set before the redraw is requested, so that painting finds it set.
            // CLayoutSelection::Drag clears it once tracking is over.
            m_bDragMoved = true;
            m_selection.Redraw();
        };
    }
    if (tracker.Begin(point))
        RunTracker(tracker, Interaction::Drag);
    // End is called even if Begin refused and no loop ran, so the result comes from one place.
    const bool result = tracker.End(reportMoved);
    m_view.ClearFeedback();
    return result;
}

// The region comes first and the selected objects follow in page order. Without a page the list is
// empty.
std::vector<TrackedItem> CLayoutMode::SelectionItems() const
{
    std::vector<TrackedItem> items;
    const CDisplayPage* page = m_view.GetCurrentPage();
    if (page == nullptr)
        return items;
    if (m_region.m_bRegion) {
        std::shared_ptr<plat::MonoBitmap> picture;
        // A page without a background still yields the region's rectangle, with a null picture.
        if (const plat::MonoBitmap* background = page->GetBackground()) {
            picture =
                std::make_shared<plat::MonoBitmap>(m_region.m_rcRegion.Width(), m_region.m_rcRegion.Height());
            // The piece is moved to the new bitmap's origin: a region from (16, 8) to (48, 24)
            // fills a bitmap of 32 by 16.
            picture->BitBlt(0, 0, m_region.m_rcRegion.Width(), m_region.m_rcRegion.Height(), background,
                            m_region.m_rcRegion.left, m_region.m_rcRegion.top, plat::RasterOp::SrcCopy);
        }
        items.push_back({m_region.m_rcRegion, std::move(picture)});
    }
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        if (page->IsSelected(i))
            items.push_back(
                {page->GetObjectAt(i)->GetRect(), Shared(page->GetObjectAt(i)->GetCurrentBitmap())});
    }
    return items;
}

// The clipped background piece, if there is one, lies at the origin kept with the clip, and the
// objects at their own rectangles.
std::vector<TrackedItem> CLayoutMode::ClipboardItems() const
{
    std::vector<TrackedItem> items;
    if (m_clip.bitmap != nullptr)
        items.push_back({plat::Rect::FromPointSize(m_clip.origin, m_clip.bitmap->GetSize()),
                         Shared(m_clip.bitmap.get())});
    for (const auto& object : m_clip.objects)
        items.push_back({object->GetRect(), Shared(object->GetCurrentBitmap())});
    return items;
}
