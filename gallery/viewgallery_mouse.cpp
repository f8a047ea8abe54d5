// The mouse in the gallery: selecting, the context menus, and the drag of
// a symbol toward the edit view, which takes the mouse over once the
// pointer reaches the display.
#include "gallery/viewgallery.h"

#include "editview/layout/layouttoolnumbers.h"
#include "model/deviceenvironment.h"
#include "model/editorsettings.h"
#include "model/placement.h"
#include "model/quobject.h"
#include "model/textrenderer.h"
#include "platform/stringtable.h"
#include "res/galleryids.h"
#include "res/resourceids.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QMouseEvent>

namespace {

// Turns mouse input on the gallery into selection, commands, context menus and symbol drags. A
// left press selects the item, switches to the stamp tool and, in the layout, grabs the mouse and
// arms a move counter. Later moves count it down, start the drag and carry its picture until the
// pointer enters the display rectangle, where the edit view takes over. The drag then stays open
// here until EndSymbolDrag or CleanUpDrag closes it. Both menu paths choose through
// ContextMenuFor.
bool IsStateTemplate(const CGalleryItem* item)
{
    return item != nullptr && item->pObject && IsSymbolObject(item->pObject.get(), false);
}

} // namespace

// Returns true when the caller may go on, which includes a click on no item or on the item already
// selected; neither changes the selection. False means the save question was not passed or the
// clicked item can no longer be found by name.
bool CViewGallery::ChangeSelection(int i)
{
    const CGalleryItem* clicked = m_library.GetItem(i);
    if (clicked == nullptr || i == m_library.m_nSel)
        return true;
    // The save asked for may add a symbol, which moves the one clicked.
    const std::string name = clicked->strName;
    if (!QuerySaveEditedSymbol())
        return false;
    const int now = m_library.FindItem(name);
    if (now < 0)
        return false;
    // The old item is repainted while m_nSel still names it, before SetSel moves the selection.
    RepaintItem(m_library.m_nSel);
    m_library.SetSel(now);
    RepaintItem(now);
    return true;
}

void CViewGallery::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint());
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(event->position().toPoint());
}

void CViewGallery::OnLButtonDown(QPoint point)
{
    const int i = HitTest(point.x(), point.y());
    // A click on empty space passes ChangeSelection, so the index needs its own test.
    if (!ChangeSelection(i) || i < 0)
        return;
    // This must read the tool before the next step overwrites it; a press with the stamp already
    // chosen deselects nothing.
    if (m_settings.m_nLayoutTool == layouttool::kSelect && m_links.deselectForStamp)
        m_links.deselectForStamp();
    m_settings.m_nLayoutTool = layouttool::kStamp;
    viewport()->repaint();
    // Kept in screen coordinates to match the global pointer in mouseMoveEvent. Without the link
    // the rectangle is null and contains no point, so the drag is never handed over.
    m_rcDrop = m_links.getDisplayScreenRect ? m_links.getDisplayScreenRect() : QRect();
    // Only the layout takes a dropped symbol.
    if (LayoutInForce()) {
        viewport()->grabMouse();
        // A count of 3, say, would start the drag on the third move; a release before that leaves
        // a plain click.
        m_nDragArm = kDragMoves;
    }
}

void CViewGallery::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        CleanUpDrag();
}

void CViewGallery::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_links.routeCommand)
        return;
    // Static symbols are always edited. Among dynamic items only a state template is edited;
    // others open their properties, and with no selection nothing is sent.
    const CGalleryItem* item = m_library.GetSelectedItem();
    if (!m_library.IsDynamicShown())
        m_links.routeCommand(ID_GAL_EDIT_SYMBOL);
    else if (item != nullptr)
        m_links.routeCommand(IsStateTemplate(item) ? ID_GAL_EDIT_SYMBOL : ID_OBJECT_PROPERTIES);
}

void CViewGallery::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    // The button went up where the gallery did not see it.
    if (!(event->buttons() & Qt::LeftButton))
        CleanUpDrag();
    if (m_nDragArm > 0 && --m_nDragArm == 0)
        StartDrag(global);
    if (m_bDragging && !m_bDragHandedOver) {
        m_imlDrag.Move(global);
        if (m_rcDrop.contains(global)) {
            viewport()->releaseMouse();
            // Set before takeDrag, so that if the call ends the drag at once, the flag EndDrag
            // resets stays reset.
            m_bDragHandedOver = true;
            if (m_links.takeDrag)
                m_links.takeDrag();
        }
    }
    if (m_links.setStatusText)
        m_links.setStatusText(plat::LoadResString(IDS_IDLE));
}

void CViewGallery::StartDrag(QPoint global)
{
    const CGalleryItem* item = m_library.GetSelectedItem();
    if (item == nullptr)
        return;
    // An object other than a state template is drawn from its text; anything else drags a copy of
    // its stored bitmap.
    if (item->pObject && !IsStateTemplate(item))
        m_pDragBitmap = RenderDeviceText(m_env, item->pObject->GetText());
    else
        m_pDragBitmap = std::make_unique<plat::MonoBitmap>(*item->pBitmap);
    // A picture that cannot be made leaves nothing to drag.
    if (!m_pDragBitmap)
        return;
    m_imlDrag.Begin(*m_pDragBitmap, {m_pDragBitmap->Width(), m_pDragBitmap->Height()});
    m_imlDrag.Enter(global);
    m_bDragging = true;
    m_bDragHandedOver = false;
}

// Unlike EndSymbolDrag, this also clears the edit view's arm. It runs on moves without the button
// too, so it must tolerate having nothing armed or dragged.
void CViewGallery::CleanUpDrag()
{
    if (m_links.clearEditDragArm)
        m_links.clearEditDragArm();
    ClearDragArm();
    if (m_bDragging)
        EndDrag();
}

// The edit view found the left button up: whatever the gallery armed or
// started ends; the view has cleared its own arm.
void CViewGallery::EndSymbolDrag()
{
    ClearDragArm();
    EndDrag();
}

void CViewGallery::ClearDragArm()
{
    if (m_nDragArm > 0) {
        m_nDragArm = 0;
        viewport()->releaseMouse();
    }
}

void CViewGallery::EndDrag()
{
    m_nDragArm = 0;
    if (!m_bDragging)
        return;
    m_imlDrag.End();
    m_bDragging = false;
    m_bDragHandedOver = false;
    viewport()->releaseMouse();
    // Freed last, after the drag image begun from it has ended.
    m_pDragBitmap.reset();
}

int CViewGallery::ContextMenuFor(int i) const
{
    const CGalleryItem* item = m_library.GetItem(i);
    if (item == nullptr)
        return IDR_GALLERY_NONE;
    if (!m_library.IsDynamicShown())
        return IDR_GALLERY_STATIC;
    return IsStateTemplate(item) ? IDR_GALLERY_FOURSTATE : IDR_GALLERY_DYNAMIC;
}

void CViewGallery::ShowContextMenu(int menuId, QPoint global)
{
    if (!m_links.showContextMenu)
        return;
    std::map<int, std::string> relabel;
    if (m_settings.IsBmlGallerySelected())
        relabel[ID_GAL_NEW_SYMBOL] = plat::LoadResString(IDS_GAL_NEW_TEMPLATE);
    m_links.showContextMenu(menuId, global, relabel);
}

void CViewGallery::OnRButtonDown(QPoint point)
{
    const int i = HitTest(point.x(), point.y());
    // A refused change also suppresses the menu, while empty space still gets its own.
    if (!ChangeSelection(i))
        return;
    ShowContextMenu(ContextMenuFor(i), viewport()->mapToGlobal(point));
}

void CViewGallery::OnContextMenuKey()
{
    // The key acts on the current selection, so no save question arises.
    ShowContextMenu(ContextMenuFor(m_library.m_nSel), QCursor::pos());
}

void CViewGallery::contextMenuEvent(QContextMenuEvent* event)
{
    // The right button showed its menu when it went down.
    if (event->reason() != QContextMenuEvent::Mouse)
        OnContextMenuKey();
    event->accept();
}
