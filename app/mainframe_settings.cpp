// The frame's settings: the configuration file beside the program, the
// user's store, the window placement, and the state saved at the end.
#include "app/barstate.h"
#include "app/configfile.h"
#include "app/flattoolbar.h"
#include "app/mainframe.h"
#include "app/settingsstore.h"
#include "model/objectkind.h"
#include "platform/langbundle.h"
#include "platform/qtgeometry.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <QCloseEvent>
#include <QSettings>
#include <QSplitter>

#include <chrono>
#include <filesystem>

namespace {

constexpr unsigned kShowNormal = 1;
constexpr unsigned kShowMinimized = 2;
constexpr unsigned kShowMaximized = 3;
constexpr unsigned kRestoreToMaximized = 2;
// Another run writes its settings in far less; beyond this the lock is not ours to wait for.
constexpr std::chrono::milliseconds kStoreLockLimit{2000};

// The object kinds offered for new dynamic symbols, with their names.
constexpr std::pair<int, std::uint32_t> kObjectKindNames[] = {
    {3048, 2}, {3056, 11}, {3049, 4}, {3050, 5}, {3051, 6}, {3053, 8}, {3054, 9}, {3055, 10},
};

plat::Rect ToRect(const QRect& r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

void CMainFrame::ReadConfigFile()
{
    const std::filesystem::path folder = m_start.programFile.parent_path();
    m_env.m_strExeDir = folder.string();
    const ConfigRead read =
        ::ReadConfigFile(ConfigFilePath(m_start.programFile), DefaultConfigSettings(folder));
    static_cast<CConfigFileSettings&>(m_settings) = read.settings;
    if (const int id = read.MessageId(); id != 0)
        plat::MessageBoxFormat(id, read.fileName);
    else if (const int line = read.FirstProblemLine(); line != 0)
        plat::MessageBoxFormat(IDS_CONFIG_LINES_SKIPPED, read.fileName, line);
    // Without its data folder the gallery stays empty: the user is told why.
    std::error_code error;
    if (!std::filesystem::is_directory(m_settings.m_strDataDir, error))
        plat::MessageBoxFormat(IDS_DATA_FOLDER_MISSING, m_settings.m_strDataDir);
    // Wanted by the settings' defaults, the bars and the dialogs whether or
    // not the file could be read.
    m_settings.m_strDefFontDefault = plat::LoadResString(IDS_DEF_FONT_DEFAULT);
    m_settings.m_strSelGalleryDefault = plat::LoadResString(IDS_SEL_GALLERY_DEFAULT);
    m_settings.m_strSpecialGallery = plat::LoadResString(IDS_SPECIAL_GALLERY);
    m_settings.m_strSpecialGallery2 = plat::LoadResString(IDS_SPECIAL_GALLERY2);
    m_settings.m_arrObjectKindNames.clear();
    m_settings.m_arrObjectKinds.clear();
    for (const auto& [name, kind] : kObjectKindNames) {
        m_settings.m_arrObjectKindNames.push_back(plat::LoadResString(name));
        m_settings.m_arrObjectKinds.push_back(kind);
    }
    m_settings.m_kindIconPictures.clear();
    for (unsigned kind = OBJ_KIND_MDTEXT; kind <= OBJ_KIND_ANWTEXT; ++kind) {
        const int id = KindIconBitmapId(kind);
        if (const QImage* picture = m_hResourceDll->Bitmap(id))
            m_settings.m_kindIconPictures[id] = *picture;
    }
}

void CMainFrame::LoadSettings()
{
    ShowStoreRefusal(m_start.refusedStore);
    const SettingsContext context{WorkArea(), m_settings.m_strDefFontDefault,
                                  m_settings.m_strSelGalleryDefault};
    // A store refused gives what an empty one gives.
    if (m_start.store == nullptr) {
        static_cast<CStoredSettings&>(m_settings) = DefaultSettings(context);
        return;
    }
    // A damaged store gives the defaults, and the end of the run writes it anew.
    if (IsDamagedStore(*m_start.store)) {
        plat::MessageBoxFormat(IDS_SETTINGS_DAMAGED, m_start.store->fileName().toStdString());
        m_start.store->clear();
    }
    static_cast<CStoredSettings&>(m_settings) = ::LoadSettings(*m_start.store, context);
}

// Nothing is written into a store that cannot take it: the settings class
// would wait for its lock without end, at the latest when it is destroyed.
bool CMainFrame::CanWriteStore() const
{
    if (m_start.store == nullptr)
        return false;
    const std::filesystem::path file = m_start.store->fileName().toStdString();
    if (const StoreRefusal refusal = RefusalOf(file); refusal.messageId != 0) {
        ShowStoreRefusal(refusal);
        return false;
    }
    if (!IsStoreLockFree(file, kStoreLockLimit)) {
        plat::MessageBoxFormat(IDS_SETTINGS_LOCKED, file.string());
        return false;
    }
    return true;
}

void CMainFrame::SaveSettings()
{
    if (m_start.store == nullptr)
        return;
    if (m_wndSplitter != nullptr && !m_wndSplitter->sizes().isEmpty())
        m_settings.m_nGalWidth = m_wndSplitter->sizes().front();
    ::SaveSettings(*m_start.store, m_settings);
    m_start.store->sync();
}

void CMainFrame::SaveState()
{
    // A run saves its state once, whichever way it ends.
    if (!m_bCreated || m_bStateSaved)
        return;
    m_bStateSaved = true;
    // The layout stored is that of layout mode.
    ShowLayoutModeBars();
    m_bInitialized = false;
    const bool storeKept = CanWriteStore();
    if (storeKept)
        SaveBarState(*m_start.store, *this);
    // A minimized window comes back shown normally.
    WindowPlacement& placement = m_settings.m_wpWindow;
    const bool minimized = isMinimized();
    const bool maximized = !minimized && isMaximized();
    placement.flags = maximized ? kRestoreToMaximized : 0;
    placement.showCmd = maximized ? kShowMaximized : kShowNormal;
    if (minimized)
        placement.ptMinPosition = {-1, -1};
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    placement.rcNormalPosition = ToRect(normal);
    if (storeKept)
        SaveSettings();
    StopCommandWorker();
}

void CMainFrame::ActivateFrame(int nCmdShow)
{
    if (m_bFirstActivate) {
        const WindowPlacement& placement = m_settings.m_wpWindow;
        setGeometry(plat::ToQRect(placement.rcNormalPosition));
        nCmdShow = static_cast<int>(placement.showCmd);
        m_bFirstActivate = false;
    }
    switch (static_cast<unsigned>(nCmdShow)) {
    case kShowMaximized:
        showMaximized();
        break;
    case kShowMinimized:
        showMinimized();
        break;
    default:
        showNormal();
        break;
    }
}

bool CMainFrame::DestroyWindow()
{
    SaveState();
    hide();
    emit RunEnded();
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!OnClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}
