// Layout mode's handlers under the names the frame, the menus and the tests
// call on the view; layout mode does the work.
#include "editview/view/viewedit.h"

#include "editview/layout/layouttool.h"

#include <QContextMenuEvent>

// Passes calls made on the view to layout mode and to the selection, clipboard and tool objects
// reached through it. The methods keep no state and make no checks of their own, so conditions
// belong in the objects they call. They address layout mode directly and not the mode in force, so
// a call reaches it even while another mode is active.
void CViewEdit::SelectDisplayObject(int index, bool add)
{
    // Callers that want nothing selected pass -1 with add false.
    m_layoutMode->Selection().Select(index, add);
}

bool CViewEdit::MoveSelection(int direction, int x, int y, int reference)
{
    return m_layoutMode->Selection().Move(direction, x, y, reference);
}

void CViewEdit::OnSelectAllLayout()
{
    m_layoutMode->Selection().SelectAll();
}

void CViewEdit::OnDeleteLayout()
{
    m_layoutMode->Selection().Delete();
}

void CViewEdit::OnEditCutLayout()
{
    m_layoutMode->CopyPaste().Cut();
}

void CViewEdit::OnEditCopyLayout()
{
    m_layoutMode->CopyPaste().Copy();
}

void CViewEdit::OnEditPasteLayout()
{
    m_layoutMode->CopyPaste().ArmPaste();
}

bool CViewEdit::PasteAt(int x, int y, const plat::Rect& reference)
{
    bool changed = false;
    // The changed flag is dropped here, so a caller that must know whether the page was altered
    // has to call CopyPaste itself.
    return m_layoutMode->CopyPaste().PasteAt(x, y, reference, changed);
}

void CViewEdit::OnCombineObjects()
{
    m_layoutMode->Combine();
}

bool CViewEdit::OnUpdateCombineObjects() const
{
    return m_layoutMode->CanCombine();
}

bool CViewEdit::ToolClick(const MouseInput& input, bool bDrop)
{
    // Goes to whichever tool is current, whereas the methods below each name a fixed tool and work
    // whatever the user has chosen.
    return m_layoutMode->CurrentTool().Click(input, bDrop);
}

bool CViewEdit::StampSymbol(const plat::Point& point, bool bDrop)
{
    return m_layoutMode->Tools().stamp.StampAt(point, bDrop);
}

bool CViewEdit::InsertTextObject(const plat::Point& point, const CQuObject* pasted)
{
    return m_layoutMode->Tools().text.InsertText(point, pasted);
}

bool CViewEdit::InsertBitmapObject(const plat::Point& point, const CQuObject* pasted)
{
    return m_layoutMode->Tools().bitmap.InsertBitmap(point, pasted);
}

bool CViewEdit::InsertLinkedObject(const plat::Point& point, const CQuObject* pasted)
{
    return m_layoutMode->Tools().linked.InsertLinked(point, pasted);
}

bool CViewEdit::EraseCell(const plat::Point& point)
{
    return m_layoutMode->Tools().erase.ClearCell(point);
}

// Registered in the maps of all three modes, so this and its update function are also called while
// layout mode is not in force.
void CViewEdit::OnSelectToolLayout(int id)
{
    m_layoutMode->SelectTool(id);
}

void CViewEdit::OnUpdateSelectToolLayout(plat::CmdUI& ui) const
{
    m_layoutMode->UpdateSelectTool(ui);
}

void CViewEdit::OnLButtonDownLayout(const MouseInput& input)
{
    // Any result is dropped, so unlike mousePressEvent this never falls back to the base class's
    // handling.
    m_layoutMode->OnLButtonDown(input);
}

void CViewEdit::OnLButtonUpLayout(const MouseInput& input)
{
    m_layoutMode->OnLButtonUp(input);
}

void CViewEdit::OnRButtonDownLayout(const MouseInput& input)
{
    m_layoutMode->OnRButtonDown(input);
}

void CViewEdit::OnRButtonUpLayout(const MouseInput& input)
{
    m_layoutMode->OnRButtonUp(input);
}

void CViewEdit::OnMouseMoveLayout(const MouseInput& input)
{
    m_layoutMode->OnMouseMove(input);
}

void CViewEdit::OnContextMenuKey()
{
    m_layoutMode->ContextMenuKey();
}

// The right button's menus come from its press; this is the menu key's.
void CViewEdit::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard)
        OnContextMenuKey();
    // Accepted for the mouse as well, so that the event does not go on to a parent widget and open
    // a second menu there.
    event->accept();
}

void CViewEdit::OnEditSelected()
{
    m_layoutMode->EditSelected();
}

void CViewEdit::OnUpdateEditSelected(plat::CmdUI& ui) const
{
    m_layoutMode->UpdateEditSelected(ui);
}

void CViewEdit::EditTextObject()
{
    m_layoutMode->EditText();
}

void CViewEdit::EditObjectProperties()
{
    m_layoutMode->EditProperties();
}

void CViewEdit::OnEditObjectLink()
{
    m_layoutMode->EditLink();
}

void CViewEdit::OnUpdateEditObjectLink(plat::CmdUI& ui) const
{
    m_layoutMode->UpdateEditLink(ui);
}
