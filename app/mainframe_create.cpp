// The frame's creation: the client area with the device picture and the
// splitter, then the menus, the five bars, the status bar and their saved
// layout, and last the host command worker.
#include "app/barstate.h"
#include "app/commandactions.h"
#include "app/flattoolbar.h"
#include "app/idledriver.h"
#include "app/mainframe.h"
#include "editview/canvas/colourblit.h"
#include "editview/view/modemenu.h"
#include "editview/view/viewedit.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/langbundle.h"
#include "platform/pixelart.h"
#include "platform/programstrings.h"
#include "platform/stringtable.h"
#include "res/galleryids.h"
#include "res/resourceids.h"

#include <QApplication>
#include <QIcon>
#include <QSplitter>
#include <QStatusBar>

#include <algorithm>
#include <cmath>

namespace {

// The control ids of the bars.
constexpr int kMainToolBarId = 0xE800;
constexpr int kGalleryBarId = 0xE804;
constexpr int kLayoutBarId = 0xE805;
constexpr int kSymbolBarId = 0xE806;
constexpr int kStateBarId = 0xE807;
// Where the mode menu stands in the main menu, counted from 0.
constexpr int kModeMenuPosition = 5;

bool EndsWithBmp(const std::string& name)
{
    if (name.size() < 4)
        return false;
    std::string end = name.substr(name.size() - 4);
    std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::tolower(c); });
    return end == ".bmp";
}

// The device picture in the data folder: its name, with ".bmp" added unless
// it has it; nothing for a name that is no plain file name.
std::optional<std::filesystem::path> DevicePicturePath(const std::string& dataDir, const std::string& name)
{
    return plat::JoinPath(dataDir, {EndsWithBmp(name) ? name : name + ".bmp"});
}

} // namespace

std::vector<QRgb> CMainFrame::FixedPalette() const
{
    return {qRgb(0xDF, 0xDF, 0xDF),
            qRgb(0x00, 0xC0, 0xFF),
            qRgb(0xFF, 0xFF, 0xE1),
            ev::ScreenColour(m_settings.m_crDisplayColor),
            ev::ScreenColour(m_settings.m_crBackgroundColor),
            ev::ScreenColour(m_settings.m_crActiveColor)};
}

bool CMainFrame::LoadFrame()
{
    // Without the bundle there is nothing to make the window from.
    if (m_hResourceDll == nullptr || m_bCreated)
        return false;
    // The document's name never enters the title.
    setWindowTitle(plat::Shown(res::kProgramTitle));
    if (const QImage* icon = m_hResourceDll->Icon(IDR_MAINFRAME))
        setWindowIcon(QIcon(QPixmap::fromImage(*icon)));
    if (!OnCreateClient() || OnCreate() < 0)
        return false;
    m_bCreated = true;
    return true;
}

bool CMainFrame::OnCreateClient()
{
    LoadDevicePicture();
    m_wndSplitter = new QSplitter(Qt::Horizontal, this);
    m_wndSplitter->setObjectName(QStringLiteral("59648")); // the first pane id
    m_wndSplitter->setChildrenCollapsible(false);
    m_wndSplitter->addWidget(CreateGalleryPane());
    auto* view = new CViewEdit(m_doc, m_env, m_settings, m_wndSplitter);
    m_pEditView = view;
    m_wndSplitter->addWidget(view);
    // The gallery keeps its width when the window is resized.
    m_wndSplitter->setStretchFactor(0, 0);
    m_wndSplitter->setStretchFactor(1, 1);
    m_wndSplitter->setSizes({m_settings.m_nGalWidth, std::max(50, m_cxWorkArea - m_settings.m_nGalWidth)});
    setCentralWidget(m_wndSplitter);
    view->setFocus();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { TrackActivePane(now); });
    return true;
}

void CMainFrame::LoadDevicePicture()
{
    if (m_settings.m_bShowDevBitmap) {
        const auto path = DevicePicturePath(m_settings.m_strDataDir, m_settings.m_strDevBitmapName);
        std::unique_ptr<ColourPicture> picture = path ? LoadBmpFile(path->string(), true) : nullptr;
        if (picture != nullptr) {
            m_pDevBitmap = std::make_unique<QImage>(std::move(picture->image));
            m_palette = std::move(picture->palette);
            m_sizeDevBitmap = {m_pDevBitmap->width(), m_pDevBitmap->height()};
        } else {
            m_settings.m_bShowDevBitmap = false;
        }
    }
    if (!m_settings.m_bShowDevBitmap) {
        m_pDevBitmap.reset();
        m_palette = FixedPalette();
    }
}

int CMainFrame::OnCreate()
{
    // The menus and keys of the program.
    m_pActions = new CCommandActions(m_router, *m_hResourceDll, *this);
    if (!m_pActions->FillMenuBar(*menuBar(), IDR_MAINFRAME))
        return -1;
    m_pActions->LoadAccelerators(IDR_MAINFRAME);
    m_pActions->GroupChoice({ID_GAL_SORT_NAME, ID_GAL_SORT_SIZE});
    m_pActions->GroupChoice({ID_GAL_SORT_ASC, ID_GAL_SORT_DESC});
    m_pModeMenu =
        std::make_unique<CModeMenu>(*menuBar(), kModeMenuPosition, [this](int id) { return LoadMenu(id); });
    m_pModeMenu->Show(EDIT_MODE_LAYOUT, plat::LoadResString(IDS_MODE_MENU));

    m_wndToolBar = CreateBar(kMainToolBarId, IDS_BAR_TITLE_FIRST);
    m_wndGalleryBar = CreateBar(kGalleryBarId, IDS_BAR_TITLE_FIRST + 1);
    m_wndLayoutBar = CreateBar(kLayoutBarId, IDS_BAR_TITLE_FIRST + 2);
    m_wndSymbolBar = CreateBar(kSymbolBarId, IDS_BAR_TITLE_FIRST + 3);
    m_wndStateBar = CreateBar(kStateBarId, IDS_BAR_TITLE_FIRST + 4);
    if (!AddBarButtons(*m_wndToolBar, IDB_MAIN_TOOLBAR, res::kMainToolbar) ||
        !AddBarButtons(*m_wndLayoutBar, IDB_LAYOUT_BAR, res::kLayoutBar) ||
        !AddBarButtons(*m_wndSymbolBar, IDB_SYMBOL_BAR, res::kSymbolBar))
        return -1;
    CreateStatusBar();

    // The main and layout bars at the top, the mode bars behind the layout
    // bar on its row, the gallery bar on the left.
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_wndLayoutBar);
    addToolBar(Qt::TopToolBarArea, m_wndSymbolBar);
    addToolBar(Qt::TopToolBarArea, m_wndStateBar);
    addToolBar(Qt::LeftToolBarArea, m_wndGalleryBar);
    if (m_start.store != nullptr)
        LoadBarState(*m_start.store, *this);
    ShowLayoutModeBars();

    // What's This? asked of a part without a text of its own ends here.
    installEventFilter(this);
    ConnectGallery();
    ConnectEditView();
    m_bInitialized = true;
    m_bStartupDocument = true;
    m_bFirstActivate = true;

    if (!AddBarButtons(*m_wndGalleryBar, IDB_GAL_MAGNIFY, std::span(&res::kGalleryMagnifyButton, 1)))
        return -1;
    AddGalleryButtons();
    if (!AddBarButtons(*m_wndStateBar, IDB_APPLY_STATES, std::span(&res::kApplyStatesButton, 1)))
        return -1;

    m_pIdle = std::make_unique<IdleDriver>(m_session.m_run.m_nPendingHostAction,
                                           IdleDriver::HostActions{
                                               [this](int level) { SelectDisplay(level); },
                                               [this] { UpdateLinks(); },
                                               [this] { PostFrameMessage(WM_HOST_CLOSE); },
                                           });
    m_pIdle->SetFrameworkIdle([this](int count) {
        if (count == 0)
            UpdateCommandUI();
        return false;
    });
    StartCommandWorker();
    return 0;
}

CFlatToolBar* CMainFrame::CreateBar(int id, int titleId)
{
    auto* bar = new CFlatToolBar(id, plat::Shown(plat::LoadResString(titleId)), this);
    if (m_settings.m_bFlatToolbars)
        bar->EnableFlatStyle();
    bar->SetToolTips(m_settings.m_bToolTips);
    bar->installEventFilter(this);
    return bar;
}

bool CMainFrame::AddBarButtons(CFlatToolBar& bar, int bitmapId, std::span<const res::BarButton> buttons)
{
    const QImage* strip = m_hResourceDll->Bitmap(bitmapId);
    if (strip == nullptr)
        return false;
    for (const res::BarButton& button : buttons) {
        if (button.command == 0) {
            bar.addSeparator();
            continue;
        }
        const QImage picture =
            plat::StripPicture(*strip, button.picture, {res::kBarPictureWidth, res::kBarPictureHeight});
        if (picture.isNull())
            return false;
        QAction* action = CommandAction(button.command);
        SetButtonPicture(*action, picture);
        bar.AddButton(action);
    }
    return true;
}

// Bar pictures keep their pixels sharp on a scaled screen.
void CMainFrame::SetButtonPicture(QAction& action, const QImage& picture)
{
    const int scale = std::max(1, static_cast<int>(std::ceil(devicePixelRatioF())));
    action.setIcon(QIcon(QPixmap::fromImage(plat::PixelArtAt(picture, scale))));
    action.setIconVisibleInMenu(false);
}

// The bars of layout mode: the mode bars follow the edit view's mode.
void CMainFrame::ShowLayoutModeBars()
{
    for (CFlatToolBar* bar : {m_wndToolBar, m_wndGalleryBar, m_wndLayoutBar})
        if (bar != nullptr)
            bar->setVisible(true);
    for (CFlatToolBar* bar : {m_wndSymbolBar, m_wndStateBar})
        if (bar != nullptr)
            bar->setVisible(false);
}

void CMainFrame::ConnectEditView()
{
    if (m_pEditView == nullptr)
        return;
    EditViewHooks& hooks = m_pEditView->m_hooks;
    hooks.isFrameReady = [this] { return m_bInitialized; };
    hooks.setStatusText = [this](const std::string& text) { SetMessageText(text); };
    hooks.loadDisplay = [this] { LoadDisplay(); };
    hooks.loadCursor = [this](int id) {
        const plat::BundleCursor* cursor = m_hResourceDll->Cursor(id);
        if (cursor == nullptr)
            return QCursor(Qt::ArrowCursor);
        const int scale = std::max(1, static_cast<int>(std::ceil(devicePixelRatioF())));
        return QCursor(QPixmap::fromImage(plat::PixelArtAt(cursor->image, scale)), cursor->hotSpot.x,
                       cursor->hotSpot.y);
    };
    m_pEditView->AttachGallery(m_pGalleryLink);
    m_pEditView->SetSmallFont(m_fontSmall);
    m_pEditView->SetModeControls(m_pModeMenu.get(), {m_wndLayoutBar, m_wndSymbolBar, m_wndStateBar});
    m_pEditView->SetDevicePicture(m_settings.m_bShowDevBitmap ? m_pDevBitmap.get() : nullptr);
    ConnectLayoutTools();
}
