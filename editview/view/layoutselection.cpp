/*
 * Keeps and changes what is selected on the current page: objects flagged in the page itself, and
 * one rectangular region of the background held by the mode. Moves by key and by mouse share one
 * path: a plan is worked out without touching the page, CanMove asks whether it would change
 * anything, and Move carries it out. Callers of Move open the page transaction themselves, after
 * CanMove has agreed, so a refused move opens none. Objects 0 and 1 can be selected, but moving
 * and deleting pass over them.
 */
#include "editview/view/layoutselection.h"

#include "editview/trackers/objecttracker.h"
#include "editview/view/layoutmode.h"
#include "editview/view/viewedit.h"

#include "model/deviceenvironment.h"
#include "model/displaypage.h"
#include "model/pagetransaction.h"
#include "model/quobject.h"

#include <optional>

namespace {

// The first object the user places; 0 and 1 are the page's lines.
constexpr int kFirstPlaced = 2;
// Callers pass these as plain integers, and Drag uses the literal 4, so the values must not be
// renumbered.
enum Direction { kUp = 0, kDown = 1, kLeft = 2, kRight = 3, kToPlace = 4 };

// Edges may coincide: a rectangle that exactly fills the band is inside it.
bool Inside(const plat::Rect& rc, const plat::Rect& band)
{
    return rc.left >= band.left && rc.top >= band.top && rc.right <= band.right && rc.bottom <= band.bottom;
}

bool Overlap(const plat::Rect& a, const plat::Rect& b)
{
    plat::Rect common;
    return common.IntersectRect(a, b);
}

// Where a move would put each selected object and the region; refused when
// any of them would leave the band or an object would meet one that stays.
struct MovePlan
{
    // False as soon as one rectangle is refused; the lists below may then be incomplete.
    bool stands = true;
    // True only for a plan that stands, has an offset other than zero and has something to move.
    bool changes = false;
    std::vector<std::pair<int, plat::Rect>> objects;
    // Empty if there is no region, or if an object had already refused the move.
    std::optional<plat::Rect> region;
};

// The direction selects an offset, which then applies alike to all that moves. The point and the
// reference matter only for kToPlace. No plan comes back for an unknown direction, a reference
// without an object, or a negative reference without a region.
std::optional<MovePlan> PlanMove(const CDisplayPage& page, const std::optional<plat::Rect>& region,
                                 const plat::Rect& band, plat::Size cell, int direction, plat::Point to,
                                 int reference)
{
    plat::Point offset;
    switch (direction) {
    case kUp:
        offset = {0, -cell.cy};
        break;
    case kDown:
        offset = {0, cell.cy};
        break;
    case kLeft:
        offset = {-cell.cx, 0};
        break;
    case kRight:
        offset = {cell.cx, 0};
        break;
    case kToPlace: {
        const CQuObject* object = reference >= 0 ? page.GetObjectAt(reference) : nullptr;
        if (reference >= 0 && object == nullptr)
            return std::nullopt;
        if (reference < 0 && !region)
            return std::nullopt;
        const plat::Rect from = object != nullptr ? object->GetRect() : *region;
        // The point is where the reference's top-left corner goes, and the rest keeps its
        // distance. A reference at (16, 32) sent to (40, 48) gives offset (24, 16), so another
        // selected object at (64, 32) goes to (88, 48).
        offset = {to.x - from.left, to.y - from.top};
        break;
    }
    default:
        return std::nullopt;
    }
    MovePlan plan;
    for (int i = kFirstPlaced; i < page.GetObjectCount() && plan.stands; ++i) {
        if (!page.IsSelected(i))
            continue;
        plat::Rect rc = page.GetObjectAt(i)->GetRect();
        rc.OffsetRect(offset.x, offset.y);
        plan.stands = Inside(rc, band);
        // Starts at 0, so the page's lines block a move too while unselected. Selected objects are
        // skipped because they move along: two neighbours can shift by one cell although each
        // lands on the other's old place.
        for (int j = 0; j < page.GetObjectCount() && plan.stands; ++j) {
            if (!page.IsSelected(j) && Overlap(rc, page.GetObjectAt(j)->GetRect()))
                plan.stands = false;
        }
        plan.objects.emplace_back(i, rc);
    }
    // The region need only stay in the band. It is background, so it may pass beneath objects.
    if (region && plan.stands) {
        plat::Rect rc = *region;
        rc.OffsetRect(offset.x, offset.y);
        plan.stands = Inside(rc, band);
        plan.region = rc;
    }
    plan.changes = plan.stands && !(offset == plat::Point{}) && (!plan.objects.empty() || plan.region);
    return plan;
}

} // namespace
CLayoutSelection::CLayoutSelection(CViewEdit& view, CLayoutMode& mode) : m_view(view), m_mode(mode) {}

// Selected page lines do not count, as they can be neither moved nor deleted from here.
bool CLayoutSelection::HasAny() const
{
    const CDisplayPage* page = m_view.GetCurrentPage();
    if (page == nullptr)
        return false;
    for (int i = kFirstPlaced; i < page->GetObjectCount(); ++i) {
        if (page->IsSelected(i))
            return true;
    }
    return m_mode.Region().m_bRegion;
}

void CLayoutSelection::Redraw()
{
    const CDisplayPage* page = m_view.GetCurrentPage();
    if (page == nullptr)
        return;
    if (m_mode.Region().m_bRegion)
        m_mode.RedrawDisplay(m_mode.Region().m_rcRegion);
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        if (page->IsSelected(i))
            m_mode.RedrawDisplay(page->GetObjectAt(i)->GetRect());
    }
}

// The redraw comes first because the reset loses the rectangle.
void CLayoutSelection::DropRegion()
{
    if (m_mode.Region().m_bRegion)
        m_mode.RedrawDisplay(m_mode.Region().m_rcRegion);
    m_mode.Region() = {};
}

// A negative index deselects all objects. Otherwise the object is selected, and the others are
// dropped unless add is set. Only rectangles that are touched get repainted, and the region is
// left alone in each case.
void CLayoutSelection::Select(int index, bool add)
{
    CDisplayPage* page = m_view.GetCurrentPage();
    if (page == nullptr)
        return;
    if (index < 0) {
        for (int i = 0; i < page->GetObjectCount(); ++i) {
            if (page->IsSelected(i)) {
                page->Deselect(i);
                m_mode.RedrawDisplay(page->GetObjectAt(i)->GetRect());
            }
        }
        return;
    }
    if (page->GetObjectAt(index) == nullptr)
        return;
    // Has to be read before the new object is selected, which would itself count.
    const bool hadSelection = page->GetSelectedCount() > 0;
    page->Select(index);
    m_mode.RedrawDisplay(page->GetObjectAt(index)->GetRect());
    if (add || !hadSelection)
        return;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        if (i != index && page->IsSelected(i)) {
            page->Deselect(i);
            m_mode.RedrawDisplay(page->GetObjectAt(i)->GetRect());
        }
    }
}

// Changes nothing, so it can be asked before a transaction is opened. A move that would leave
// everything in place also answers false.
bool CLayoutSelection::CanMove(int direction, int x, int y, int reference) const
{
    const CDisplayPage* page = m_view.GetCurrentPage();
    if (page == nullptr)
        return false;
    // The region moves over a copy of the background; without one it cannot.
    if (m_mode.Region().m_bRegion && page->GetBackground() == nullptr)
        return false;
    const std::optional<plat::Rect> region =
        m_mode.Region().m_bRegion ? std::optional(m_mode.Region().m_rcRegion) : std::nullopt;
    const auto plan =
        PlanMove(*page, region, m_view.GetEditableBand(), m_mode.CellSize(), direction, {x, y}, reference);
    return plan && plan->changes;
}

// All or nothing: the region's pixels are copied before anything changes,
// so a copy that cannot be made refuses the move.
bool CLayoutSelection::Move(int direction, int x, int y, int reference)
{
    CDisplayPage* page = m_view.GetCurrentPage();
    if (page == nullptr)
        return false;
    const std::optional<plat::Rect> region =
        m_mode.Region().m_bRegion ? std::optional(m_mode.Region().m_rcRegion) : std::nullopt;
    const auto plan =
        PlanMove(*page, region, m_view.GetEditableBand(), m_mode.CellSize(), direction, {x, y}, reference);
    if (!plan || !plan->changes) {
        // A refused drop shows the selection in its place again.
        Redraw();
        return false;
    }
    if (plan->region) {
        plat::MonoBitmap* background = page->GetBackground();
        std::unique_ptr<plat::MonoBitmap> copy;
        try {
            // Source and target lie in the same bitmap and may overlap, so the pixels are taken
            // from a copy. Running out of memory is turned into a refusal, like a missing
            // background.
            copy = background != nullptr ? std::make_unique<plat::MonoBitmap>(*background) : nullptr;
        } catch (const std::bad_alloc&) {
            copy.reset();
        }
        if (copy == nullptr) {
            Redraw();
            return false;
        }
        const plat::Rect& to = *plan->region;
        // Whitening must come before the copy. For a region from x = 0 to 32 moved right by 8,
        // whitening afterwards would wipe the columns 8 to 32 just drawn.
        background->Fill(m_mode.Region().m_rcRegion, plat::RasterOp::Whiteness);
        background->BitBlt(to.left, to.top, to.Width(), to.Height(), copy.get(),
                           m_mode.Region().m_rcRegion.left, m_mode.Region().m_rcRegion.top,
                           plat::RasterOp::SrcCopy);
        m_mode.RedrawDisplay(m_mode.Region().m_rcRegion);
        // Only now, since the fill, the copy and the first redraw all need the old place.
        m_mode.Region().m_rcRegion = to;
        m_mode.RedrawDisplay(to);
    }
    // The rectangles were checked by the plan. Each object's old place is repainted before SetRect
    // overwrites it.
    for (const auto& [index, rc] : plan->objects) {
        CQuObject& object = *page->GetObjectAt(index);
        m_mode.RedrawDisplay(object.GetRect());
        object.SetRect(rc.left, rc.top, rc.right, rc.bottom);
        m_mode.RedrawDisplay(rc);
    }
    return true;
}

void CLayoutSelection::MoveByCell(int direction)
{
    // For the four cell directions the point and the reference are unused, hence the zeros and -1.
    if (!m_view.IsModeInForce(m_mode) || !m_view.HasLayoutDocument() || !HasAny() ||
        !CanMove(direction, 0, 0, -1))
        return;
    CPageTransaction edit = m_view.EditPage();
    // Move can still fail here if the background cannot be copied; Commit is given its result.
    edit.Commit(Move(direction, 0, 0, -1));
}

bool CLayoutSelection::CanSelectAll() const
{
    return m_view.HasLayoutDocument() && m_view.m_bActivePane;
}

// The region becomes the whole editable band, so the background is selected with the objects; an
// empty band gives no region.
void CLayoutSelection::SelectAll()
{
    if (!CanSelectAll())
        return;
    CDisplayPage& page = *m_view.GetCurrentPage();
    page.DeselectAll();
    for (int i = kFirstPlaced; i < page.GetObjectCount(); ++i)
        page.Select(i);
    m_mode.Region().m_rcRegion = m_view.GetEditableBand();
    m_mode.Region().m_bRegion = !m_mode.Region().m_rcRegion.IsRectEmpty();
    m_view.viewport()->update();
}

bool CLayoutSelection::CanDelete() const
{
    return m_view.HasLayoutDocument() && HasAny();
}

void CLayoutSelection::Delete()
{
    if (!CanDelete())
        return;
    CDisplayPage& page = *m_view.GetCurrentPage();
    plat::MonoBitmap* background = m_mode.Region().m_bRegion ? page.GetBackground() : nullptr;
    bool objects = false;
    for (int i = kFirstPlaced; i < page.GetObjectCount(); ++i)
        objects = objects || page.IsSelected(i);
    // A region on a page without a background has nothing to erase, so no transaction is opened
    // for it alone.
    if (!objects && background == nullptr)
        return;
    CPageTransaction edit = m_view.EditPage();
    // Runs from the end so that a removal does not shift the indices still to be visited: with 3
    // and 5 selected, 5 goes first and 3 keeps its number.
    for (int i = page.GetObjectCount() - 1; i >= kFirstPlaced; --i) {
        if (page.IsSelected(i)) {
            m_mode.RedrawDisplay(page.GetObjectAt(i)->GetRect());
            page.RemoveObject(i);
        }
    }
    // The pixels are whitened, but the region itself stays selected.
    if (background != nullptr) {
        background->Fill(m_mode.Region().m_rcRegion, plat::RasterOp::Whiteness);
        m_mode.RedrawDisplay(m_mode.Region().m_rcRegion);
    }
    edit.Commit();
}

// Adds to the selection and deselects nothing. An object must lie wholly inside, edges included;
// one that is merely cut by the region is left out. The page's lines take part as well.
void CLayoutSelection::SelectInsideRegion()
{
    CDisplayPage* page = m_view.GetCurrentPage();
    const LayoutRegion& region = m_mode.Region();
    if (page == nullptr || !region.m_bRegion || region.m_rcRegion.IsRectEmpty())
        return;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        const plat::Rect rc = page->GetObjectAt(i)->GetRect();
        if (Inside(rc, region.m_rcRegion)) {
            page->Select(i);
            m_mode.RedrawDisplay(rc);
        }
    }
    m_mode.RedrawDisplay(region.m_rcRegion);
}

// After a drag that moved, the selection goes where it was dropped when
// it may; either way it is painted anew in its place.
void CLayoutSelection::Drag(int index, const MouseInput& input)
{
    // Needs a current page. A negative index means that the region is dragged, any other must name
    // an object of the page; its rectangle is the reference for the drop.
    const CDisplayPage& page = *m_view.GetCurrentPage();
    const plat::Rect reference = index >= 0 ? page.GetObjectAt(index)->GetRect() : m_mode.Region().m_rcRegion;
    CObjectTracker tracker(m_mode.TrackingGeometry(), OBJ_TRACK_SELECTION, reference,
                           m_mode.SelectionItems());
    const bool moved = m_mode.TrackObjects(tracker, input.point, true);
    // Cleared before the early return as well, so the flag does not outlast a drag that came to
    // nothing.
    m_mode.SetDragMoved(false);
    if (!moved)
        return;
    // The tracker's rectangle is in client coordinates, while moves are planned in display pixels.
    const plat::Point to = m_mode.DisplayPoint(tracker.m_rect.TopLeft());
    // The index goes along as the reference, so the object that was grabbed lands at the drop
    // point and the rest follows.
    if (CanMove(4, to.x, to.y, index)) {
        CPageTransaction edit = m_view.EditPage();
        edit.Commit(Move(4, to.x, to.y, index));
    }
    Redraw();
}
