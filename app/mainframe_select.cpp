// Choosing the operating level whose display is edited: the user's commands
// for levels 1 and 3 and the host's request.
#include "app/mainframe.h"

#include "editview/view/viewedit.h"
#include "model/doc.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

void CMainFrame::OnSelectDisplay1()
{
    LoadLevel(1);
}

void CMainFrame::OnSelectDisplay3()
{
    LoadLevel(3);
}

bool CMainFrame::OnUpdateSelectDisplay1() const
{
    return m_env.m_nOperatingLevel == 1;
}

bool CMainFrame::OnUpdateSelectDisplay3() const
{
    return m_env.m_nOperatingLevel != 1;
}

void CMainFrame::SelectDisplay(int level)
{
    if (level == m_env.m_nOperatingLevel || (level != 1 && level != 3))
        return;
    if (!QuerySaveEdits())
        return;
    if (level == 1)
        OnSelectDisplay1();
    else
        OnSelectDisplay3();
    BringToFront();
}

void CMainFrame::LoadLevel(int level)
{
    if (!m_env.HasDeviceCells()) {
        plat::MessageBoxId(IDS_CELLS_NOT_8X8);
        return;
    }
    // A new document replaces the display; its save query may keep the old
    // one, and a level that cannot be loaded leaves everything as it was.
    if (!QuerySaveEdits())
        return;
    LoadDisplay(level);
}

bool CMainFrame::QuerySaveEdits()
{
    // The symbol or state editor is left as the mode switch leaves it,
    // which a failed save stops with the edits kept.
    if (m_pEditView != nullptr && !m_pEditView->IsModeInForce(m_pEditView->LayoutMode())) {
        m_pEditView->SetEditMode(EDIT_MODE_LAYOUT);
        if (!m_pEditView->IsModeInForce(m_pEditView->LayoutMode()))
            return false;
    }
    return SaveModified();
}
