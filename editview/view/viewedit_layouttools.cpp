// Layout mode's tools as the view offers them: the context they work in, the
// current tool as the setting names it, the view's stamp, erase and insert calls forwarded to the
// tools, the cell geometry the tools and the mouse share, and choosing the tool.
#include "editview/layout/layouttool.h"
#include "editview/layout/layouttoolcontext.h"
#include "editview/view/editcommands.h"
#include "editview/view/viewedit.h"
#include "model/deviceenvironment.h"
#include "model/displaypage.h"
#include "model/editorsettings.h"

#include <memory>

// The current tool is kept in the settings as a plain integer and handed to Tools().Current(), so
// the view's numbers and the tools' numbers must agree. A constant changed on one side alone stops
// the build here instead of choosing another tool at run time.
static_assert(CViewEdit::LAYOUT_TOOL_SELECT == layouttool::kSelect &&
              CViewEdit::LAYOUT_TOOL_STAMP == layouttool::kStamp &&
              CViewEdit::LAYOUT_TOOL_TEXT == layouttool::kText &&
              CViewEdit::LAYOUT_TOOL_ERASE == layouttool::kErase);

// The view as its tools see it.
class CViewEdit::ToolContext final : public CLayoutToolContext
{
  public:
    // Only a reference is kept, so the view must outlive the context and whatever holds it.
    explicit ToolContext(CViewEdit& view) : m_view(view) {}

    bool HasPage() const override { return m_view.HasLayoutDocument(); }
    CDisplayPage* Page() const override { return m_view.GetCurrentPage(); }
    // The transaction is built inside the caller's optional, so the caller decides how long it
    // lives. If the optional already holds one, emplace destroys that one first.
    void BeginPageEdit(std::optional<CPageTransaction>& edit) override
    {
        edit.emplace(m_view.m_pages, m_view.m_settings.m_nUndoLevels);
    }
    const CEditorSettings& Settings() const override { return m_view.m_settings; }
    const CDeviceEnvironment& Device() const override { return m_view.m_env; }
    std::unique_ptr<plat::MonoBitmap> RenderDeviceText(const std::string& text) const override
    {
        return m_view.RenderText(text);
    }

    plat::Rect Band() const override { return m_view.GetEditableBand(); }
    bool InBand(const plat::Point& display) const override { return m_view.IsInsideBand(display); }
    bool OnDisplay(const plat::Point& client) const override { return m_view.IsInsideDisplay(client); }
    plat::Size CellExtent() const override { return m_view.CellSize(); }
    plat::Point CellOf(const plat::Point& client) const override { return m_view.CellAt(client); }
    plat::Point ToDisplay(const plat::Point& client) const override
    {
        return m_view.LayoutMode().DisplayPoint(client);
    }
    plat::Point ToClient(const plat::Point& display) const override { return m_view.ClientOf(display); }
    plat::Rect ToClientRect(const plat::Rect& display) const override { return m_view.ClientRectOf(display); }

    CGalleryLink* GetGallery() const override { return m_view.m_pGallery; }
    bool PasteWaits() const override { return m_view.GetInteraction() == Interaction::PasteArmed; }
    bool IsMouseEnabled() const override { return m_view.m_bMouseEnabled; }
    void DisableMouse() override { m_view.m_bMouseEnabled = false; }

    void SelectObject(int index, bool add) override { m_view.LayoutMode().Selection().Select(index, add); }
    bool HasRegion() const override { return m_view.Region().m_bRegion; }
    // Gives the stored rectangle whatever the flag says, so ask HasRegion first.
    plat::Rect GetRegion() const override { return m_view.Region().m_rcRegion; }
    // Sets the rectangle and the flag together, since readers such as SelectionItems look at the
    // rectangle only once the flag is set.
    void SetRegion(const plat::Rect& display) override
    {
        m_view.Region().m_rcRegion = display;
        m_view.Region().m_bRegion = true;
    }
    void ClearRegion() override { m_view.LayoutMode().Selection().DropRegion(); }
    void SelectRegionContents() override { m_view.LayoutMode().Selection().SelectInsideRegion(); }
    void DragSelected(int index, const MouseInput& input) override
    {
        m_view.LayoutMode().Selection().Drag(index, input);
    }
    void EditSelected() override { m_view.OnEditSelected(); }
    void EditObjectLink() override { m_view.OnEditObjectLink(); }
    void RedrawDisplay(const plat::Rect& display) override { m_view.LayoutMode().RedrawDisplay(display); }

    const LayoutTrackers& Trackers() const override { return m_view.Trackers(); }
    TrackGeometry TrackingGeometry() const override { return m_view.LayoutMode().TrackingGeometry(); }
    bool TrackBand(CDrawTracker& tracker, plat::Point point) override
    {
        return m_view.LayoutMode().TrackBand(tracker, point);
    }
    bool TrackObjectDrag(CObjectTracker& tracker, plat::Point point, bool reportMoved) override
    {
        return m_view.LayoutMode().TrackObjects(tracker, point, reportMoved);
    }

    const LayoutHooks& Hooks() const override { return m_view.Hooks(); }
    QWidget* DialogParent() override { return &m_view; }
    // LogicalRect takes a rectangle, so the point goes in as one whose corners coincide, and only
    // the top left corner of the result is used. mapToGlobal needs coordinates of the viewport,
    // not of the view around it.
    QPoint ScreenOf(const plat::Point& client) const override
    {
        return m_view.viewport()->mapToGlobal(
            m_view.LogicalRect({client.x, client.y, client.x, client.y}).topLeft());
    }

  private:
    CViewEdit& m_view;
};

// The tools own the context and the context refers back to this view, so the tools must not be
// used after the view is gone.
std::unique_ptr<CLayoutTools> CViewEdit::MakeLayoutTools()
{
    return std::make_unique<CLayoutTools>(std::make_unique<ToolContext>(*this));
}

plat::Size CViewEdit::CellSize() const
{
    return {m_env.m_geometry.charWidth, m_env.m_geometry.charHeight};
}

// Snaps a point to the top left corner of its cell by integer division. With cells of 8 by 16, the
// display point (37, 50) gives (32, 48). A cell size of zero leaves that coordinate as it is,
// which avoids a division by zero. Division truncates toward zero, so -5 would give 0; the result
// alone does not tell whether the point was on the display.
plat::Point CViewEdit::CellAt(const plat::Point& client) const
{
    const plat::Point p = m_layoutMode->DisplayPoint(client);
    const plat::Size cell = CellSize();
    return {cell.cx > 0 ? p.x / cell.cx * cell.cx : p.x, cell.cy > 0 ? p.y / cell.cy * cell.cy : p.y};
}

// Scales first, then adds the display's origin and takes off the scroll. With zoom 2, origin 8 and
// scroll 5, display x 10 lands at 20 + 8 - 5 = 23.
plat::Point CViewEdit::ClientOf(const plat::Point& display) const
{
    const int zoom = GetDisplayZoom();
    const plat::Point scroll = GetScrollPosition();
    return {display.x * zoom + DisplayOrigin().x - scroll.x, display.y * zoom + DisplayOrigin().y - scroll.y};
}

// ViewRectOf leaves the scroll position out, so it is taken off here, as ClientOf does for a
// point.
plat::Rect CViewEdit::ClientRectOf(const plat::Rect& display) const
{
    plat::Rect rc = ViewRectOf(display);
    const plat::Point scroll = GetScrollPosition();
    rc.OffsetRect(-scroll.x, -scroll.y);
    return rc;
}

// Only the height counts; any x passes. The bottom edge is outside: a band from 16 to 48 takes y
// 16 and 47 but not 48.
bool CViewEdit::IsInsideBand(const plat::Point& display) const
{
    const plat::Rect band = GetEditableBand();
    return display.y >= band.top && display.y < band.bottom;
}

bool CViewEdit::ToolClick(const MouseInput& input, bool bDrop)
{
    return CurrentLayoutTool().Click(input, bDrop);
}

// Looked up from the setting on each call, so a new value of m_nLayoutTool takes effect with the
// next call.
CLayoutTool& CViewEdit::CurrentLayoutTool()
{
    return Tools().Current(m_settings.m_nLayoutTool);
}

// Asks the select tool whichever tool is current, unlike GetLastCell, which goes by the setting.
int CViewEdit::GetDragArm() const
{
    return Tools().select.GetDragArm();
}

void CViewEdit::ClearDragArm()
{
    Tools().select.Cancel();
}

plat::Point CViewEdit::GetLastCell() const
{
    return Tools().Current(m_settings.m_nLayoutTool).GetLastCell();
}

// Goes straight to the stamp tool, whatever the setting names. The insert and erase calls below
// address their tools in the same way.
bool CViewEdit::StampSymbol(const plat::Point& point, bool bDrop)
{
    return Tools().stamp.StampAt(point, bDrop);
}

bool CViewEdit::InsertTextObject(const plat::Point& point, const CQuObject* pasted)
{
    return Tools().text.InsertText(point, pasted);
}

bool CViewEdit::InsertBitmapObject(const plat::Point& point, const CQuObject* pasted)
{
    return Tools().bitmap.InsertBitmap(point, pasted);
}

bool CViewEdit::InsertLinkedObject(const plat::Point& point, const CQuObject* pasted)
{
    return Tools().linked.InsertLinked(point, pasted);
}

bool CViewEdit::EraseCell(const plat::Point& point)
{
    return Tools().erase.ClearCell(point);
}

// The order matters: a waiting paste is disarmed, the old tool is cancelled, the selection is
// dropped where needed, and only then does the setting name the new tool. An id outside the tool
// range changes nothing.
void CViewEdit::OnSelectToolLayout(int id)
{
    if (id < ID_LAYOUT_TOOL_FIRST || id > ID_LAYOUT_TOOL_LAST)
        return;
    if (GetInteraction() == Interaction::PasteArmed)
        m_layoutMode->SetInteraction(Interaction::None);
    const int tool = id - ID_LAYOUT_TOOL_FIRST;
    // Must run before the setting changes, because CurrentLayoutTool goes by it and would
    // otherwise cancel the new tool.
    CurrentLayoutTool().Cancel();
    // Only the select tool works on the selection.
    if ((m_settings.m_nLayoutTool == LAYOUT_TOOL_SELECT) != (tool == LAYOUT_TOOL_SELECT)) {
        // Reached when exactly one of the old and new tools is the select tool. Going from stamp
        // to erase, or choosing select again, keeps the selection and region.
        if (CDisplayPage* page = GetCurrentPage())
            page->DeselectAll();
        Region() = {};
        viewport()->update();
    }
    m_settings.m_nLayoutTool = tool;
}

// The radio mark follows the setting even in a mode that shows no pages; there the command is only
// disabled.
void CViewEdit::OnUpdateSelectToolLayout(plat::CmdUI& ui) const
{
    ui.SetRadio(ui.id - ID_LAYOUT_TOOL_FIRST == m_settings.m_nLayoutTool);
    ui.Enable(Mode().ShowsPages());
}
