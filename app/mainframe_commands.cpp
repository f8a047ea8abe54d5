// The frame's message map: its own commands, the gallery's commands sent to
// the gallery and the editing commands sent to the edit view whichever pane
// has the focus, then the active pane's own commands and the application's.
#include "app/commandactions.h"
#include "app/displayeditorapp.h"
#include "app/flattoolbar.h"
#include "app/helpservice.h"
#include "app/lockkeys.h"
#include "app/mainframe.h"
#include "editview/view/viewedit.h"
#include "model/pagetransaction.h"
#include "platform/codepage.h"
#include "res/resourceids.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMetaObject>
#include <QSplitter>
#include <QStatusBar>
#include <QWhatsThis>

namespace {

constexpr int ID_SELECT_DISPLAY1 = 2005;
constexpr int ID_EXPORT_TO_DEVICE = 2006;
constexpr int ID_TOOLBARS_DIALOG = 2016;
constexpr int ID_SETTINGS_DIALOG = 2045;
constexpr int ID_SELECT_DISPLAY3 = 2063;
constexpr int ID_IMPORT_PAGE = 2057;
constexpr int ID_EXPORT_PAGE = 2058;
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_HELP_INDEX = 57666;
constexpr int ID_HELP_FINDER = 57667;
constexpr int ID_CONTEXT_HELP = 57669;
constexpr int ID_HELP = 57670;
constexpr int ID_DEFAULT_HELP = 57671;
// The bars' show and hide commands are their control ids.
constexpr int ID_VIEW_TOOLBAR = 0xE800;
constexpr int ID_VIEW_STATUS_BAR = 0xE801;
constexpr int ID_VIEW_GALLERY_BAR = 0xE804;
constexpr int ID_VIEW_STATE_BAR = 0xE807;
// The help context of the main window: the framework's base for resources
// plus the frame's resource id.
constexpr std::uintptr_t kFrameHelpContext = 0x20000 + IDR_MAINFRAME;

constexpr int kGalleryCommands[] = {2017, 2018, 2019, 2020, 2021, 2022, 2023, 2024, 2025, 2026, 2027};
constexpr std::pair<int, int> kGalleryRanges[] = {{2900, 2909}};
// The mode switch, the object marks and printing act on the edit view alone,
// so they go there as well.
constexpr int kEditCommands[] = {57643, 57635, 57634, 57637, 2060, 2011, 2012, 2013, 2014,  2004,
                                 2033,  2034,  2050,  2051,  2052, 2053, 2054, 2000, 2001,  2002,
                                 2003,  2055,  2056,  2044,  2061, 2062, 2009, 2015, 57607, 57609};
constexpr std::pair<int, int> kEditRanges[] = {{2028, 2031}, {2036, 2043}, {2950, 2959}};

std::size_t Index(FramePane pane)
{
    return pane == FramePane::Gallery ? 0 : 1;
}

bool IsInside(const QWidget* widget, const QWidget* pane)
{
    for (; widget != nullptr && pane != nullptr; widget = widget->parentWidget())
        if (widget == pane)
            return true;
    return false;
}

} // namespace

void CMainFrame::BuildCommandMaps()
{
    plat::CommandMap& frame = m_frameCommands;
    frame.On(
        ID_SELECT_DISPLAY1, [this](int) { OnSelectDisplay1(); },
        [this](plat::CmdUI& ui) { ui.SetCheck(OnUpdateSelectDisplay1()); });
    frame.On(
        ID_SELECT_DISPLAY3, [this](int) { OnSelectDisplay3(); },
        [this](plat::CmdUI& ui) { ui.SetCheck(OnUpdateSelectDisplay3()); });
    frame.On(
        ID_EXPORT_TO_DEVICE, [this](int) { OnExportToDevice(); },
        [this](plat::CmdUI& ui) { ui.Enable(OnUpdateExportToDevice()); });
    // The document's commands; a Yes to its question without a device
    // display exports the page.
    // A display started from the menu counts as changed; the new documents
    // of the settings dialog and of a level switch do not, nor a New that
    // kept the display.
    frame.On(ID_FILE_NEW, [this](int) {
        CPageTransaction change(m_doc.GetPages());
        change.Commit(OnFileNew());
    });
    frame.On(ID_IMPORT_PAGE, [this](int) { OnImportPage(); });
    frame.On(ID_EXPORT_PAGE, [this](int) { OnExportPage(); });
    m_doc.SetExportPageFile([this] { return ExportPageFile(); });
    frame.OnUpdate(IDS_PAGE_PANE, [this](plat::CmdUI& ui) { OnUpdatePagePane(ui); });
    frame.OnUpdate(IDS_FREE_CODES_PANE, [this](plat::CmdUI& ui) { OnUpdateFreeCodesPane(ui); });
    frame.OnUpdate(IDS_GALLERY_ITEM_PANE, [this](plat::CmdUI& ui) { OnUpdateGalleryEntryPane(ui); });
    frame.OnUpdate(IDS_SYMBOL_SIZE_PANE, [this](plat::CmdUI& ui) { OnUpdateSymbolSizePane(ui); });
    frame.OnUpdate(IDS_ZOOM_PANE, [this](plat::CmdUI& ui) { OnUpdateZoomPane(ui); });
    for (const int id : {IDS_CAPS_PANE, IDS_NUM_PANE, IDS_SCROLL_PANE}) {
        frame.OnUpdate(id, [id](plat::CmdUI& ui) {
            ui.Enable();
            const std::optional<LockKeyStates> states = ReadLockKeyStates();
            ui.SetText(states ? LockKeyPaneText(id, *states) : std::string());
        });
    }

    // The framework's bar commands: show or hide, checked while shown.
    const auto barOf = [this](int id) -> QWidget* {
        switch (id) {
        case ID_VIEW_TOOLBAR:
            return m_wndToolBar;
        case ID_VIEW_STATUS_BAR:
            return m_wndStatusBar;
        case ID_VIEW_GALLERY_BAR:
            return m_wndGalleryBar;
        case ID_VIEW_GALLERY_BAR + 1:
            return m_wndLayoutBar;
        case ID_VIEW_GALLERY_BAR + 2:
            return m_wndSymbolBar;
        case ID_VIEW_STATE_BAR:
            return m_wndStateBar;
        default:
            return nullptr;
        }
    };
    const auto toggle = [barOf](int id) {
        if (QWidget* bar = barOf(id))
            bar->setVisible(!bar->isVisibleTo(bar->parentWidget()));
    };
    const auto check = [barOf](plat::CmdUI& ui) {
        QWidget* bar = barOf(ui.id);
        ui.Enable(bar != nullptr);
        ui.SetCheck(bar != nullptr && bar->isVisibleTo(bar->parentWidget()));
    };
    frame.OnRange(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, toggle, check);
    frame.OnRange(ID_VIEW_GALLERY_BAR, ID_VIEW_STATE_BAR, toggle, check);
    frame.On(ID_APP_EXIT, [this](int) { close(); });
    frame.On(ID_TOOLBARS_DIALOG, [this](int) { OnToolbarsDialog(); });
    frame.On(ID_SETTINGS_DIALOG, [this](int) { OnSettingsDialog(); });

    ForwardTo(FramePane::Gallery, kGalleryCommands);
    for (const auto& [first, last] : kGalleryRanges)
        ForwardRangeTo(FramePane::Gallery, first, last);
    ForwardTo(FramePane::Edit, kEditCommands);
    for (const auto& [first, last] : kEditRanges)
        ForwardRangeTo(FramePane::Edit, first, last);
    m_paneCommands[Index(FramePane::Edit)] = [this]() -> const plat::CommandMap* {
        return m_pEditView != nullptr ? &m_pEditView->GetCommandMap() : nullptr;
    };

    m_appCommands.On(ID_HELP_INDEX, [this](int) { WinHelp(0, HELP_INDEX); });
    m_appCommands.On(ID_HELP_FINDER, [this](int) { WinHelp(0, HELP_FINDER); });
    m_appCommands.On(ID_DEFAULT_HELP, [this](int) { WinHelp(0, HELP_FINDER); });
    m_appCommands.On(ID_HELP, [this](int) { WinHelp(kFrameHelpContext, HELP_CONTEXT); });
    m_appCommands.On(ID_CONTEXT_HELP, [](int) { QWhatsThis::enterWhatsThisMode(); });
    m_appCommands.On(ID_APP_ABOUT, [this](int) { CDisplayEditorApp::OnAppAbout(this); });

    // Whatever the user was doing in the edit view ends before a command runs.
    m_router.SetAbort([this] {
        if (m_pEditView != nullptr)
            m_pEditView->AbortInteraction();
    });
}

// Each forwarder hands the command and its update to the pane's map as they
// come, checking neither mode nor focus.
void CMainFrame::ForwardTo(FramePane pane, std::span<const int> ids)
{
    for (const int id : ids)
        ForwardRangeTo(pane, id, id);
}

void CMainFrame::ForwardRangeTo(FramePane pane, int first, int last)
{
    const auto handler = [this, pane](int id) {
        const plat::CommandMap* map = PaneMap(pane);
        const plat::CommandMap::Entry* entry = map != nullptr ? map->Find(id) : nullptr;
        if (entry != nullptr && entry->handler)
            entry->handler(id);
    };
    const auto update = [this, pane](plat::CmdUI& ui) {
        const plat::CommandMap* map = PaneMap(pane);
        const plat::CommandMap::Entry* entry = map != nullptr ? map->Find(ui.id) : nullptr;
        if (entry == nullptr)
            ui.Enable(false);
        else if (entry->update)
            entry->update(ui);
        else
            ui.Enable(static_cast<bool>(entry->handler));
    };
    if (first == last)
        m_frameCommands.On(first, handler, update);
    else
        m_frameCommands.OnRange(first, last, handler, update);
}

void CMainFrame::SetPaneCommands(FramePane pane, PaneCommands commands)
{
    m_paneCommands[Index(pane)] = std::move(commands);
}

const plat::CommandMap* CMainFrame::PaneMap(FramePane pane) const
{
    const PaneCommands& commands = m_paneCommands[Index(pane)];
    return commands ? commands() : nullptr;
}

std::vector<const plat::CommandMap*> CMainFrame::RoutingTargets() const
{
    return {&m_frameCommands, PaneMap(m_activePane), &m_appCommands};
}

void CMainFrame::TrackActivePane(QWidget* focused)
{
    if (m_wndSplitter == nullptr || focused == nullptr)
        return;
    if (IsInside(focused, m_wndSplitter->widget(0)))
        m_activePane = FramePane::Gallery;
    else if (IsInside(focused, m_wndSplitter->widget(1)))
        m_activePane = FramePane::Edit;
}

QAction* CMainFrame::CommandAction(int id)
{
    return m_pActions != nullptr ? m_pActions->Action(id) : nullptr;
}

std::unique_ptr<QMenu> CMainFrame::LoadMenu(int menuId)
{
    return m_pActions != nullptr ? m_pActions->LoadMenu(menuId) : nullptr;
}

std::unique_ptr<QMenu> CMainFrame::LoadPopup(int menuId, const std::map<int, std::string>& relabel)
{
    return m_pActions != nullptr ? m_pActions->LoadPopup(menuId, relabel) : nullptr;
}

void CMainFrame::UpdateCommandUI()
{
    if (m_pActions != nullptr)
        m_pActions->UpdateActions();
    for (const auto& [id, pane] : m_panes) {
        const plat::CmdUI ui = m_router.Update(id);
        pane->setEnabled(ui.enabled);
        if (ui.text)
            pane->setText(plat::CodePage::Current().ToQString(*ui.text));
    }
}

// A right click on a tool bar, the bars' dock area or the status bar opens
// the bar menu; a right click in a view does not.
QMenu* CMainFrame::createPopupMenu()
{
    return LoadPopup(IDR_BAR_MENU).release();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // What's This? on a part without a text of its own: the window's help
    // topic, once the click that asked has been dealt with.
    if (event->type() == QEvent::WhatsThis && watched == this) {
        QMetaObject::invokeMethod(
            this, [this] { WinHelp(kFrameHelpContext, HELP_CONTEXT); }, Qt::QueuedConnection);
        return true;
    }
    if (event->type() == QEvent::ContextMenu &&
        (watched == m_wndStatusBar || qobject_cast<CFlatToolBar*>(watched) != nullptr)) {
        ShowPopup(IDR_BAR_MENU, static_cast<QContextMenuEvent*>(event)->globalPos(), {});
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::ShowPopup(int menuId, const QPoint& globalPos, const std::map<int, std::string>& relabel)
{
    std::unique_ptr<QMenu> menu = LoadPopup(menuId, relabel);
    if (menu == nullptr)
        return;
    QMenu* shown = menu.release();
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->popup(globalPos);
}
