// Layout mode's tools: the context they work in, the current tool as the
// setting names it, the cell geometry the tools and the mouse share, and
// choosing the tool.
#include "editview/layout/layouttool.h"
#include "editview/layout/layouttoolcontext.h"
#include "editview/view/editcommands.h"
#include "editview/view/layoutmode.h"
#include "editview/view/viewedit.h"
#include "model/deviceenvironment.h"
#include "model/displaypage.h"
#include "model/editorsettings.h"

#include <memory>

// Layout mode as its tools see it.
class CLayoutMode::ToolContext final : public CLayoutToolContext
{
  public:
    // Only references are kept, so the view and the mode must outlive the context, which MakeTools
    // hands to the mode's own tools.
    ToolContext(CViewEdit& view, CLayoutMode& mode) : m_view(view), m_mode(mode) {}

    bool HasPage() const override { return m_view.HasLayoutDocument(); }
    CDisplayPage* Page() const override { return m_view.GetCurrentPage(); }
    // The caller owns the transaction and decides how it ends. An optional that already holds one
    // destroys it before the new one is built, since emplace replaces the value.
    void BeginPageEdit(std::optional<CPageTransaction>& edit) override
    {
        edit.emplace(m_view.GetPages(), m_mode.m_settings.m_nUndoLevels);
    }
    const CEditorSettings& Settings() const override { return m_mode.m_settings; }
    const CDeviceEnvironment& Device() const override { return m_mode.m_env; }
    std::unique_ptr<plat::MonoBitmap> RenderDeviceText(const std::string& text) const override
    {
        return m_view.RenderText(text);
    }

    plat::Rect Band() const override { return m_view.GetEditableBand(); }
    bool InBand(const plat::Point& display) const override { return m_mode.IsInsideBand(display); }
    bool OnDisplay(const plat::Point& client) const override { return m_view.IsInsideDisplay(client); }
    plat::Size CellExtent() const override { return m_mode.CellSize(); }
    plat::Point CellOf(const plat::Point& client) const override { return m_mode.CellAt(client); }
    plat::Point ToDisplay(const plat::Point& client) const override { return m_mode.DisplayPoint(client); }
    plat::Point ToClient(const plat::Point& display) const override { return m_mode.ClientOf(display); }
    plat::Rect ToClientRect(const plat::Rect& display) const override { return m_mode.ClientRectOf(display); }

    CGalleryLink* GetGallery() const override { return m_view.Gallery(); }
    bool PasteWaits() const override { return m_mode.GetInteraction() == Interaction::PasteArmed; }
    bool IsMouseEnabled() const override { return m_view.m_bMouseEnabled; }
    void DisableMouse() override { m_view.m_bMouseEnabled = false; }

    void SelectObject(int index, bool add) override { m_mode.Selection().Select(index, add); }
    bool HasRegion() const override { return m_mode.Region().m_bRegion; }
    plat::Rect GetRegion() const override { return m_mode.Region().m_rcRegion; }
    // The rectangle is in display pixels, and nothing is repainted here, whereas ClearRegion
    // redraws the region's place as it drops it.
    void SetRegion(const plat::Rect& display) override
    {
        m_mode.Region().m_rcRegion = display;
        m_mode.Region().m_bRegion = true;
    }
    void ClearRegion() override { m_mode.Selection().DropRegion(); }
    void SelectRegionContents() override { m_mode.Selection().SelectInsideRegion(); }
    void DragSelected(int index, const MouseInput& input) override { m_mode.Selection().Drag(index, input); }
    void EditSelected() override { m_mode.EditSelected(); }
    void EditObjectLink() override { m_mode.EditLink(); }
    void RedrawDisplay(const plat::Rect& display) override { m_mode.RedrawDisplay(display); }

    const LayoutTrackers& Trackers() const override { return m_mode.Trackers(); }
    TrackGeometry TrackingGeometry() const override { return m_mode.TrackingGeometry(); }
    bool TrackBand(CDrawTracker& tracker, plat::Point point) override
    {
        return m_mode.TrackBand(tracker, point);
    }
    bool TrackObjectDrag(CObjectTracker& tracker, plat::Point point, bool reportMoved) override
    {
        return m_mode.TrackObjects(tracker, point, reportMoved);
    }

    const LayoutHooks& Hooks() const override { return m_mode.Hooks(); }
    QWidget* DialogParent() override { return &m_view; }
    // LogicalRect takes a rectangle, so the point goes in as one without extent and only its
    // top-left corner is mapped to the screen.
    QPoint ScreenOf(const plat::Point& client) const override
    {
        return m_view.viewport()->mapToGlobal(
            m_view.LogicalRect({client.x, client.y, client.x, client.y}).topLeft());
    }

  private:
    CViewEdit& m_view;
    CLayoutMode& m_mode;
};

// Gives the top-left corner of the cell in display pixels, not a column and row. With cells of 8
// by 16, display point (21, 35) becomes (16, 32). The division truncates towards zero, so x = -3
// also gives 0; a caller who cares must test the range itself. A cell extent of zero leaves that
// coordinate unrounded instead of dividing by it.
plat::Point CLayoutMode::CellAt(const plat::Point& client) const
{
    const plat::Point p = DisplayPoint(client);
    const plat::Size cell = CellSize();
    return {cell.cx > 0 ? p.x / cell.cx * cell.cx : p.x, cell.cy > 0 ? p.y / cell.cy * cell.cy : p.y};
}

// Scales by the zoom first, then adds the display's origin and takes off the scroll position, both
// of which are in zoomed pixels. With zoom 3, origin 5 and scroll 12, display x = 10 lands at 30 +
// 5 - 12 = 23.
plat::Point CLayoutMode::ClientOf(const plat::Point& display) const
{
    const int zoom = m_view.GetDisplayZoom();
    const plat::Point scroll = m_view.GetScrollPosition();
    return {display.x * zoom + m_ptDisplayOrigin.x - scroll.x,
            display.y * zoom + m_ptDisplayOrigin.y - scroll.y};
}

// ViewRectOf does not take the scroll position into account, so it is subtracted here to match
// ClientOf.
plat::Rect CLayoutMode::ClientRectOf(const plat::Rect& display) const
{
    plat::Rect rc = m_view.ViewRectOf(display);
    const plat::Point scroll = m_view.GetScrollPosition();
    rc.OffsetRect(-scroll.x, -scroll.y);
    return rc;
}

// Only the height counts: a point beyond the left or right edge still passes. The bottom is
// exclusive, so a band from 16 to 64 holds y = 16 but not y = 64.
bool CLayoutMode::IsInsideBand(const plat::Point& display) const
{
    const plat::Rect band = m_view.GetEditableBand();
    return display.y >= band.top && display.y < band.bottom;
}

// The tool is looked up from the setting on each call, so a changed setting takes effect with the
// next call. MakeTools must have run before.
CLayoutTool& CLayoutMode::CurrentTool()
{
    return (*m_tools).Current(m_settings.m_nLayoutTool);
}

// The drag arm belongs to the select tool, so it is asked there whichever tool is current.
int CLayoutMode::GetDragArm() const
{
    return (*m_tools).select.GetDragArm();
}

void CLayoutMode::ClearDragArm()
{
    (*m_tools).select.Cancel();
}

// Repeats the lookup of CurrentTool, which is not const and cannot be called from here.
plat::Point CLayoutMode::GetLastCell() const
{
    return (*m_tools).Current(m_settings.m_nLayoutTool).GetLastCell();
}

// The command ids from first to last stand in the order of the tool numbers, so the distance from
// the first id is the tool. An id outside that range changes nothing.
void CLayoutMode::SelectTool(int id)
{
    if (id < ID_LAYOUT_TOOL_FIRST || id > ID_LAYOUT_TOOL_LAST)
        return;
    // Choosing a tool gives up a paste that waits for its place; other interactions are left as
    // they are.
    if (m_interaction == Interaction::PasteArmed)
        m_interaction = Interaction::None;
    const int tool = id - ID_LAYOUT_TOOL_FIRST;
    // Must come before the setting changes, because CurrentTool follows the setting and would
    // otherwise cancel the new tool and leave the old one under way.
    CurrentTool().Cancel();
    // Only the select tool works on the selection.
    if ((m_settings.m_nLayoutTool == layouttool::kSelect) != (tool == layouttool::kSelect)) {
        if (CDisplayPage* page = m_view.GetCurrentPage())
            page->DeselectAll();
        // The region is reset without DropRegion because the whole viewport is repainted next.
        m_region = {};
        m_view.viewport()->update();
    }
    m_settings.m_nLayoutTool = tool;
}

void CLayoutMode::UpdateSelectTool(plat::CmdUI& ui) const
{
    ui.SetRadio(ui.id - ID_LAYOUT_TOOL_FIRST == m_settings.m_nLayoutTool);
    ui.Enable(m_view.IsModeInForce(*this));
}

// Replaces any earlier tools, along with whatever state they held.
void CLayoutMode::MakeTools()
{
    m_tools = std::make_unique<CLayoutTools>(std::make_unique<ToolContext>(m_view, *this));
}
