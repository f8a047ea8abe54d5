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
