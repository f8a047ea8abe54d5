// Every command of the program walked in the started frame on a copy of the
// sample device and library: where the user reaches it (menu, bar, key or
// context menu), which target the frame sends it to whichever pane has the
// focus, in which modes it is offered, that its action shows exactly what
// its update handler says, and that every command a mode offers, set up so
// that it is enabled, does what the table below says and shows no message
// but its own answer.
#include "app/aboutdlg.h"
#include "app/commandactions.h"
#include "app/settingsdlg.h"
#include "app/toolbarsdlg.h"
#include "editview/dialogs/linkdlg.h"
#include "editview/dialogs/objectdlg.h"
#include "editview/print/printoptionsdlg.h"
#include "editview/symbol/symbolpainter.h"
#include "editview/view/editcommands.h"
#include "gallery/symboldialogs.h"
#include "model/displaypage.h"
#include "model/doc.h"
#include "model/quobject.h"
#include "res/resourceids.h"
#include "tests/app/samplelibraryframe.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QWhatsThis>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

constexpr int ID_GAL_NEW_SYMBOL = 2017;
constexpr int ID_GAL_NEW_SYMBOL2 = 2018;
constexpr int ID_GAL_CHOOSE = 2019;
constexpr int ID_GAL_SPECIAL = 2020;
constexpr int ID_GAL_MAGNIFY = 2021;
constexpr int ID_GAL_SORT_NAME = 2022;
constexpr int ID_GAL_SORT_SIZE = 2023;
constexpr int ID_GAL_SORT_ASC = 2024;
constexpr int ID_GAL_SORT_DESC = 2025;
constexpr int ID_GAL_RENAME_SYMBOL = 2026;
constexpr int ID_GAL_COPY_SYMBOL = 2027;
constexpr int ID_GAL_EDIT_SYMBOL = 2059;
constexpr int ID_GAL_SELECT_FIRST = 2900;
constexpr int ID_GAL_SELECT_LAST = 2909;
constexpr int ID_STATE_FOLDER_FIRST = 2950;
constexpr int ID_STATE_FOLDER_LAST = 2959;
constexpr int ID_STATE_FOLDER_DIALOG = 2061;
constexpr int ID_APPLY_STATES = 2062;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
constexpr int IDS_GAL_DELETE_SYMBOL = 3081;
constexpr int IDS_DELETE_PAGE = 3082;
constexpr int IDS_GAL_FILES_UNREADABLE = 3075;

// Who handles a command: the frame (before any pane), the edit view or the
// gallery whichever pane has the focus, the pane that has the focus, or the
// application (after the panes).
enum class To { Frame, Edit, Gallery, ActivePane, App };

// Where the user finds it.
enum Where : unsigned {
    kNowhere = 0, // asked for by the help system, not by an entry of its own
    kMenu = 1,
    kBar = 2,
    kKey = 4,
    kContext = 8,
    // A range with one button per folder of the library: its first id is there.
    kPerFolder = 16,
};

// The modes in which it is offered; elsewhere it is disabled.
enum Modes : unsigned {
    kLayout = 1U << EDIT_MODE_LAYOUT,
    kSymbol = 1U << EDIT_MODE_SYMBOL,
    kState = 1U << EDIT_MODE_STATE,
    kDrawing = kLayout | kSymbol,
    kAll = kLayout | kSymbol | kState,
};

struct Command
{
    int first;
    int last;
    To to;
    unsigned where;
    unsigned modes;
};

// The whole command set of the program.
constexpr Command kCommands[] = {
    // The application's and the frame's own.
    {57600, 57600, To::Frame, kMenu | kBar | kKey, kAll}, // new display
    {57664, 57664, To::App, kMenu, kAll},                 // about
    {57666, 57666, To::App, kNowhere, kAll},              // help index
    {57667, 57667, To::App, kMenu, kAll},                 // help topics
    {57669, 57669, To::App, kMenu | kBar | kKey, kAll},   // what's this
    {57670, 57670, To::App, kKey, kAll},                  // help on the context
    {57671, 57671, To::App, kNowhere, kAll},              // the default help
    {2005, 2005, To::Frame, kMenu | kBar, kAll},          // level 1
    {2063, 2063, To::Frame, kMenu | kBar, kAll},          // level 3
    {2006, 2006, To::Frame, kMenu | kBar, kAll},          // transfer
    {2016, 2016, To::Frame, kMenu | kContext, kAll},      // toolbars dialog
    {2045, 2045, To::Frame, kMenu, kAll},                 // settings dialog
    {2057, 2058, To::Frame, kMenu, kAll},                 // page import and export
    // The mode switch, the object marks and printing act on the edit view.
    {2009, 2009, To::Edit, kMenu | kBar, kAll},
    {2015, 2015, To::Edit, kMenu | kBar, kAll},
    {57607, 57607, To::Edit, kMenu | kBar | kKey, kAll},
    {57609, 57609, To::Edit, kMenu | kBar, kAll},
    // Editing, dispatched by the edit view's mode.
    {57643, 57643, To::Edit, kMenu | kBar | kKey, kDrawing},
    {57635, 57635, To::Edit, kMenu | kBar | kKey | kContext, kDrawing},
    {57634, 57634, To::Edit, kMenu | kBar | kKey | kContext, kDrawing},
    {57637, 57637, To::Edit, kMenu | kBar | kKey | kContext, kDrawing},
    {2060, 2060, To::Edit, kMenu | kKey | kContext, kDrawing},
    {2011, 2012, To::Edit, kMenu | kBar, kDrawing},
    {2013, 2013, To::Edit, kMenu, kDrawing},
    {2014, 2014, To::Edit, kMenu | kBar, kDrawing},
    {2004, 2004, To::Edit, kMenu | kKey, kAll},
    // Layout mode's own.
    {2028, 2031, To::Edit, kMenu | kBar, kLayout},
    {2033, 2033, To::Edit, kMenu | kContext, kLayout},
    {2034, 2034, To::Edit, kMenu | kContext, kLayout},
    {2050, 2051, To::Edit, kMenu | kBar, kLayout},
    {2052, 2054, To::Edit, kMenu, kLayout},
    {2000, 2003, To::Edit, kKey, kLayout},
    {2055, 2056, To::Edit, kKey, kLayout},
    // Symbol mode's own.
    {2036, 2043, To::Edit, kMenu | kBar, kSymbol},
    {2044, 2044, To::Edit, kMenu | kBar, kSymbol},
    // State mode's own.
    {2950, 2959, To::Edit, kBar | kPerFolder, kState},
    {2061, 2061, To::Edit, kMenu, kState},
    {2062, 2062, To::Edit, kMenu | kBar, kState},
    // The gallery's, whichever pane has the focus.
    {2017, 2017, To::Gallery, kMenu | kContext, kAll},
    {2018, 2018, To::Gallery, kKey, kAll},
    {2019, 2019, To::Gallery, kMenu | kContext, kAll},
    {2020, 2020, To::Gallery, kMenu, kAll},
    {2021, 2021, To::Gallery, kMenu | kBar | kContext, kAll},
    {2022, 2027, To::Gallery, kMenu | kContext, kAll},
    {2900, 2909, To::Gallery, kBar | kPerFolder, kAll},
    // The active pane's own: delete, properties and the context menu key in
    // either view, editing a symbol in the gallery.
    {2007, 2007, To::ActivePane, kMenu | kBar | kKey | kContext, kAll},
    {2008, 2008, To::ActivePane, kMenu | kKey | kContext, kAll},
    {2049, 2049, To::ActivePane, kKey, kAll},
    {2059, 2059, To::ActivePane, kContext, kAll},
};

// Keys with no update handler, always enabled: they act only when there is
// something to act on (a selection to move, a page before or after, a paste
// to cancel).
constexpr std::pair<int, int> kAlwaysEnabled[] = {{2000, 2004}, {2055, 2056}};
// Choices: choosing the chosen one again changes nothing, by design, so
// another is chosen before each is walked.
constexpr std::pair<int, int> kChoices[] = {
    {2022, 2023}, {2024, 2025}, {2028, 2031}, {2036, 2043}, {2950, 2959}};

bool IsIn(std::span<const std::pair<int, int>> ranges, int id)
{
    return std::ranges::any_of(ranges,
                               [id](const auto& range) { return id >= range.first && id <= range.second; });
}

std::vector<int> Ids(const Command& command)
{
    std::vector<int> ids;
    for (int id = command.first; id <= command.last; ++id)
        ids.push_back(id);
    return ids;
}

void CollectMenu(const QMenu& menu, std::set<int>& ids)
{
    for (const QAction* action : menu.actions()) {
        if (action->menu() != nullptr)
            CollectMenu(*action->menu(), ids);
        else if (const int id = CCommandActions::CommandOf(action); id != 0)
            ids.insert(id);
    }
}

// One placed object as the user sees it on the page.
struct ObjectSeen
{
    plat::Rect rect;
    std::uint16_t kind = 0;
    bool selected = false;
    bool operator==(const ObjectSeen&) const = default;
};

// Everything a command may change that the user can see, read before and
// after it runs.
struct Seen
{
    int mode = 0;
    int pages = 0;
    int page = 0;
    std::vector<ObjectSeen> objects;
    bool region = false;
    std::size_t clip = 0;
    Interaction interaction = Interaction::None;
    bool docModified = false;
    int displayZoom = 0;
    bool displayGrid = false;
    bool showObj = false;
    int layoutTool = 0;
    int symbolZoom = 0;
    bool symbolGrid = false;
    int symbolTool = 0;
    std::optional<plat::MonoBitmap> picture;
    bool symbolModified = false;
    bool symbolSelection = false;
    std::optional<plat::MonoBitmap> symbolClip;
    bool pasteArmed = false;
    int symbolUndo = 0;
    std::string stateFolder;
    int curState = 0;
    bool statesModified = false;
    std::string gallery;
    int galleryItems = 0;
    bool magnify = false;
    bool byName = false;
    bool ascending = false;
    std::vector<bool> bars;
    std::size_t helpCalls = 0;
    bool whatsThis = false;
    bool popup = false;
    int level = 0;
    // The library's and the device's files with their sizes and times.
    std::map<std::filesystem::path, std::pair<std::uintmax_t, std::filesystem::file_time_type>> files;
    bool operator==(const Seen&) const = default;
};

// A command's run: what was seen before and after, the dialogs it opened
// (by type) and the messages it showed.
struct Effect
{
    Seen before;
    Seen after;
    std::vector<std::string> dialogs;
    std::vector<int> messages;

    template <class Dialog> bool Opened() const
    {
        return dialogs == std::vector<std::string>{typeid(Dialog).name()};
    }
    bool Unchanged() const { return before == after && dialogs.empty(); }
    bool FilesWritten() const { return after.files != before.files; }
};

std::size_t Selected(const Seen& seen)
{
    return static_cast<std::size_t>(
        std::ranges::count_if(seen.objects, [](const ObjectSeen& object) { return object.selected; }));
}

class CommandWalk;

// What one command does in the modes named, run with the focus on a pane.
// prepare makes it enabled; a row with no check names a command that is
// rightly disabled there, and change says why.
struct Row
{
    int first;
    int last;
    unsigned modes;
    FramePane focus;
    const char* change;
    void (*prepare)(CommandWalk&, int id);
    bool (*check)(const Effect&);
    // The message that is the command's answer; any other message fails the
    // row, unless it is kCheckedMessages and check looks at them itself.
    int message = 0;
};

constexpr int kCheckedMessages = -1;

// A folder that the sample keeps broken on purpose is reported when it is read.
bool ShownOrReported(const Effect& e, const std::string& folder)
{
    const bool faulty = folder.find("Faulty") != std::string::npos;
    return e.messages == (faulty ? std::vector{IDS_GAL_FILES_UNREADABLE} : std::vector<int>());
}

// The sample routes every link it makes, so a display load says nothing.
bool LoadedOrReported(const Effect& e)
{
    return e.messages.empty();
}

class CommandWalk : public frametest::SampleLibraryFrame
{
  protected:
    CommandWalk()
    {
        // The guide is there, so that help shows it.
        const std::filesystem::path guide = ProgramFolder() / "displayeditorB.html";
        std::ofstream(guide) << "<html></html>";
        m_helpFile = std::exchange(theApp.m_strHelpFile, guide.string());
        frame->m_askPageFile = [this](CMainFrame::PageFileDialog, const std::filesystem::path&) {
            m_dialogs.emplace_back("page file");
            return std::optional<std::filesystem::path>();
        };
    }

    ~CommandWalk() override { theApp.m_strHelpFile = m_helpFile; }

    QWidget* GalleryPane() const { return static_cast<QSplitter*>(frame->centralWidget())->widget(0); }
    void Focus(FramePane pane) const
    {
        QWidget* widget = pane == FramePane::Gallery ? GalleryPane() : static_cast<QWidget*>(&View());
        // A dialog closed before may have left the frame inactive.
        frame->activateWindow();
        widget->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(widget->hasFocus());
    }
    void Route(int id) const { frame->Router().Route(id); }
    bool Enabled(int id) const { return frame->Router().Update(id).enabled; }

    // The ids the user reaches each way; the main menu as it is in each mode.
    std::map<Where, std::set<int>> Reachable()
    {
        std::map<Where, std::set<int>> found;
        for (const int mode : {EDIT_MODE_LAYOUT, EDIT_MODE_SYMBOL, EDIT_MODE_STATE}) {
            View().SetEditMode(mode);
            for (const QAction* entry : frame->menuBar()->actions())
                if (entry->menu() != nullptr)
                    CollectMenu(*entry->menu(), found[kMenu]);
        }
        View().SetEditMode(EDIT_MODE_LAYOUT);
        for (const QToolBar* bar : frame->findChildren<QToolBar*>())
            for (const QAction* action : bar->actions())
                if (const int id = CCommandActions::CommandOf(action); id != 0)
                    found[kBar].insert(id);
        for (const QAction* action : frame->actions())
            if (!action->shortcuts().isEmpty())
                found[kKey].insert(CCommandActions::CommandOf(action));
        for (int menu = IDR_BAR_MENU; menu <= IDR_LAYOUT_OBJECT; ++menu)
            if (menu < IDR_MODE_LAYOUT || menu > IDR_MODE_STATE)
                if (const std::unique_ptr<QMenu> popup = frame->LoadPopup(menu))
                    CollectMenu(*popup, found[kContext]);
        return found;
    }

    void ShowGallery(const std::string& path) const
    {
        const int n = Gallery().Library().FindGallery(path);
        ASSERT_GE(n, 0) << path;
        if (Gallery().Library().GetLoadedGallery() != path)
            Route(ID_GAL_SELECT_FIRST + n);
        ASSERT_EQ(Gallery().Library().GetLoadedGallery(), path);
    }
    void ClickGalleryItem(int i) const
    {
        QTest::mouseClick(Gallery().viewport(), Qt::LeftButton, {}, Gallery().GetItemRect(i).center());
    }
    // A symbol of a static gallery chosen, so that symbol mode has one.
    void ChooseStaticSymbol() const
    {
        if (Gallery().Library().IsDynamicShown() || Gallery().Library().GetSelectedItem() == nullptr) {
            ShowGallery(kStaticGallery);
            ClickGalleryItem(0);
        }
        ASSERT_TRUE(View().Symbol().IsLoaded());
    }
    // The sample's four-state lamp chosen, so that state mode has one.
    void ChooseFourStateObject() const
    {
        if (!Gallery().Library().IsDynamicShown() || Gallery().Library().GetSelectedItem() == nullptr) {
            ShowGallery(kLampGallery);
            ClickGalleryItem(0);
        }
        ASSERT_TRUE(View().States().m_bStateObjectLoaded);
    }
    void SetMode(int mode) const
    {
        if (View().GetEditMode() != mode)
            View().SetEditMode(mode);
        ASSERT_EQ(View().GetEditMode(), mode);
    }
    void SetZoom(int zoom) const
    {
        if (Enabled(ID_ZOOM_NORMAL))
            Route(ID_ZOOM_NORMAL);
        for (int i = 1; i < zoom; ++i)
            Route(ID_ZOOM_IN);
    }
    // Layout mode on the first page of the level 1 display as the device
    // has it, with a zoom that shows the grid, nothing pasting, and a text
    // data object selected.
    void LayoutStart() const
    {
        ChooseStaticSymbol();
        frame->LoadDisplay(1);
        ASSERT_TRUE(frame->m_env.m_bDisplayLoaded);
        View().InsertPage(View().GetPageCount());
        View().GoToPage(0, true);
        Focus(FramePane::Edit);
        SetZoom(2);
        const CDisplayPage& page = *View().GetCurrentPage();
        for (int i = kFirstPlaced; i < page.GetObjectCount(); ++i)
            if (page.GetObjectAt(i)->GetKind() == OBJ_KIND_MDTEXT) {
                View().SelectDisplayObject(i, false);
                return;
            }
        FAIL() << "no text data object on the first page";
    }
    // Symbol mode on a static symbol at the zoom that shows the grid, with
    // nothing selected or pasting and nothing left to save.
    void SymbolStart() const
    {
        ChooseStaticSymbol();
        SetMode(EDIT_MODE_SYMBOL);
        Focus(FramePane::Edit);
        Route(ID_CANCEL_PASTE);
        if (View().Symbol().IsModified())
            Route(ID_SAVE_SYMBOL);
        View().Symbol().ClearSelection();
        SetZoom(kMinGridZoom);
    }
    // State mode on the lamp with the static gallery of pictures shown, and
    // nothing left to apply.
    void StateStart() const
    {
        ChooseFourStateObject();
        SetMode(EDIT_MODE_STATE);
        Focus(FramePane::Edit);
        if (View().States().m_bStatesModified)
            Route(ID_APPLY_STATES);
        if (frame->m_settings.m_strSelDynGallery != kStaticGallery)
            Route(ID_STATE_FOLDER_FIRST + Gallery().Library().FindGallery(kStaticGallery) -
                  Gallery().Library().m_nDynGalleries);
        ASSERT_GE(View().States().GetStateGalleryCount(), 1);
    }
    void Start(int mode) const
    {
        if (mode == EDIT_MODE_LAYOUT)
            LayoutStart();
        else if (mode == EDIT_MODE_SYMBOL)
            SymbolStart();
        else
            StateStart();
    }

    // A picture of the state gallery dragged onto the first state tile.
    void DragStatePicture() const
    {
        const auto centre = [](const plat::Rect& rc) {
            return QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        };
        const QPoint start = centre(View().GetStateItemRect(0));
        const QPoint end = centre(View().GetStateItemRect(CStateEditor::kFirstStateTile));
        const auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButton button,
                                 Qt::MouseButtons held) {
            const QPointF local = View().LogicalRect({at.x(), at.y(), at.x() + 1, at.y() + 1}).topLeft();
            QMouseEvent event(type, local, View().viewport()->mapToGlobal(local), button, held,
                              Qt::NoModifier);
            QApplication::sendEvent(View().viewport(), &event);
        };
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= CStateEditor::kDragMoves; ++i)
            send(QEvent::MouseMove, start + (end - start) * i / CStateEditor::kDragMoves, Qt::NoButton,
                 Qt::LeftButton);
        send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
    }
    // Four-state objects side by side in the middle of the empty last page,
    // the last of them selected.
    void PlaceLamps(int count) const
    {
        View().GoToPage(View().GetPageCount() - 1, true);
        const plat::Rect band = View().GetEditableBand();
        const int w = frame->m_env.m_geometry.charWidth;
        const int h = frame->m_env.m_geometry.charHeight;
        const int top = band.top + (band.Height() / h / 2) * h;
        CDisplayPage& page = *View().GetCurrentPage();
        for (int i = 0; i < count; ++i) {
            const int left = band.left + (band.Width() / w / 2 + i) * w;
            auto lamp =
                std::make_unique<CQuObject>(OBJ_KIND_SYMBOL, plat::Rect{left, top, left + w, top + h});
            for (unsigned s = 0; s < CQuObject::kStateCount; ++s)
                lamp->SetStateBitmap(s, std::make_unique<plat::MonoBitmap>(w, h));
            page.AddObject(std::move(lamp));
        }
        View().SelectDisplayObject(page.GetObjectCount() - 1, false);
    }

    Seen Look() const
    {
        Seen seen;
        seen.mode = View().GetEditMode();
        seen.pages = View().GetPageCount();
        seen.page = View().GetPages().GetCurrentPageIndex();
        if (const CDisplayPage* page = View().GetCurrentPage())
            for (int i = 0; i < page->GetObjectCount(); ++i)
                seen.objects.push_back(
                    {page->GetObjectAt(i)->GetRect(), page->GetObjectAt(i)->GetKind(), page->IsSelected(i)});
        seen.region = View().LayoutMode().Region().m_bRegion;
        seen.clip = View().GetClipboard().objects.size();
        seen.interaction = View().GetInteraction();
        seen.docModified = View().GetPages().IsDocModified();
        const CEditorSettings& s = frame->m_settings;
        seen.displayZoom = s.m_nDisplayZoom;
        seen.displayGrid = s.m_bDisplayGrid;
        seen.showObj = s.m_bShowObj;
        seen.layoutTool = s.m_nLayoutTool;
        seen.symbolZoom = s.m_nSymbolZoom;
        seen.symbolGrid = s.m_bSymbolGrid;
        seen.symbolTool = s.m_nSymbolTool;
        const CSymbolEditor& symbol = View().Symbol();
        if (symbol.IsLoaded())
            seen.picture = symbol.Picture();
        seen.symbolModified = symbol.IsModified();
        seen.symbolSelection = symbol.HasSelection();
        if (symbol.IsClipFull())
            seen.symbolClip = *symbol.Clipboard();
        seen.pasteArmed = symbol.IsPasteArmed();
        seen.symbolUndo = symbol.UndoDepth();
        seen.stateFolder = s.m_strSelDynGallery;
        seen.curState = View().States().m_nCurState;
        seen.statesModified = View().States().m_bStatesModified;
        seen.gallery = Gallery().Library().GetLoadedGallery();
        seen.galleryItems = Gallery().Library().GetItemCount();
        seen.magnify = s.m_bGalMagnify;
        seen.byName = s.m_bGalByName;
        seen.ascending = s.m_bGalAscending;
        for (const QToolBar* bar : frame->findChildren<QToolBar*>())
            seen.bars.push_back(bar->isVisibleTo(frame.get()));
        seen.helpCalls = help->calls.size();
        seen.whatsThis = QWhatsThis::inWhatsThisMode();
        seen.popup = QApplication::activePopupWidget() != nullptr;
        seen.level = frame->m_env.m_nOperatingLevel;
        namespace fs = std::filesystem;
        for (const fs::path& folder : {Data(), Host()})
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
                if (entry.is_regular_file())
                    seen.files[entry.path()] = {entry.file_size(), entry.last_write_time()};
        return seen;
    }

    // Runs an enabled command as a click on it would. A dialog it opens is
    // noted and cancelled, a popup or the What's This mode seen and left.
    Effect Run(int id)
    {
        Effect effect;
        effect.before = Look();
        m_dialogs.clear();
        const std::size_t shown = messages->shown.size();
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (QDialog* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                m_dialogs.emplace_back(typeid(*dialog).name());
                dialog->reject();
            }
        });
        closer.start(0);
        // The idle update comes before any click.
        frame->UpdateCommandUI();
        frame->CommandAction(id)->trigger();
        closer.stop();
        QApplication::processEvents();
        effect.after = Look();
        if (QWhatsThis::inWhatsThisMode())
            QWhatsThis::leaveWhatsThisMode();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        effect.dialogs = m_dialogs;
        for (auto i = shown; i < messages->shown.size(); ++i)
            effect.messages.push_back(messages->shown[i].stringId);
        return effect;
    }

    // Choices: the one chosen now is left for another first, so that
    // choosing it changes something.
    void ChooseAnother(int id) const
    {
        for (const auto& [first, last] : kChoices)
            if (id >= first && id <= last && frame->Router().Update(id).checked)
                for (int other = first; other <= last; ++other)
                    if (other != id && Enabled(other)) {
                        Route(other);
                        return;
                    }
    }

    // The folders a per-folder range has buttons for.
    int FolderCount(int first) const
    {
        const CSymbolLibrary& library = Gallery().Library();
        return first == ID_STATE_FOLDER_FIRST ? library.GetGalleryCount() - library.m_nDynGalleries
                                              : library.GetGalleryCount();
    }

    static const std::vector<Row>& Rows();

    static const Row* FindRow(int id, int mode, FramePane focus)
    {
        for (const Row& row : Rows())
            if (id >= row.first && id <= row.last && (row.modes & (1U << mode)) != 0 && row.focus == focus)
                return &row;
        return nullptr;
    }

    // Every action shows exactly what its update handler says, a command is
    // disabled outside its modes, and one that is enabled is handled.
    void CheckUpdates(int mode)
    {
        for (const FramePane pane : {FramePane::Gallery, FramePane::Edit}) {
            Focus(pane);
            // An action made now takes its state from the update below.
            for (const Command& command : kCommands)
                for (const int id : Ids(command))
                    frame->CommandAction(id);
            frame->UpdateCommandUI();
            for (const Command& command : kCommands)
                for (const int id : Ids(command)) {
                    QAction* action = frame->CommandAction(id);
                    ASSERT_NE(action, nullptr) << id;
                    const plat::CmdUI ui = frame->Router().Update(id);
                    EXPECT_EQ(action->isEnabled(), ui.enabled) << id;
                    if ((command.modes & (1U << mode)) == 0) {
                        EXPECT_FALSE(ui.enabled) << id << " is not offered in mode " << mode;
                    }
                    const plat::CommandMap* map = TargetMap(command.to, pane);
                    if (map == nullptr)
                        continue;
                    const plat::CommandMap::Entry* entry = map->Find(id);
                    const bool handled = entry != nullptr && entry->handler;
                    EXPECT_TRUE(!ui.enabled || handled) << id << " enabled with no handler";
                    const bool offered = command.to == To::ActivePane ? pane == FramePane::Gallery
                                                                      : (command.modes & (1U << mode)) != 0;
                    EXPECT_TRUE(handled || !offered) << id << " has no handler in mode " << mode;
                }
        }
    }

    // The map of the pane that handles a command; null for the frame's own.
    const plat::CommandMap* TargetMap(To to, FramePane focus) const
    {
        if (to == To::ActivePane)
            to = focus == FramePane::Gallery ? To::Gallery : To::Edit;
        if (to == To::Edit)
            return &View().GetCommandMap();
        if (to == To::Gallery)
            return &Gallery().Commands();
        return nullptr;
    }

    // Every command offered in mode, from the pane its row names, made
    // enabled, run and checked against its row: a command with no row, one
    // disabled with no reason, one that does not do what its row says and
    // one that shows a message that is not its answer all fail.
    void Walk(int mode, bool frameCommands)
    {
        Start(mode);
        CheckUpdates(mode);
        for (const Command& command : kCommands) {
            if ((command.modes & (1U << mode)) == 0 ||
                (command.to == To::Frame || command.to == To::App) != frameCommands)
                continue;
            std::vector<FramePane> panes{FramePane::Edit};
            if (command.to == To::Gallery)
                panes = {FramePane::Gallery};
            else if (command.to == To::ActivePane)
                panes = {FramePane::Gallery, FramePane::Edit};
            for (const FramePane focus : panes)
                for (const int id : Ids(command))
                    WalkOne(id, mode, focus, (command.where & kPerFolder) != 0 ? command.first : 0);
        }
    }

    void WalkOne(int id, int mode, FramePane focus, int perFolder)
    {
        SCOPED_TRACE(testing::Message()
                     << "command " << id << " in mode " << mode << " from pane " << static_cast<int>(focus));
        Start(mode);
        if (perFolder != 0 && id - perFolder >= FolderCount(perFolder)) {
            EXPECT_FALSE(Enabled(id)) << "a button with no folder";
            return;
        }
        const Row* row = FindRow(id, mode, focus);
        ASSERT_NE(row, nullptr) << "offered with nothing said of what it does";
        if (row->prepare != nullptr)
            row->prepare(*this, id);
        ChooseAnother(id);
        Focus(focus);
        if (row->check == nullptr) {
            EXPECT_FALSE(Enabled(id)) << "said to be disabled: " << row->change;
            return;
        }
        const bool enabled = Enabled(id);
        ASSERT_TRUE(enabled || IsIn(kAlwaysEnabled, id)) << "offered but disabled when reached";
        const Effect effect = Run(id);
        EXPECT_TRUE(row->check(effect)) << "should " << row->change << "; dialogs " << effect.dialogs.size();
        if (row->message != kCheckedMessages) {
            EXPECT_EQ(effect.messages, row->message != 0 ? std::vector{row->message} : std::vector<int>());
        }
    }

    static constexpr int kFirstPlaced = 2;
    static constexpr const char* kStaticGallery = "bmp\\Symbols";
    static constexpr const char* kLampGallery = "bml\\Indicators";

    std::vector<std::string> m_dialogs;
    std::string m_helpFile;
};

// The table of what each command does. Edit-pane rows run with the focus
// on the edit view, gallery rows with the focus on the gallery.
const std::vector<Row>& CommandWalk::Rows()
{
    constexpr FramePane E = FramePane::Edit;
    constexpr FramePane G = FramePane::Gallery;
    const auto selectAll = [](CommandWalk& w, int) { w.Route(ID_SELECT_ALL); };
    static const std::vector<Row> rows = {
        // The frame's and the application's own.
        {57600, 57600, kAll, E, "start a new display, counted as changed", nullptr,
         [](const Effect& e) {
             return e.after.docModified &&
                    (e.after.pages != e.before.pages || e.after.objects != e.before.objects);
         }},
        {57664, 57664, kAll, E, "show the about box", nullptr,
         [](const Effect& e) { return e.Opened<CAboutDlg>(); }},
        {57666, 57667, kAll, E, "open the help", nullptr,
         [](const Effect& e) { return e.after.helpCalls == e.before.helpCalls + 1; }},
        {57669, 57669, kAll, E, "enter What's This mode", nullptr,
         [](const Effect& e) { return e.after.whatsThis; }},
        {57670, 57671, kAll, E, "open the help", nullptr,
         [](const Effect& e) { return e.after.helpCalls == e.before.helpCalls + 1; }},
        {2005, 2005, kAll, E, "switch to level 1", [](CommandWalk& w, int) { w.Route(2063); },
         [](const Effect& e) { return e.after.level == 1 && LoadedOrReported(e); }, kCheckedMessages},
        {2063, 2063, kAll, E, "switch to level 3", nullptr,
         [](const Effect& e) { return e.after.level == 3 && LoadedOrReported(e); }, kCheckedMessages},
        // No engineering tool runs here to be told of it.
        {2006, 2006, kAll, E, "write the changed display into the device",
         [](CommandWalk& w, int) { w.frame->m_doc.GetPages().SetDocModified(); },
         [](const Effect& e) { return e.before.docModified && !e.after.docModified && e.FilesWritten(); },
         IDS_HOST_NOT_TOLD},
        {2016, 2016, kAll, E, "open the tool bars dialog", nullptr,
         [](const Effect& e) { return e.Opened<CToolbarsDlg>(); }},
        {2045, 2045, kAll, E, "open the settings dialog", nullptr,
         [](const Effect& e) { return e.Opened<CSettingsDlg>(); }},
        {2057, 2058, kAll, E, "ask for a page file", nullptr,
         [](const Effect& e) { return e.dialogs == std::vector<std::string>{"page file"}; }},

        // Every mode's.
        {ID_SWITCH_EDIT_MODE, ID_SWITCH_EDIT_MODE, kLayout, E, "go to symbol mode", nullptr,
         [](const Effect& e) { return e.after.mode == EDIT_MODE_SYMBOL; }},
        {ID_SWITCH_EDIT_MODE, ID_SWITCH_EDIT_MODE, kSymbol | kState, E, "go back to layout mode", nullptr,
         [](const Effect& e) { return e.after.mode == EDIT_MODE_LAYOUT; }},
        {ID_SHOW_OBJECTS, ID_SHOW_OBJECTS, kAll, E, "show or hide the object marks", nullptr,
         [](const Effect& e) { return e.after.showObj != e.before.showObj; }},
        {ID_FILE_PRINT, ID_FILE_PRINT, kAll, E, "open the print options", nullptr,
         [](const Effect& e) { return e.Opened<CPrintOptionsDlg>(); }},
        {ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_PREVIEW, kAll, E, "open the print options", nullptr,
         [](const Effect& e) { return e.Opened<CPrintOptionsDlg>(); }},

        // Layout mode: the selected object is a value object on the first page.
        {ID_EDIT_UNDO, ID_EDIT_UNDO, kLayout, E, "bring back the deleted object",
         [](CommandWalk& w, int) { w.Route(ID_OBJECT_DELETE); },
         [](const Effect& e) { return e.after.objects.size() == e.before.objects.size() + 1; }},
        {ID_EDIT_CUT, ID_EDIT_CUT, kLayout, E, "take the object into the clipboard", nullptr,
         [](const Effect& e) {
             return e.after.objects.size() + 1 == e.before.objects.size() && e.after.clip == 1;
         }},
        {ID_EDIT_COPY, ID_EDIT_COPY, kLayout, E, "copy the object into the clipboard", nullptr,
         [](const Effect& e) { return e.after.objects == e.before.objects && e.after.clip == 1; }},
        {ID_EDIT_PASTE, ID_EDIT_PASTE, kLayout, E, "start placing the clipboard",
         [](CommandWalk& w, int) { w.Route(ID_EDIT_COPY); },
         [](const Effect& e) { return e.after.interaction == Interaction::PasteArmed; }},
        {ID_CANCEL_PASTE, ID_CANCEL_PASTE, kLayout, E, "stop placing the clipboard",
         [](CommandWalk& w, int) {
             w.Route(ID_EDIT_COPY);
             w.Route(ID_EDIT_PASTE);
         },
         [](const Effect& e) {
             return e.before.interaction == Interaction::PasteArmed &&
                    e.after.interaction == Interaction::None;
         }},
        {ID_SELECT_ALL, ID_SELECT_ALL, kLayout, E, "select every object and the band", nullptr,
         [](const Effect& e) { return Selected(e.after) > Selected(e.before) && e.after.region; }},
        {ID_ZOOM_IN, ID_ZOOM_IN, kLayout, E, "zoom in", nullptr,
         [](const Effect& e) { return e.after.displayZoom == e.before.displayZoom + 1; }},
        {ID_ZOOM_OUT, ID_ZOOM_OUT, kLayout, E, "zoom out", nullptr,
         [](const Effect& e) { return e.after.displayZoom == e.before.displayZoom - 1; }},
        {ID_ZOOM_NORMAL, ID_ZOOM_NORMAL, kLayout, E, "go back to zoom 1", nullptr,
         [](const Effect& e) { return e.after.displayZoom == 1; }},
        {ID_GRID, ID_GRID, kLayout, E, "show or hide the grid", nullptr,
         [](const Effect& e) { return e.after.displayGrid != e.before.displayGrid; }},
        {ID_LAYOUT_TOOL_FIRST, ID_LAYOUT_TOOL_LAST, kLayout, E, "choose the tool", nullptr,
         [](const Effect& e) { return e.after.layoutTool != e.before.layoutTool; }},
        {ID_OBJECT_LINK, ID_OBJECT_LINK, kLayout, E, "open the link dialog", nullptr,
         [](const Effect& e) { return e.Opened<CDataObjectLinkDlg>(); }},
        {ID_COMBINE_OBJECTS, ID_COMBINE_OBJECTS, kLayout, E, "make one object of the two lamps",
         [](CommandWalk& w, int) {
             w.PlaceLamps(2);
             w.Route(ID_SELECT_ALL);
         },
         [](const Effect& e) { return e.after.objects.size() + 1 == e.before.objects.size(); }},
        {ID_PAGE_PREV, ID_PAGE_PREV, kLayout, E, "go to the page before",
         [](CommandWalk& w, int) { w.View().GoToPage(1, true); },
         [](const Effect& e) { return e.after.page == e.before.page - 1; }},
        {ID_PAGE_PREV2, ID_PAGE_PREV2, kLayout, E, "go to the page before",
         [](CommandWalk& w, int) { w.View().GoToPage(1, true); },
         [](const Effect& e) { return e.after.page == e.before.page - 1; }},
        {ID_PAGE_NEXT, ID_PAGE_NEXT, kLayout, E, "go to the page after", nullptr,
         [](const Effect& e) { return e.after.page == e.before.page + 1; }},
        {ID_PAGE_NEXT2, ID_PAGE_NEXT2, kLayout, E, "go to the page after", nullptr,
         [](const Effect& e) { return e.after.page == e.before.page + 1; }},
        {ID_PAGE_INSERT_BEFORE, ID_PAGE_INSERT_AFTER, kLayout, E, "insert a page", nullptr,
         [](const Effect& e) { return e.after.pages == e.before.pages + 1; }},
        {ID_PAGE_DELETE, ID_PAGE_DELETE, kLayout, E, "delete the page after asking", nullptr,
         [](const Effect& e) { return e.after.pages == e.before.pages - 1; }, IDS_DELETE_PAGE},
        {ID_MOVE_UP, ID_MOVE_RIGHT, kLayout, E, "move the selected lamp",
         [](CommandWalk& w, int) { w.PlaceLamps(1); },
         [](const Effect& e) {
             return e.after.objects.size() == e.before.objects.size() && e.after.objects != e.before.objects;
         }},
        {ID_OBJECT_DELETE, ID_OBJECT_DELETE, kLayout, E, "delete the object", nullptr,
         [](const Effect& e) { return e.after.objects.size() + 1 == e.before.objects.size(); }},
        {ID_OBJECT_PROPERTIES, ID_OBJECT_PROPERTIES, kLayout, E, "open the object's dialog", nullptr,
         [](const Effect& e) { return e.Opened<CDOMdTextDlg>(); }},
        {ID_CONTEXT_MENU, ID_CONTEXT_MENU, kLayout, E, "open the context menu", nullptr,
         [](const Effect& e) { return e.after.popup; }},
        {ID_GAL_EDIT_SYMBOL, ID_GAL_EDIT_SYMBOL, kAll, E,
         "go to the gallery: the edit view has no symbol of its own", nullptr, nullptr},

        // Symbol mode: a static symbol with nothing selected.
        {ID_EDIT_UNDO, ID_EDIT_UNDO, kSymbol, E, "bring back the deleted pixels",
         [](CommandWalk& w, int) {
             w.Route(ID_SELECT_ALL);
             w.Route(ID_OBJECT_DELETE);
         },
         [](const Effect& e) {
             return e.after.picture != e.before.picture && e.after.symbolUndo < e.before.symbolUndo;
         }},
        {ID_EDIT_CUT, ID_EDIT_CUT, kSymbol, E, "take the selected pixels into the clipboard", selectAll,
         [](const Effect& e) {
             return e.after.picture != e.before.picture && e.after.symbolClip.has_value();
         }},
        {ID_EDIT_COPY, ID_EDIT_COPY, kSymbol, E, "copy the selected pixels into the clipboard", selectAll,
         [](const Effect& e) {
             return e.after.picture == e.before.picture && e.after.symbolClip.has_value();
         }},
        {ID_EDIT_PASTE, ID_EDIT_PASTE, kSymbol, E, "start placing the clipboard",
         [](CommandWalk& w, int) {
             w.Route(ID_SELECT_ALL);
             w.Route(ID_EDIT_COPY);
         },
         [](const Effect& e) { return e.after.pasteArmed; }},
        {ID_CANCEL_PASTE, ID_CANCEL_PASTE, kSymbol, E, "stop placing the clipboard",
         [](CommandWalk& w, int) {
             w.Route(ID_SELECT_ALL);
             w.Route(ID_EDIT_COPY);
             w.Route(ID_EDIT_PASTE);
         },
         [](const Effect& e) { return e.before.pasteArmed && !e.after.pasteArmed; }},
        {ID_SELECT_ALL, ID_SELECT_ALL, kSymbol, E, "select the whole picture", nullptr,
         [](const Effect& e) { return e.after.symbolSelection; }},
        {ID_OBJECT_DELETE, ID_OBJECT_DELETE, kSymbol, E, "clear the selected pixels", selectAll,
         [](const Effect& e) { return e.after.picture != e.before.picture && e.after.symbolModified; }},
        {ID_ZOOM_IN, ID_ZOOM_IN, kSymbol, E, "zoom in", nullptr,
         [](const Effect& e) { return e.after.symbolZoom == e.before.symbolZoom + 1; }},
        {ID_ZOOM_OUT, ID_ZOOM_OUT, kSymbol, E, "zoom out", nullptr,
         [](const Effect& e) { return e.after.symbolZoom == e.before.symbolZoom - 1; }},
        {ID_ZOOM_NORMAL, ID_ZOOM_NORMAL, kSymbol, E, "go back to zoom 1", nullptr,
         [](const Effect& e) { return e.after.symbolZoom == 1; }},
        {ID_GRID, ID_GRID, kSymbol, E, "show or hide the grid", nullptr,
         [](const Effect& e) { return e.after.symbolGrid != e.before.symbolGrid; }},
        {ID_SYMBOL_TOOL_FIRST, ID_SYMBOL_TOOL_LAST, kSymbol, E, "choose the tool", nullptr,
         [](const Effect& e) { return e.after.symbolTool != e.before.symbolTool; }},
        {ID_SAVE_SYMBOL, ID_SAVE_SYMBOL, kSymbol, E, "write the changed picture",
         [](CommandWalk& w, int) {
             w.Route(ID_SELECT_ALL);
             w.Route(ID_OBJECT_DELETE);
         },
         [](const Effect& e) {
             return e.before.symbolModified && !e.after.symbolModified && e.FilesWritten();
         }},
        {ID_OBJECT_PROPERTIES, ID_OBJECT_PROPERTIES, kSymbol | kState, E,
         "be disabled: a picture being edited has no object properties", nullptr, nullptr},
        {ID_CONTEXT_MENU, ID_CONTEXT_MENU, kSymbol | kState, E,
         "be disabled: only layout mode has a context menu", nullptr, nullptr},

        // State mode: the lamp, pictures of a static gallery beside it.
        {ID_STATE_FOLDER_FIRST, ID_STATE_FOLDER_LAST, kState, E, "show the folder's pictures", nullptr,
         [](const Effect& e) {
             return e.after.stateFolder != e.before.stateFolder && ShownOrReported(e, e.after.stateFolder);
         },
         kCheckedMessages},
        {ID_STATE_FOLDER_DIALOG, ID_STATE_FOLDER_DIALOG, kState, E, "open the folder choice", nullptr,
         [](const Effect& e) { return e.Opened<CSelectGalleryDlg>(); }},
        {ID_APPLY_STATES, ID_APPLY_STATES, kState, E, "write the states into the template",
         [](CommandWalk& w, int) { w.DragStatePicture(); },
         [](const Effect& e) {
             return e.before.statesModified && !e.after.statesModified && e.FilesWritten();
         }},
        {ID_CANCEL_PASTE, ID_CANCEL_PASTE, kState, E, "change nothing: state mode has no paste", nullptr,
         [](const Effect& e) { return e.Unchanged(); }},
        {ID_OBJECT_DELETE, ID_OBJECT_DELETE, kState, E, "be disabled: the template is deleted in the gallery",
         nullptr, nullptr},

        // The gallery's, with the focus on it.
        {ID_GAL_NEW_SYMBOL, ID_GAL_NEW_SYMBOL2, kLayout | kSymbol, G, "ask for the new picture symbol",
         nullptr, [](const Effect& e) { return e.Opened<CNewSymbolDlg>(); }},
        {ID_GAL_NEW_SYMBOL, ID_GAL_NEW_SYMBOL2, kState, G, "ask for the new template", nullptr,
         [](const Effect& e) { return e.Opened<CNewDynamicSymbolDlg>(); }},
        {ID_GAL_CHOOSE, ID_GAL_CHOOSE, kAll, G, "open the gallery choice", nullptr,
         [](const Effect& e) { return e.Opened<CSelectGalleryDlg>(); }},
        {ID_GAL_SPECIAL, ID_GAL_SPECIAL, kAll, G, "show the special gallery",
         [](CommandWalk& w, int) { w.frame->m_settings.m_strSpecialGallery = "bmp\\Arrows"; },
         [](const Effect& e) { return e.after.gallery == "bmp\\Arrows"; }},
        {ID_GAL_MAGNIFY, ID_GAL_MAGNIFY, kAll, G, "magnify the pictures or stop", nullptr,
         [](const Effect& e) { return e.after.magnify != e.before.magnify; }},
        {ID_GAL_SORT_NAME, ID_GAL_SORT_SIZE, kAll, G, "sort by name or by size", nullptr,
         [](const Effect& e) { return e.after.byName != e.before.byName; }},
        {ID_GAL_SORT_ASC, ID_GAL_SORT_DESC, kAll, G, "sort the other way", nullptr,
         [](const Effect& e) { return e.after.ascending != e.before.ascending; }},
        {ID_GAL_RENAME_SYMBOL, ID_GAL_COPY_SYMBOL, kAll, G, "ask for the symbol's new name", nullptr,
         [](const Effect& e) { return e.Opened<CSymbolNameDlg>(); }},
        {ID_GAL_SELECT_FIRST, ID_GAL_SELECT_LAST, kAll, G, "show the folder",
         [](CommandWalk& w, int id) {
             if (w.Gallery().Library().GetLoadedGallery() ==
                 w.Gallery()
                     .Library()
                     .m_arrGalleries[static_cast<std::size_t>(id - ID_GAL_SELECT_FIRST)]
                     .strPath)
                 w.Route(id == ID_GAL_SELECT_FIRST ? id + 1 : ID_GAL_SELECT_FIRST);
         },
         [](const Effect& e) {
             return e.after.gallery != e.before.gallery && ShownOrReported(e, e.after.gallery);
         },
         kCheckedMessages},
        {ID_OBJECT_DELETE, ID_OBJECT_DELETE, kAll, G, "delete the symbol after asking", nullptr,
         [](const Effect& e) {
             return e.after.galleryItems + 1 == e.before.galleryItems && e.FilesWritten();
         },
         IDS_GAL_DELETE_SYMBOL},
        {ID_OBJECT_PROPERTIES, ID_OBJECT_PROPERTIES, kLayout, G, "open the template's dialog",
         [](CommandWalk& w, int) {
             w.ShowGallery(kLampGallery);
             w.ClickGalleryItem(0);
         },
         [](const Effect& e) { return e.Opened<CAnimatedSymbolDlg>(); }},
        {ID_OBJECT_PROPERTIES, ID_OBJECT_PROPERTIES, kState, G, "open the template's dialog", nullptr,
         [](const Effect& e) { return e.Opened<CAnimatedSymbolDlg>(); }},
        {ID_OBJECT_PROPERTIES, ID_OBJECT_PROPERTIES, kSymbol, G,
         "be disabled: a picture symbol has no properties", nullptr, nullptr},
        {ID_CONTEXT_MENU, ID_CONTEXT_MENU, kAll, G, "open the context menu", nullptr,
         [](const Effect& e) { return e.after.popup; }},
        {ID_GAL_EDIT_SYMBOL, ID_GAL_EDIT_SYMBOL, kLayout, G, "go to symbol mode", nullptr,
         [](const Effect& e) { return e.after.mode == EDIT_MODE_SYMBOL; }},
        {ID_GAL_EDIT_SYMBOL, ID_GAL_EDIT_SYMBOL, kSymbol | kState, G,
         "be disabled: the selected symbol is the one being edited", nullptr, nullptr},
    };
    return rows;
}

TEST_F(CommandWalk, EveryCommandIsWhereTheUserFindsIt)
{
    const std::map<Where, std::set<int>> found = Reachable();
    for (const Command& command : kCommands) {
        const std::vector<int> ids =
            (command.where & kPerFolder) != 0 ? std::vector{command.first} : Ids(command);
        for (const int id : ids)
            for (const Where where : {kMenu, kBar, kKey, kContext})
                if ((command.where & where) != 0) {
                    const auto it = found.find(where);
                    EXPECT_TRUE(it != found.end() && it->second.contains(id))
                        << id << " is missing from " << static_cast<unsigned>(where);
                }
    }
}

// The frame sends each command to the target it names, whichever pane has
// the focus: the panes' maps are replaced by maps that take every command.
TEST_F(CommandWalk, EveryCommandReachesItsTargetFromEitherPane)
{
    std::vector<std::pair<FramePane, int>> run;
    std::array<plat::CommandMap, 2> spies;
    for (const FramePane pane : {FramePane::Gallery, FramePane::Edit}) {
        plat::CommandMap& spy = spies[pane == FramePane::Gallery ? 0 : 1];
        // The application's commands come after the panes, which do not name them.
        for (const Command& command : kCommands)
            if (command.to != To::App)
                spy.OnRange(
                    command.first, command.last, [&run, pane](int id) { run.emplace_back(pane, id); },
                    [](plat::CmdUI& ui) { ui.SetText("pane"); });
        frame->SetPaneCommands(pane, [&spy] { return &spy; });
    }
    for (const FramePane focus : {FramePane::Gallery, FramePane::Edit}) {
        Focus(focus);
        for (const Command& command : kCommands)
            for (const int id : {command.first, command.last}) {
                run.clear();
                if (command.to == To::Frame || command.to == To::App) {
                    // Not run: these open dialogs and load displays.
                    const plat::CmdUI ui = frame->Router().Update(id);
                    EXPECT_NE(ui.text, "pane") << id << " went to a pane";
                    // The transfer waits for a loaded display.
                    EXPECT_TRUE(ui.enabled || id == 2006) << id << " has no handler";
                    continue;
                }
                const FramePane target = command.to == To::Gallery ? FramePane::Gallery
                                         : command.to == To::Edit  ? FramePane::Edit
                                                                   : focus;
                EXPECT_TRUE(frame->Router().Route(id)) << id;
                EXPECT_EQ(run, (std::vector<std::pair<FramePane, int>>{{target, id}}))
                    << id << " with the focus on pane " << static_cast<int>(focus);
            }
    }
}

// The frame's own commands are offered in every mode and handled by the frame.
TEST_F(CommandWalk, FrameCommandsRunInEveryMode)
{
    for (const int mode : {EDIT_MODE_LAYOUT, EDIT_MODE_SYMBOL, EDIT_MODE_STATE})
        Walk(mode, true);
}

TEST_F(CommandWalk, LayoutModeRunsEveryCommandItOffers)
{
    Walk(EDIT_MODE_LAYOUT, false);
}

TEST_F(CommandWalk, SymbolModeRunsEveryCommandItOffers)
{
    Walk(EDIT_MODE_SYMBOL, false);
}

TEST_F(CommandWalk, StateModeRunsEveryCommandItOffers)
{
    Walk(EDIT_MODE_STATE, false);
}

} // namespace
