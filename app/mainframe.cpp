// The main frame's core: construction and destruction.
#include "app/mainframe.h"

#include "app/displayeditorapp.h"
#include "editview/viewedit.h"
#include "hostapi/evchardeftable.h"
#include "model/modelcontext.h"
#include "platform/stringconstants.h"

#include <QGuiApplication>
#include <QLibrary>
#include <QScreen>

CMainFrame::CMainFrame() : m_doc(m_env, [this] { return ExportToDevice(); })
{
    theApp.m_pMainFrame = this;
    InstallModelContext();
    m_strBlanks = csBlanks50;
    ReadWorkArea();
    // The language bundle, the configuration file and the registry settings
    // follow here, in that order; without the bundle nothing after it runs.
    if (m_hResourceDll != nullptr)
        ReadDeviceParameters();
    // The fonts follow here.
}

CMainFrame::~CMainFrame()
{
    CModelContext& context = CModelContext::Run();
    if (context.m_pEnv == &m_env)
        context = {};
    if (theApp.m_pMainFrame == this)
        theApp.m_pMainFrame = nullptr;
}

void CMainFrame::InstallModelContext()
{
    CModelContext& context = CModelContext::Run();
    context.m_pEnv = &m_env;
    context.m_pSettings = &m_settings;
    context.m_pPages = &m_doc.GetPages();
}

void CMainFrame::ReadWorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    m_cxWorkArea = area.width();
    m_cyWorkArea = area.height();
}
