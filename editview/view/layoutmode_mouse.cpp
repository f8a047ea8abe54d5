// Layout mode's mouse: the tools' presses and freehand moves, the select
// tool's clicks, the armed paste, the status pane's row and column, and the
// context menus.
#include "editview/canvas/gallerylink.h"
#include "editview/layout/layouttool.h"
#include "editview/view/editcommands.h"
#include "editview/view/layoutmode.h"
#include "editview/view/viewedit.h"
#include "model/deviceenvironment.h"
#include "model/displaypage.h"
#include "model/editorsettings.h"
#include "model/quobject.h"
#include "platform/format.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <QCursor>

namespace {

// Object 1 of every page is its bottom line; the objects placed follow it.
constexpr int kBottomLine = 1;

// Picture objects share the menu of a mixed selection; every kind other than text and picture gets
// the object menu.
int MenuOfKind(std::uint16_t kind)
{
    switch (kind) {
    case OBJ_KIND_TEXT:
        return IDR_LAYOUT_TEXT;
    case OBJ_KIND_BITMAP:
        return IDR_LAYOUT_SELECTION;
    default:
        return IDR_LAYOUT_OBJECT;
    }
}

} // namespace

bool CLayoutMode::OnLButtonDown(const MouseInput& input)
{
    // A press while the mouse is disabled is swallowed here, before the tool is armed or an armed
    // paste is used up.
    if (!m_view.m_bMouseEnabled)
        return true;
    CLayoutTool& tool = CurrentTool();
    // Arming comes before the test for the display, so a press outside it arms the tool as well.
    tool.Arm();
    if (!m_view.HasLayoutDocument() || !m_view.IsInsideDisplay(input.point))
        return true;
    // One object without region pixels goes down by its kind's insertion. Several objects, or one
    // object together with pixels, need the drag in Place, which keeps their positions to each
    // other.
    if (m_interaction == Interaction::PasteArmed) {
        // Without anything to paste the paste stays armed.
        if (m_clip.objects.size() == 1 && m_clip.bitmap == nullptr)
            m_copyPaste.PlaceObject(input, *m_clip.objects.front());
        else
            m_copyPaste.Place(input);
        return true;
    }
    tool.Press(input, Qt::LeftButton);
    return true;
}

bool CLayoutMode::OnLButtonUp(const MouseInput& input)
{
    // The tool hears of the release even while the mouse is disabled, so it is not left holding a
    // button.
    CurrentTool().Release(Qt::LeftButton);
    m_view.OnButtonUpEnableMouse(input);
    return true;
}

bool CLayoutMode::OnRButtonUp(const MouseInput& input)
{
    CurrentTool().Release(Qt::RightButton);
    if (m_view.m_bMouseEnabled)
        return true;
    // The release that ends a disabled spell is passed on as a move, so what follows the mouse
    // catches up with its position.
    m_view.m_bMouseEnabled = true;
    m_view.OnMouseMove(input);
    return true;
}

bool CLayoutMode::OnRButtonDown(const MouseInput& input)
{
    if (!m_view.m_bMouseEnabled)
        return true;
    CLayoutTool& tool = CurrentTool();
    tool.Arm();
    if (!m_view.HasLayoutDocument() || !m_view.IsInsideDisplay(input.point) ||
        m_interaction == Interaction::PasteArmed)
        return true;
    CDisplayPage& page = *m_view.GetCurrentPage();
    const plat::Point p = DisplayPoint(input.point);
    // LogicalRect converts rectangles, so the point goes in as one of a single pixel, and the
    // corner of the result is mapped to the screen for the menu.
    const QPoint screen = m_view.viewport()->mapToGlobal(
        m_view.LogicalRect({input.point.x, input.point.y, input.point.x + 1, input.point.y + 1}).topLeft());
    // The stamp tool's right button erases; the others' open the menus.
    if (tool.Press(input, Qt::RightButton))
        return true;
    // The region is tested before the objects, so a click on an object inside it still opens the
    // selection menu and leaves the selection as it is.
    if (m_region.m_bRegion && m_region.m_rcRegion.PtInRect(p)) {
        m_settings.m_nLayoutTool = layouttool::kSelect;
        ShowContextMenu(IDR_LAYOUT_SELECTION, screen);
        return true;
    }
    // Starting after the bottom line makes a click on that line count as one on free ground. Where
    // rectangles overlap, the lowest index wins.
    for (int i = kBottomLine + 1; i < page.GetObjectCount(); ++i) {
        const CQuObject& object = *page.GetObjectAt(i);
        if (!object.GetRect().PtInRect(p))
            continue;
        m_settings.m_nLayoutTool = layouttool::kSelect;
        // An object not yet selected becomes the sole selection, while a click on a selected one
        // keeps the others, so that the menu's commands reach them too.
        if (!page.IsSelected(i)) {
            m_selection.DropRegion();
            m_selection.Select(i, false);
        }
        // Worked out after the selection may have changed: a click on one of three selected
        // objects gives the selection menu, and a click on an unselected text gives the text menu.
        const bool several = page.GetSelectedCount() > 1 || m_region.m_bRegion;
        ShowContextMenu(several ? IDR_LAYOUT_SELECTION : MenuOfKind(object.GetKind()), screen);
        return true;
    }
    // Nothing was hit, so the selection is cleared, and a menu opens just when there is something
    // to paste.
    m_selection.DropRegion();
    m_selection.Select(-1, false);
    if (m_clip.IsFull())
        ShowContextMenu(IDR_LAYOUT_FREE, screen);
    return true;
}

void CLayoutMode::OnMouseMove(const MouseInput& input)
{
    if (!m_view.m_bMouseEnabled || !m_view.HasLayoutDocument() || !m_view.IsInsideDisplay(input.point)) {
        if (m_view.m_hooks.setStatusText)
            m_view.m_hooks.setStatusText(plat::LoadResString(IDS_IDLE));
        return;
    }
    CurrentTool().Move(input);
    const plat::Point p = DisplayPoint(input.point);
    const plat::Size cell = CellSize();
    // The test of the cell size guards the divisions below. Rows and columns count from 1: with
    // cells of 8 by 16 the pixel (17, 20) is row 20 / 16 + 1 = 2 and column 17 / 8 + 1 = 3.
    if (m_view.m_hooks.setStatusText && cell.cx > 0 && cell.cy > 0)
        m_view.m_hooks.setStatusText(
            plat::Format(plat::LoadResString(IDS_ROW_COLUMN_PANE), p.y / cell.cy + 1, p.x / cell.cx + 1));
}

void CLayoutMode::DoubleClickOnDisplay(const MouseInput& input)
{
    const CDisplayPage& page = *m_view.GetCurrentPage();
    const int i = page.GetFirstSelectedIndex();
    // The index is used once the count is known to be 1. The bottom line is left out, and the
    // click must lie on the selected object itself.
    if (m_settings.m_nLayoutTool == layouttool::kSelect && page.GetSelectedCount() == 1 && i != kBottomLine &&
        page.GetObjectAt(i)->GetRect().PtInRect(DisplayPoint(input.point)))
        EditSelected();
}

void CLayoutMode::ContextMenuKey()
{
    if (!m_view.HasLayoutDocument() || !m_view.IsModeInForce(*this) ||
        m_interaction == Interaction::PasteArmed)
        return;
    const CDisplayPage& page = *m_view.GetCurrentPage();
    // The menu opens at the mouse cursor, wherever the selected object lies.
    const QPoint screen = QCursor::pos();
    if (page.GetSelectedCount() == 1)
        ShowContextMenu(MenuOfKind(page.GetFirstSelectedObject()->GetKind()), screen);
    else if (m_region.m_bRegion || m_clip.IsFull())
        ShowContextMenu(IDR_LAYOUT_FREE, screen);
}

void CLayoutMode::ShowContextMenu(int menuId, const QPoint& screen)
{
    if (m_layoutHooks.showContextMenu)
        m_layoutHooks.showContextMenu(menuId, screen);
}

// The move cursor over what the select tool may drag; the tool's own
// cursor over the display.
int CLayoutMode::ChooseCursor(const plat::Point& point) const
{
    if (!m_settings.m_bShowCursors || !m_view.HasLayoutDocument())
        return kCursorArrow;
    const CDisplayPage& page = *m_view.GetCurrentPage();
    const bool pastePending = m_interaction == Interaction::PasteArmed;
    const int tool = m_settings.m_nLayoutTool;
    const plat::Point scroll = m_view.GetScrollPosition();
    // ViewRectOf answers in coordinates of the whole drawing, so the scroll position is added
    // first: client x 10 scrolled by 100 is tested as 110.
    const plat::Point at{point.x + scroll.x, point.y + scroll.y};
    // The index test keeps a selected bottom line, object 1, from showing the move cursor when
    // there is no region.
    if (tool == layouttool::kSelect && !pastePending &&
        (page.GetFirstSelectedIndex() > 1 || m_region.m_bRegion)) {
        if (m_region.m_bRegion && m_view.ViewRectOf(m_region.m_rcRegion).PtInRect(at))
            return kCursorMove;
        for (int i = 0; i < page.GetObjectCount(); ++i) {
            if (page.IsSelected(i) && m_view.ViewRectOf(page.GetObjectAt(i)->GetRect()).PtInRect(at))
                return kCursorMove;
        }
    }
    // An armed paste overrides the tool's cursor. The tools' cursor ids follow
    // IDC_LAYOUT_TOOL_BASE in the order of the tool numbers, so a new tool needs its cursor at the
    // matching offset.
    if ((tool != layouttool::kSelect || pastePending) && m_view.IsInsideDisplay(point))
        return pastePending ? IDC_PASTE : IDC_LAYOUT_TOOL_BASE + tool;
    return kCursorArrow;
}
