// The main frame's side of the host command link: coming to the front, the
// close the host asks for, and the frame's own messages as queued calls.
#include "app/mainframe.h"

#include "devicelink/hostglobals.h"
#include "model/doc.h"

#include <QCoreApplication>
#include <QMetaObject>

void CMainFrame::PostFrameMessage(unsigned message)
{
    void (CMainFrame::*handler)() = nullptr;
    switch (message) {
    case WM_HOST_CLOSE:
        handler = &CMainFrame::OnHostClose;
        break;
    case WM_SELECT_DISPLAY1:
        handler = &CMainFrame::OnSelectDisplay1;
        break;
    case WM_SELECT_DISPLAY3:
        handler = &CMainFrame::OnSelectDisplay3;
        break;
    default:
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, handler] { (this->*handler)(); }, Qt::QueuedConnection);
}

void CMainFrame::BringToFront()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void CMainFrame::OnHostClose()
{
    // The gallery's query for an edited symbol comes with the gallery, saving
    // the frame's state with the settings.
    if (!m_doc.SaveModified())
        return;
    g_bRunCommandThread = false;
    QCoreApplication::exit(0);
}
