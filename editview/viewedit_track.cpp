// The layout's drags: the trackers run on the viewport with their feedback
// in the view's overlay, and the select tool's mouse path that starts them:
// selecting by click and Ctrl-click, dragging the selection or the region,
// the rubber band, and the placement of an armed paste.
#include "editview/drawtracker.h"
#include "editview/trackerloop.h"
#include "editview/viewedit.h"

#include "model/deviceenvironment.h"
#include "model/displaypage.h"
#include "model/editorsettings.h"
#include "model/quobject.h"
#include "res/resourceids.h"

#include <QCursor>

namespace {

constexpr int kSelectTool = 0;
// The band starts on this mouse move after a press on free space.
constexpr int kMovesBeforeBand = 3;

std::shared_ptr<const plat::MonoBitmap> Shared(const plat::MonoBitmap* bitmap)
{
    return bitmap != nullptr ? std::make_shared<const plat::MonoBitmap>(*bitmap) : nullptr;
}

} // namespace

TrackGeometry CViewEdit::GetTrackGeometry() const
{
    TrackGeometry geo;
    geo.origin = m_ptDisplayOrigin;
    geo.scroll = GetScrollPosition();
    geo.zoom = GetDisplayZoom();
    geo.symbolZoom = m_settings.m_nSymbolZoom;
    geo.cell = {m_env.m_nCharWidth, m_env.m_nCharHeight};
    geo.display = {m_pages.m_nDisplayWidth, m_pages.m_nDisplayHeight};
    geo.band = GetEditableBand();
    geo.symbol = {m_symbol.Width(), m_symbol.Height()};
    return geo;
}

plat::Point CViewEdit::DisplayPoint(const plat::Point& client) const
{
    return GetTrackGeometry().ClientToDisplay(client);
}

bool CViewEdit::RunTracker(CRectTracker& tracker, Interaction interaction)
{
    std::optional<QCursor> cursor;
    if (interaction == Interaction::Drag && m_settings.m_bShowCursors && m_hooks.loadCursor)
        cursor = m_hooks.loadCursor(IDC_OBJECT_DRAG);
    m_interaction = interaction;
    CTrackerLoop loop(tracker, *viewport(),
                      [this](const QPointF& global) { return ViewPoint(viewport()->mapFromGlobal(global)); });
    m_pTrackerLoop = &loop;
    const bool ran = loop.Run(cursor);
    m_pTrackerLoop = nullptr;
    m_interaction = Interaction::None;
    return ran;
}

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
    if (tracker.GetMode() == OBJ_TRACK_SELECTION && !tracker.m_onFirstMove) {
        // The selection is drawn by the feedback from now on; its old place
        // shows empty.
        tracker.m_onFirstMove = [this] {
            m_bDragMoved = true;
            InvalidateSelection();
        };
    }
    if (tracker.Begin(point))
        RunTracker(tracker, Interaction::Drag);
    const bool result = tracker.End(reportMoved);
    ClearFeedback();
    return result;
}

std::vector<TrackedItem> CViewEdit::SelectionItems() const
{
    std::vector<TrackedItem> items;
    const CDisplayPage* page = GetCurrentPage();
    if (page == nullptr)
        return items;
    if (m_bRegion) {
        std::shared_ptr<plat::MonoBitmap> picture;
        if (const plat::MonoBitmap* background = page->GetBackground()) {
            picture = std::make_shared<plat::MonoBitmap>(m_rcRegion.Width(), m_rcRegion.Height());
            picture->BitBlt(0, 0, m_rcRegion.Width(), m_rcRegion.Height(), background, m_rcRegion.left,
                            m_rcRegion.top, plat::RasterOp::SrcCopy);
        }
        items.push_back({m_rcRegion, std::move(picture)});
    }
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        if (page->IsSelected(i))
            items.push_back(
                {page->GetObjectAt(i)->GetRect(), Shared(page->GetObjectAt(i)->GetCurrentBitmap())});
    }
    return items;
}

std::vector<TrackedItem> CViewEdit::ClipboardItems() const
{
    std::vector<TrackedItem> items;
    if (m_clip.bitmap != nullptr)
        items.push_back({plat::Rect::FromPointSize(m_clip.origin, m_clip.bitmap->GetSize()),
                         Shared(m_clip.bitmap.get())});
    for (const auto& object : m_clip.objects)
        items.push_back({object->GetRect(), Shared(object->GetCurrentBitmap())});
    return items;
}

// The layout's left press as far as the select tool and an armed paste go.
void CViewEdit::OnLButtonDownLayoutSelect(const MouseInput& input)
{
    if (!m_bMouseEnabled)
        return;
    m_bFirstClick = true;
    m_ptLastCell = {-1, -1};
    if (!HasLayoutDocument() || !IsInsideDisplay(input.point))
        return;
    if (m_interaction == Interaction::PasteArmed)
        PlacePaste(input);
    else if (m_settings.m_nLayoutTool == kSelectTool)
        OnLButtonDownSelect(input);
}

void CViewEdit::OnLButtonDownSelect(const MouseInput& input)
{
    CDisplayPage* page = GetCurrentPage();
    if (page == nullptr)
        return;
    const plat::Point p = DisplayPoint(input.point);
    const bool ctrl = input.modifiers.testFlag(Qt::ControlModifier);
    // With Ctrl and a selection a click toggles what it hits; the title
    // line is taken, the bottom line left alone.
    const bool toggling = ctrl && page->GetSelectedCount() > 0;
    int taken = -1;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        if (!page->GetObjectAt(i)->GetRect().PtInRect(p))
            continue;
        if (!toggling || i == 0) {
            taken = i;
            break;
        }
        if (i == 1)
            continue;
        if (page->IsSelected(i)) {
            page->Deselect(i);
            InvalidateDisplayRect(page->GetObjectAt(i)->GetRect());
        } else {
            SelectDisplayObject(i, true);
        }
    }
    if (taken == 0) {
        // The title line's editor opens at once; it does not stay selected.
        DropRegion();
        SelectDisplayObject(0, false);
        if (m_layoutHooks.editSelected)
            m_layoutHooks.editSelected();
        SelectDisplayObject(-1, false);
        return;
    }
    if (taken > 1) {
        if (!page->IsSelected(taken)) {
            if (!ctrl)
                DropRegion();
            SelectDisplayObject(taken, false);
        }
        DragSelection(taken, input);
        return;
    }
    if (m_bRegion && m_rcRegion.PtInRect(p)) {
        DragSelection(-1, input);
        return;
    }
    if (!ctrl) {
        DropRegion();
        SelectDisplayObject(-1, false);
    }
    const plat::Rect band = GetEditableBand();
    if (p.y >= band.top && p.y < band.bottom)
        m_nDragArm = kMovesBeforeBand;
}

// After a drag that moved, the selection goes where it was dropped when
// it may; either way it is painted anew in its place.
void CViewEdit::DragSelection(int index, const MouseInput& input)
{
    const CDisplayPage& page = *GetCurrentPage();
    const plat::Rect reference = index >= 0 ? page.GetObjectAt(index)->GetRect() : m_rcRegion;
    CObjectTracker tracker(GetTrackGeometry(), OBJ_TRACK_SELECTION, reference, SelectionItems());
    const bool moved = TrackObjects(tracker, input.point, true);
    m_bDragMoved = false;
    if (!moved)
        return;
    const plat::Point to = DisplayPoint(tracker.m_rect.TopLeft());
    if (CanMoveSelection(4, to.x, to.y, index)) {
        PushUndo();
        MoveSelection(4, to.x, to.y, index);
        SetDocModified();
    }
    InvalidateSelection();
}

// The clipboard follows the mouse from the click, centred on the clicked
// cell, and lands where the button goes up. A clipboard as large as the
// band (what select all took) lands in its place at once.
void CViewEdit::PlacePaste(const MouseInput& input)
{
    if (!m_clip.IsFull())
        return;
    m_interaction = Interaction::None;
    const plat::Rect all = m_clip.Union();
    const plat::Rect band = GetEditableBand();
    std::optional<plat::Point> to;
    if (all.GetSize() == band.GetSize()) {
        to = band.TopLeft();
    } else {
        const TrackGeometry geo = GetTrackGeometry();
        const plat::Point cell = geo.CellEdge(geo.ClientToDisplay(input.point));
        const int left = cell.x - (all.Width() / geo.CellWidth() - 1) / 2 * geo.CellWidth();
        CObjectTracker tracker(geo, OBJ_TRACK_FLOATING, all, ClipboardItems());
        tracker.m_rcPlace = plat::Rect::FromPointSize({left, cell.y}, all.GetSize());
        if (TrackObjects(tracker, input.point, false))
            to = DisplayPoint(tracker.m_rect.TopLeft());
    }
    if (!to)
        return;
    auto snapshot = std::make_unique<CDisplayPage>(*GetCurrentPage());
    bool changed = false;
    PasteAt(to->x, to->y, all, changed);
    if (changed) {
        PushSnapshot(std::move(snapshot));
        SetDocModified();
    }
}

// Three moves with the button held after a press on free space start the
// band at the third; what lies wholly inside the band joins the selection.
void CViewEdit::OnMouseMoveSelect(const MouseInput& input)
{
    if (m_nDragArm <= 0 || !m_bMouseEnabled || !HasLayoutDocument() || !IsInsideDisplay(input.point))
        return;
    if (--m_nDragArm > 0)
        return;
    const plat::Point p = DisplayPoint(input.point);
    const plat::Rect band = GetEditableBand();
    if (p.y < band.top || p.y >= band.bottom)
        return;
    const TrackGeometry geo = GetTrackGeometry();
    CDrawTracker tracker(geo, DRAW_TRACK_CELLS);
    tracker.m_sizeMin = {geo.CellWidth() * geo.Zoom(), geo.CellHeight() * geo.Zoom()};
    if (TrackRubberBand(tracker, input.point)) {
        DropRegion();
        plat::Rect rc = tracker.m_rect;
        rc.NormalizeRect();
        const plat::Point a = geo.ClientToDisplay(rc.TopLeft());
        const plat::Point b = geo.ClientToDisplay(rc.BottomRight());
        m_rcRegion = {a.x, a.y, b.x, b.y};
        m_bRegion = true;
    }
    SelectInsideRegion();
}

void CViewEdit::SelectInsideRegion()
{
    CDisplayPage* page = GetCurrentPage();
    if (page == nullptr || !m_bRegion || m_rcRegion.IsRectEmpty())
        return;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        const plat::Rect rc = page->GetObjectAt(i)->GetRect();
        if (rc.left >= m_rcRegion.left && rc.top >= m_rcRegion.top && rc.right <= m_rcRegion.right &&
            rc.bottom <= m_rcRegion.bottom) {
            page->Select(i);
            InvalidateDisplayRect(rc);
        }
    }
    InvalidateDisplayRect(m_rcRegion);
}
