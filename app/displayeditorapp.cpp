/*
 * Runs the about box modally; the settings it borrows are destroyed after the dialog.
 */
#include "app/displayeditorapp.h"

#include "app/aboutdlg.h"
#include "app/userinfo.h"

CDisplayEditorApp theApp;

void CDisplayEditorApp::OnAppAbout(QWidget* owner)
{
    const std::unique_ptr<QSettings> userInfo = OpenUserInfo();
    CAboutDlg dialog(userInfo.get(), owner);
    dialog.exec();
}
