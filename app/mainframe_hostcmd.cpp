// The main frame's side of the host command link: the worker that reads the
// host's commands, coming to the front, the close the host asks for, and the
// frame's own messages as queued calls.
#include "app/mainframe.h"

#include "app/idledriver.h"
#include "devicelink/commandworker.h"
#include "devicelink/hostglobals.h"
#include "editview/canvas/gallerylink.h"
#include "model/doc.h"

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
    if (MayEndRun())
        EndRun();
}

bool CMainFrame::MayEndRun()
{
    if (m_pGalleryLink != nullptr && !m_pGalleryLink->QuerySaveEditedSymbol())
        return false;
    return SaveModified();
}

void CMainFrame::EndRun()
{
    SaveState();
    m_start.commandLink->m_bRunCommandThread = false;
    emit RunEnded();
}

bool CMainFrame::OnClose()
{
    return MayEndRun() && DestroyWindow();
}

void CMainFrame::StartCommandWorker()
{
    m_pWorker =
        std::make_unique<CHostCommandWorker>(m_env.m_strExeDir, *m_start.commandLink, m_session.m_run,
                                             CHostCommandWorker::Requests{this, [this] { BringToFront(); },
                                                                          [this] {
                                                                              if (m_pIdle != nullptr)
                                                                                  m_pIdle->WakeUp();
                                                                          }});
    m_pWorker->Start();
}

// The worker is woken and waited for, so it never outlives the frame.
void CMainFrame::StopCommandWorker()
{
    if (m_pWorker != nullptr)
        m_pWorker->Stop();
}
