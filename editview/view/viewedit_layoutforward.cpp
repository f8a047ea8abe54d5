// Layout mode's handlers under the names the frame, the menus and the tests
// call on the view; layout mode does the work.
#include "editview/view/viewedit.h"

void CViewEdit::SelectDisplayObject(int index, bool add)
{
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
