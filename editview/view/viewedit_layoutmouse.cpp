// Layout mode's mouse: the tools' presses and freehand moves, the select
// tool's clicks, the drop of a symbol dragged from the gallery, the status
// pane's row and column, and the context menus.
#include "editview/canvas/gallerylink.h"
#include "editview/layout/layouttool.h"
#include "editview/view/editcommands.h"
#include "editview/view/viewedit.h"
#include "model/deviceenvironment.h"
#include "model/displaypage.h"
#include "model/editorsettings.h"
#include "model/quobject.h"
#include "platform/format.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <QContextMenuEvent>
#include <QCursor>

namespace {

// Object 1 of every page is its bottom line; the objects placed follow it.
constexpr int kBottomLine = 1;

// A picture gets the same menu as a selection of several objects. Kinds not named here fall to the
// general object menu.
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

void CViewEdit::OnLButtonDownLayout(const MouseInput& input)
{
    if (!m_bMouseEnabled)
        return;
    CLayoutTool& tool = CurrentLayoutTool();
    // The tool is armed even when the press then turns out to lie outside the display.
    tool.Arm();
    if (!HasLayoutDocument() || !IsInsideDisplay(input.point))
        return;
    if (GetInteraction() == Interaction::PasteArmed) {
        // Without anything to paste the paste stays armed.
        if (Clip().objects.size() == 1 && Clip().bitmap == nullptr)
            m_layoutMode->CopyPaste().PlaceObject(input, *Clip().objects.front());
        else
            m_layoutMode->CopyPaste().Place(input);
        return;
    }
    tool.Press(input, Qt::LeftButton);
}

void CViewEdit::OnLButtonUpLayout(const MouseInput& input)
{
    // The tool hears of the release even while the mouse is off.
    CurrentLayoutTool().Release(Qt::LeftButton);
    OnButtonUpEnableMouse(input);
}

void CViewEdit::OnRButtonUpLayout(const MouseInput& input)
{
    CurrentLayoutTool().Release(Qt::RightButton);
    // The same catching up as in OnButtonUpEnableMouse, but without ending the stamp tool's first
    // click, which belongs to the left button.
    if (m_bMouseEnabled)
        return;
    m_bMouseEnabled = true;
    OnMouseMove(input);
}

void CViewEdit::OnRButtonDownLayout(const MouseInput& input)
{
    if (!m_bMouseEnabled)
        return;
    CLayoutTool& tool = CurrentLayoutTool();
    tool.Arm();
    if (!HasLayoutDocument() || !IsInsideDisplay(input.point) || GetInteraction() == Interaction::PasteArmed)
        return;
    CDisplayPage& page = *GetCurrentPage();
    const plat::Point p = m_layoutMode->DisplayPoint(input.point);
    // The point is widened to a one-pixel rectangle because LogicalRect converts rectangles; its
    // corner gives the menu's place on the screen.
    const QPoint screen = viewport()->mapToGlobal(
        LogicalRect({input.point.x, input.point.y, input.point.x + 1, input.point.y + 1}).topLeft());
    // The stamp tool's right button erases; the others' open the menus.
    if (tool.Press(input, Qt::RightButton))
        return;
    // The region is tried before the objects, so a click where both lie opens the region's menu
    // and leaves the selection alone.
    if (Region().m_bRegion && Region().m_rcRegion.PtInRect(p)) {
        m_settings.m_nLayoutTool = LAYOUT_TOOL_SELECT;
        ShowContextMenu(IDR_LAYOUT_SELECTION, screen);
        return;
    }
    for (int i = kBottomLine + 1; i < page.GetObjectCount(); ++i) {
        const CQuObject& object = *page.GetObjectAt(i);
        if (!object.GetRect().PtInRect(p))
            continue;
        m_settings.m_nLayoutTool = LAYOUT_TOOL_SELECT;
        // A click on a selected object keeps the whole selection: with two selected the count is 2
        // and the menu for several opens. A click on an unselected one replaces the selection
        // first.
        if (!page.IsSelected(i)) {
            m_layoutMode->Selection().DropRegion();
            SelectDisplayObject(i, false);
        }
        const bool several = page.GetSelectedCount() > 1 || Region().m_bRegion;
        ShowContextMenu(several ? IDR_LAYOUT_SELECTION : MenuOfKind(object.GetKind()), screen);
        return;
    }
    // Nothing was hit, so the selection is cleared, and a menu opens only if the clipboard holds
    // something.
    m_layoutMode->Selection().DropRegion();
    SelectDisplayObject(-1, false);
    if (Clip().IsFull())
        ShowContextMenu(IDR_LAYOUT_FREE, screen);
}

void CViewEdit::OnMouseMoveLayout(const MouseInput& input)
{
    if (!m_bMouseEnabled || !HasLayoutDocument() || !IsInsideDisplay(input.point)) {
        if (m_hooks.setStatusText)
            m_hooks.setStatusText(plat::LoadResString(IDS_IDLE));
        return;
    }
    CurrentLayoutTool().Move(input);
    const plat::Point p = m_layoutMode->DisplayPoint(input.point);
    const plat::Size cell = CellSize();
    // A cell size of zero would divide by zero below. Rows and columns count from 1, row first:
    // with cells 8 wide, x = 17 gives 17 / 8 + 1 = column 3.
    if (m_hooks.setStatusText && cell.cx > 0 && cell.cy > 0)
        m_hooks.setStatusText(
            plat::Format(plat::LoadResString(IDS_ROW_COLUMN_PANE), p.y / cell.cy + 1, p.x / cell.cx + 1));
}

void CViewEdit::OnLButtonDblClkLayout(const MouseInput& input)
{
    const CDisplayPage& page = *GetCurrentPage();
    const int i = page.GetFirstSelectedIndex();
    // The order of the tests matters: the object at i is looked up only once exactly one is known
    // to be selected.
    if (m_settings.m_nLayoutTool == LAYOUT_TOOL_SELECT && page.GetSelectedCount() == 1 && i != kBottomLine &&
        page.GetObjectAt(i)->GetRect().PtInRect(m_layoutMode->DisplayPoint(input.point)))
        OnEditSelected();
}

// With no click to go by, the selection picks the menu and the pointer's position places it. One
// selected object takes precedence over a region or a full clipboard; with none of these no menu
// opens.
void CViewEdit::OnContextMenuKey()
{
    if (!HasLayoutDocument() || !Mode().ShowsPages() || GetInteraction() == Interaction::PasteArmed)
        return;
    const CDisplayPage& page = *GetCurrentPage();
    const QPoint screen = QCursor::pos();
    if (page.GetSelectedCount() == 1)
        ShowContextMenu(MenuOfKind(page.GetFirstSelectedObject()->GetKind()), screen);
    else if (Region().m_bRegion || Clip().IsFull())
        ShowContextMenu(IDR_LAYOUT_FREE, screen);
}

// The right button's menus come from its press; this is the menu key's.
void CViewEdit::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard)
        OnContextMenuKey();
    event->accept();
}

void CViewEdit::ShowContextMenu(int menuId, const QPoint& screen)
{
    // The hook is optional; without it the request is dropped silently.
    if (Hooks().showContextMenu)
        Hooks().showContextMenu(menuId, screen);
}
