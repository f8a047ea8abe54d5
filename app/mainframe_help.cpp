// Help for the main window: the framework's request as a command of the
// help viewer, after every mode of the window has ended.
#include "app/displayeditorapp.h"
#include "app/helpservice.h"
#include "app/mainframe.h"
#include "editview/view/viewedit.h"
#include "platform/stringtable.h"
#include "platform/waitcursor.h"
#include "res/resourceids.h"

#include <QApplication>
#include <QWhatsThis>
#include <QWidget>

void CMainFrame::WinHelp(std::uintptr_t dwData, unsigned request)
{
    const std::optional<HelpCall> call = MapHelpRequest(request, dwData);
    const plat::WaitCursor wait;
    // Context help, an open popup, a drag in the view and a held mouse end here.
    if (QWhatsThis::inWhatsThisMode())
        QWhatsThis::leaveWhatsThisMode();
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    if (m_pEditView != nullptr)
        m_pEditView->AbortInteraction();
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (!call || m_pHelpViewer == nullptr)
        return;
    const std::filesystem::path file = theApp.m_strHelpFile;
    std::error_code error;
    if (call->command != HH_CLOSE_ALL && !std::filesystem::is_regular_file(file, error)) {
        plat::MessageBoxFormat(IDS_HELP_FILE_MISSING, file.string());
        return;
    }
    if (!m_pHelpViewer->Show(file, *call))
        m_pHelpViewer->Show(file, {HH_DISPLAY_TOPIC, 0});
}
