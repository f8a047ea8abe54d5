#include "app/displayeditorapp.h"

#include "app/aboutdlg.h"
#include "app/mainframe.h"
#include "app/userinfo.h"

CDisplayEditorApp theApp;

void CDisplayEditorApp::OnAppAbout()
{
    const std::unique_ptr<QSettings> userInfo = OpenUserInfo();
    CAboutDlg dialog(userInfo.get(), m_pMainFrame);
    dialog.exec();
}
