// The frame's transfer commands, forwarded to the session.
#include "app/mainframe.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

bool CMainFrame::ExportToDevice()
{
    return m_session.ExportToDevice();
}

void CMainFrame::OnExportToDevice()
{
    // The report is shown only when the session returns true; on false this method adds no message
    // of its own.
    if (m_session.OnExportToDevice())
        ShowReport(plat::LoadResString(IDS_TRANSFER_DONE));
}

int CMainFrame::ConvertGraphicsToCodes(bool bQuiet)
{
    return m_session.ConvertGraphicsToCodes(bQuiet);
}
