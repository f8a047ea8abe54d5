#include "editview/layout/layouttool.h"

#include "editview/canvas/gallerylink.h"
#include "editview/trackers/drawtracker.h"
#include "model/displaypage.h"
#include "model/docache.h"
#include "model/editorsettings.h"
#include "model/quobject.h"

#include <initializer_list>

namespace {

// The band starts on this mouse move after a press on free space.
constexpr int kMovesBeforeBand = 3;

} // namespace

void CLayoutTool::Arm()
{
    m_edit.reset();
    m_button = Qt::NoButton;
    m_ptLastCell = {-1, -1};
}

// A press that changes the page at once or with its moves.
bool CLayoutTool::Press(const MouseInput& input, Qt::MouseButton button)
{
    BeginEdit(button);
    ActOnce(input, false);
    return true;
}

// A dialog or a drag that the action opens sees the button go up before the
// action has made its change: the edit ends after it.
void CLayoutTool::ActOnce(const MouseInput& input, bool bDrop)
{
    m_bPressing = true;
    CommitEdit(Click(input, bDrop));
    m_bPressing = false;
    if (m_button == Qt::NoButton)
        m_edit.reset();
}

void CLayoutTool::Move(const MouseInput&) {}

void CLayoutTool::Release(Qt::MouseButton button)
{
    if (m_button != button)
        return;
    m_button = Qt::NoButton;
    if (!m_bPressing)
        m_edit.reset();
}

void CLayoutTool::Cancel()
{
    Arm();
}

bool CLayoutTool::Click(const MouseInput& input, bool bDrop)
{
    const bool left = input.buttons.testFlag(Qt::LeftButton);
    const bool right = input.buttons.testFlag(Qt::RightButton);
    if ((!left && !right) || !m_ctx.HasPage())
        return false;
    return Apply(input, bDrop);
}

bool CLayoutTool::Apply(const MouseInput&, bool)
{
    return false;
}

void CLayoutTool::BeginEdit(Qt::MouseButton button)
{
    m_edit.reset();
    m_ctx.BeginPageEdit(m_edit);
    m_button = button;
}

bool CLayoutTool::CommitEdit(bool changed)
{
    if (changed && m_edit)
        m_edit->Commit();
    return changed;
}

// Only the press that began the edit continues it, and only while its
// button is down; not while a paste waits or the gallery's symbol is dragged.
bool CLayoutTool::Continues(const MouseInput& input) const
{
    const CGalleryLink* gallery = m_ctx.GetGallery();
    return m_button != Qt::NoButton && input.buttons.testFlag(m_button) && !m_ctx.PasteWaits() &&
           (gallery == nullptr || !gallery->IsSymbolDragging());
}

bool CLayoutTool::IsNewCell(const plat::Point& point) const
{
    return !(m_ctx.CellOf(point) == m_ptLastCell);
}

bool CLayoutTool::EraseAt(const plat::Point& point)
{
    if (!IsNewCell(point))
        return false;
    m_ptLastCell = m_ctx.CellOf(point);
    return ClearCell(point);
}

bool CSelectTool::Press(const MouseInput& input, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return false;
    CDisplayPage* page = m_ctx.Page();
    if (page == nullptr)
        return true;
    const plat::Point p = m_ctx.ToDisplay(input.point);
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
            m_ctx.RedrawDisplay(page->GetObjectAt(i)->GetRect());
        } else {
            m_ctx.SelectObject(i, true);
        }
    }
    if (taken == 0) {
        // The title line's editor opens at once; it does not stay selected.
        m_ctx.ClearRegion();
        m_ctx.SelectObject(0, false);
        m_ctx.EditSelected();
        m_ctx.SelectObject(-1, false);
        return true;
    }
    if (taken > 1) {
        if (!page->IsSelected(taken)) {
            if (!ctrl)
                m_ctx.ClearRegion();
            m_ctx.SelectObject(taken, false);
        }
        m_ctx.DragSelected(taken, input);
        return true;
    }
    if (m_ctx.HasRegion() && m_ctx.GetRegion().PtInRect(p)) {
        m_ctx.DragSelected(-1, input);
        return true;
    }
    if (!ctrl) {
        m_ctx.ClearRegion();
        m_ctx.SelectObject(-1, false);
    }
    if (m_ctx.InBand(p))
        m_nDragArm = kMovesBeforeBand;
    return true;
}

// Three moves with the button held after a press on free space start the
// band at the third; what lies wholly inside the band joins the selection.
void CSelectTool::Move(const MouseInput& input)
{
    if (m_nDragArm <= 0 || !m_ctx.IsMouseEnabled() || !m_ctx.HasPage() || !m_ctx.OnDisplay(input.point))
        return;
    if (--m_nDragArm > 0)
        return;
    if (!m_ctx.InBand(m_ctx.ToDisplay(input.point)))
        return;
    const TrackGeometry geo = m_ctx.TrackingGeometry();
    CDrawTracker tracker(geo, DRAW_TRACK_CELLS);
    tracker.m_sizeMin = {geo.CellWidth() * geo.Zoom(), geo.CellHeight() * geo.Zoom()};
    if (m_ctx.TrackBand(tracker, input.point)) {
        m_ctx.ClearRegion();
        plat::Rect rc = tracker.m_rect;
        rc.NormalizeRect();
        const plat::Point a = geo.ClientToDisplay(rc.TopLeft());
        const plat::Point b = geo.ClientToDisplay(rc.BottomRight());
        m_ctx.SetRegion({a.x, a.y, b.x, b.y});
    }
    m_ctx.SelectRegionContents();
}

void CSelectTool::Cancel()
{
    CLayoutTool::Cancel();
    m_nDragArm = 0;
}

bool CBitmapInsertion::Apply(const MouseInput& input, bool)
{
    m_ptLastCell = m_ctx.CellOf(input.point);
    return InsertBitmap(input.point);
}

bool CLinkedInsertion::Apply(const MouseInput& input, bool)
{
    return Insert(input, m_edit);
}

bool CLinkedInsertion::Insert(const MouseInput& input, std::optional<CPageTransaction>& edit)
{
    m_ptLastCell = m_ctx.CellOf(input.point);
    if (!InsertLinked(input.point))
        return false;
    // The insertion is an undo step of its own, before the link's; the
    // data-object list was read for it just now.
    if (edit)
        edit->Commit();
    CDOCache* cache = m_ctx.Hooks().doCache;
    const bool listCurrent = cache != nullptr && cache->m_bDOListCurrent;
    if (cache != nullptr)
        cache->m_bDOListCurrent = true;
    m_ctx.EditObjectLink();
    if (cache != nullptr)
        cache->m_bDOListCurrent = listCurrent;
    // A label under the new object.
    const CQuObject* inserted = m_ctx.Page()->GetFirstSelectedObject();
    if (m_ctx.Settings().m_bAutoInsertText && inserted != nullptr)
        m_label.InsertText(m_ctx.ToClient({inserted->GetRect().left, inserted->GetRect().bottom}));
    return true;
}

void CStampTool::Arm()
{
    CLayoutTool::Arm();
    m_bFirstClick = true;
}

// The symbol dragged from the gallery is dropped as soon as it reaches the
// display, and then follows the mouse until the button is released. Other
// moves stamp each new cell while Shift is held (Ctrl inserts objects,
// which moves do not).
void CStampTool::Move(const MouseInput& input)
{
    CGalleryLink* gallery = m_ctx.GetGallery();
    if (m_ctx.PasteWaits() || gallery == nullptr)
        return;
    if (gallery->IsSymbolDragging()) {
        gallery->EndSymbolDrag();
        m_ptLastCell = {-1, -1};
        BeginEdit(m_button);
        ActOnce(input, true);
        return;
    }
    if (!gallery->IsDynamicGallery() && !input.modifiers.testFlag(Qt::ControlModifier) && Continues(input))
        CommitEdit(Click(input, false));
}

void CStampTool::Cancel()
{
    CLayoutTool::Cancel();
    m_bFirstClick = false;
}

bool CStampTool::Apply(const MouseInput& input, bool bDrop)
{
    if (!input.buttons.testFlag(Qt::LeftButton))
        return EraseAt(input.point);
    const CGalleryLink* gallery = m_ctx.GetGallery();
    if (gallery == nullptr || gallery->GetSelectedItem().index < 0 || !IsNewCell(input.point))
        return false;
    const plat::Point cell = m_ctx.CellOf(input.point);
    if (gallery->IsDynamicGallery()) {
        m_ptLastCell = cell;
        return m_linked.Insert(input, m_edit);
    }
    if (input.modifiers.testFlag(Qt::ControlModifier)) {
        m_ptLastCell = cell;
        return m_bitmap.Click(input, false);
    }
    if (bDrop) {
        m_ptLastCell = cell;
        return StampAt(input.point, true);
    }
    if (!m_ctx.InBand(m_ctx.ToDisplay(input.point)) || !m_bFirstClick)
        return false;
    m_ptLastCell = cell;
    const bool stamped = StampAt(input.point, false);
    // With Shift each new cell the mouse enters stamps again.
    if (input.modifiers.testFlag(Qt::ShiftModifier))
        return stamped;
    m_bFirstClick = false;
    const bool stroked = StampStroke(input.point);
    return stamped || stroked;
}

bool CTextTool::Press(const MouseInput& input, Qt::MouseButton button)
{
    return button == Qt::LeftButton && CLayoutTool::Press(input, button);
}

bool CTextTool::Apply(const MouseInput& input, bool)
{
    if (!IsNewCell(input.point))
        return false;
    m_ptLastCell = m_ctx.CellOf(input.point);
    return InsertText(input.point);
}

bool CEraseTool::Press(const MouseInput& input, Qt::MouseButton button)
{
    return button == Qt::LeftButton && CLayoutTool::Press(input, button);
}

void CEraseTool::Move(const MouseInput& input)
{
    if (Continues(input))
        CommitEdit(Click(input, false));
}

bool CEraseTool::Apply(const MouseInput& input, bool)
{
    return EraseAt(input.point);
}

CLayoutTool& CLayoutTools::Current(int tool)
{
    switch (tool) {
    case layouttool::kStamp:
        return stamp;
    case layouttool::kText:
        return text;
    case layouttool::kErase:
        return erase;
    default:
        return select;
    }
}

void CLayoutTools::CancelAll()
{
    for (CLayoutTool* tool :
         std::initializer_list<CLayoutTool*>{&select, &bitmap, &linked, &stamp, &text, &erase})
        tool->Cancel();
}
