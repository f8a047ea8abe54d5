// The frame's transfer commands, forwarded to the device services.
#include "app/mainframe.h"

#include "devicelink/codeconverter.h"
#include "devicelink/displaytransfer.h"

bool CMainFrame::ExportToDevice()
{
    return CDisplayTransfer(DeviceParts()).ExportToDevice();
}

void CMainFrame::OnExportToDevice()
{
    CDisplayTransfer(DeviceParts()).OnExportToDevice();
}

int CMainFrame::ConvertGraphicsToCodes(bool bQuiet)
{
    return CCodeConverter(DeviceParts()).ConvertGraphicsToCodes(bQuiet);
}
