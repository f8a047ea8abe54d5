// The frame's transfer commands, forwarded to the session.
#include "app/mainframe.h"

bool CMainFrame::ExportToDevice()
{
    return m_session.ExportToDevice();
}

void CMainFrame::OnExportToDevice()
{
    m_session.OnExportToDevice();
}

int CMainFrame::ConvertGraphicsToCodes(bool bQuiet)
{
    return m_session.ConvertGraphicsToCodes(bQuiet);
}
