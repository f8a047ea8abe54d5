// The settings dialog of the frame; the dialog applies what the user chose.
#include "app/mainframe.h"
#include "app/settingsdlg.h"

void CMainFrame::OnSettingsDialog()
{
    CSettingsDlg dialog(*this);
    dialog.exec();
}
