// The main frame's core: construction and destruction.
#include "app/mainframe.h"

#include "app/commandactions.h"
#include "app/displayeditorapp.h"
#include "app/idledriver.h"
#include "devicelink/commandworker.h"
#include "devicelink/hostglobals.h"
#include "editview/view/modemenu.h"
#include "editview/view/viewedit.h"
#include "gallery/viewgallery.h"
#include "hostapi/evchardeftable.h"
#include "platform/facefont.h"
#include "platform/format.h"
#include "platform/langbundle.h"
#include "platform/messageservice.h"
#include "platform/programstrings.h"
#include "platform/stringconstants.h"
#include "platform/stringtable.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>

#include <cstdio>

namespace {

constexpr int kSmallFontHeight = 14;
constexpr int kLargeFontHeight = 18;

} // namespace

// The router holds a callback instead of a fixed list, so the targets can follow the active pane
// and its current map.
CMainFrame::CMainFrame() : m_session(theApp.m_chLanguage), m_router([this] { return RoutingTargets(); })
{
    m_strBlanks = csBlanks50;
    ReadWorkArea();
    // No view exists yet. The handlers look up their bar or view when they run, so the maps can be
    // built this early.
    BuildCommandMaps();
}

// Once the delegated constructor has returned, the frame counts as constructed: an exception
// thrown from this body still runs the destructor.
CMainFrame::CMainFrame(FrameStart start) : CMainFrame()
{
    m_start = std::move(start);
    if (!m_start.commandLink)
        m_start.commandLink = std::make_shared<CHostCommandLink>();
    // The session gets a bare pointer; the shared pointer in m_start keeps the link alive.
    m_session.m_run.m_pCommandLink = m_start.commandLink.get();
    m_pHelpViewer = m_start.helpViewer ? m_start.helpViewer : MakeHelpWindow();
    res::InstallProgramStrings(plat::StringTable::Run());
    const std::string bundleName = plat::Format(csFmtResourceDll, theApp.m_chLanguage);
    plat::BundleLoad load = plat::LoadLanguageBundle(m_start.programFile.parent_path(), bundleName);
    if (load.status != plat::BundleStatus::Loaded) {
        // No string table without the bundle: the text is the program's own.
        if (!load.detail.empty())
            std::fprintf(stderr, "displayeditor: %s: %s\n", bundleName.c_str(), load.detail.c_str());
        plat::MessageService::Instance().Show({0, plat::Format(csMsgNoResourceDll, bundleName)});
        // m_hResourceDll stays null here, and the destructor takes that as having no worker to
        // stop.
        return;
    }
    m_hResourceDll = std::move(load.bundle);
    plat::InstallLanguageBundle(*m_hResourceDll, plat::StringTable::Run());
    ReadConfigFile();
    LoadSettings();
    ReadDeviceParameters();
    CreateFonts();
}

CMainFrame::~CMainFrame()
{
    // The focus moves while the panes and bars go, here and in the bases'
    // destructors: the frame must no longer hear of it.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    // A frame from the default constructor has no command link either, so this test also guards
    // the dereference below.
    if (m_hResourceDll != nullptr) {
        m_start.commandLink->m_bRunCommandThread = false;
        StopCommandWorker();
    }
    m_pIdle.reset();
    // The views go before the parts they show, and neither calls the other meanwhile.
    if (m_pGallery != nullptr)
        m_pGallery->SetLinks({});
    if (m_pEditView != nullptr)
        m_pEditView->AttachGallery(nullptr);
    // Cleared before the splitter goes: the edit pane's map and the router's abort test
    // m_pEditView, and so find null instead of a half-destroyed view.
    m_pGallery = nullptr;
    m_pGalleryLink = nullptr;
    m_pEditView = nullptr;
    // Qt would delete the splitter and its child widgets only in the base destructor, after the
    // frame's members, the session among them, are gone. Without a window the pointer is null and
    // nothing happens.
    delete m_wndSplitter;
    m_wndSplitter = nullptr;
    m_pModeMenu.reset();
}

void CMainFrame::ReadWorkArea()
{
    const plat::Rect area = WorkArea();
    m_cxWorkArea = area.Width();
    m_cyWorkArea = area.Height();
}

plat::Rect CMainFrame::WorkArea() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {};
    const QRect area = screen->availableGeometry();
    // QRect::right() is left + width - 1, so the outer edges are summed here: left 100 and width
    // 800 give 900, not 899.
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

// Runs last in the program's constructor; a frame without its bundle keeps default QFonts.
void CMainFrame::CreateFonts()
{
    m_fontSmall = plat::FaceFont(kSmallFontHeight);
    m_fontLarge = plat::FaceFont(kLargeFontHeight);
}
