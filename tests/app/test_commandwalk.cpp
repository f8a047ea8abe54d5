// Every command of the program walked in the started frame on a copy of the
// sample device and library: where the user reaches it (menu, bar, key or
// context menu), which target the frame sends it to whichever pane has the
// focus, in which modes it is offered, that its action shows exactly what
// its update handler says, and that an enabled command always does
// something the user can see.
#include "app/commandactions.h"
#include "editview/editcommands.h"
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
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QWhatsThis>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

namespace {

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
// to cancel), which their own suites cover.
constexpr std::pair<int, int> kAlwaysEnabled[] = {{2000, 2004}, {2055, 2056}};
// Choices: choosing the chosen one again changes nothing, by design.
constexpr std::pair<int, int> kChoices[] = {{2022, 2025}, {2028, 2031}, {2036, 2043}, {2950, 2959}};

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

class CommandWalk : public frametest::SampleLibraryFrame
{
  protected:
    CommandWalk()
    {
        frame->m_askPageFile = [this](CMainFrame::PageFileDialog, const std::filesystem::path&) {
            ++dialogs;
            return std::optional<std::filesystem::path>();
        };
    }

    QWidget* GalleryPane() const { return static_cast<QSplitter*>(frame->centralWidget())->widget(0); }
    void Focus(FramePane pane) const
    {
        QWidget* widget = pane == FramePane::Gallery ? GalleryPane() : static_cast<QWidget*>(&View());
        widget->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(widget->hasFocus());
    }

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

    // A symbol of a static gallery chosen, so that symbol mode has one.
    void ChooseStaticSymbol()
    {
        QTest::mouseClick(Gallery().viewport(), Qt::LeftButton, {}, Gallery().GetItemRect(0).center());
        ASSERT_TRUE(View().m_symbol.IsLoaded());
    }
    // The sample's four-state lamp chosen, so that state mode has one.
    void ChooseFourStateObject()
    {
        Trigger(2900 + Gallery().Library().FindGallery("bml\\Indicators"));
        QTest::mouseClick(Gallery().viewport(), Qt::LeftButton, {}, Gallery().GetItemRect(0).center());
        ASSERT_TRUE(View().States().m_bStateObjectLoaded);
    }
    // The level 1 display with a second page, a selected object on the
    // first, so that the layout commands have something to act on.
    void LoadDisplayWithSelection()
    {
        frame->LoadDisplay(1);
        ASSERT_TRUE(frame->m_env.m_bDisplayLoaded);
        if (View().GetPageCount() < 2)
            View().InsertPage(View().GetPageCount());
        View().GoToPage(0, true);
        ASSERT_GT(View().GetCurrentPage()->GetObjectCount(), 0);
        View().SelectDisplayObject(0, false);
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

    // What the user can see of the run: each enabled command must change some of it.
    auto Seen() const
    {
        std::vector<std::tuple<int, int, int, int>> objects;
        if (const CDisplayPage* page = View().GetCurrentPage())
            for (int i = 0; i < page->GetObjectCount(); ++i) {
                const plat::Rect rc = page->GetObjectAt(i)->GetRect();
                objects.emplace_back(rc.left, rc.top, page->IsSelected(i) ? 1 : 0, rc.right);
            }
        std::vector<bool> bars;
        for (const QToolBar* bar : frame->findChildren<QToolBar*>())
            bars.push_back(bar->isVisibleTo(frame.get()));
        const CEditorSettings& s = frame->m_settings;
        const CSymbolEditor& symbol = View().m_symbol;
        const CStateEditor& states = View().States();
        const std::filesystem::path device = Host() / "device.dps";
        return std::make_tuple(
            std::make_tuple(View().GetEditMode(), View().GetPageCount(), View().GetPages().m_nCurPage,
                            View().OnUpdateEditUndoLayout(), objects, View().GetClipboard().objects.size(),
                            static_cast<int>(View().GetInteraction()),
                            frame->m_doc.GetPages().m_bDocModified),
            std::make_tuple(s.m_nDisplayZoom, s.m_bDisplayGrid, s.m_nLayoutTool, s.m_bShowObj,
                            s.m_nSymbolZoom, s.m_bSymbolGrid, s.m_nSymbolTool, s.m_strSelDynGallery,
                            s.m_strSelGallery, s.m_bGalMagnify, s.m_bGalByName, s.m_bGalAscending),
            std::make_tuple(symbol.IsLoaded() ? std::optional(symbol.Picture()) : std::nullopt,
                            symbol.IsModified(), symbol.HasSelection(), symbol.Selection(),
                            symbol.IsClipFull() ? std::optional(*symbol.Clipboard()) : std::nullopt,
                            symbol.IsPasteArmed(), symbol.UndoDepth()),
            std::make_tuple(states.m_nCurState, states.m_bStatesModified, states.GetStateGalleryCount()),
            std::make_tuple(bars, messages->shown.size(), help->calls.size(), dialogs,
                            QWhatsThis::inWhatsThisMode(), frame->m_env.m_nOperatingLevel,
                            std::filesystem::last_write_time(device)));
    }

    // Runs an enabled command as a click on it would; a dialog it opens is
    // counted and cancelled.
    void Run(int id)
    {
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++dialogs;
                dialog->reject();
            }
        });
        closer.start(0);
        // The idle update comes before any click.
        frame->UpdateCommandUI();
        frame->CommandAction(id)->trigger();
        closer.stop();
        QApplication::processEvents();
        if (QWhatsThis::inWhatsThisMode()) {
            QWhatsThis::leaveWhatsThisMode();
            ++dialogs;
        }
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            ++dialogs;
        }
    }

    // Every command offered in mode: enabled exactly as its handler says,
    // disabled outside its modes, and when enabled, handled and visible in
    // what it does. prepare puts back what the commands before it used up.
    void Walk(int mode, const std::function<void(int id)>& prepare, bool withFrameCommands)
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
        Focus(FramePane::Edit);
        for (const Command& command : kCommands) {
            if ((command.modes & (1U << mode)) == 0 ||
                (command.to == To::Frame || command.to == To::App) != withFrameCommands)
                continue;
            for (const int id : Ids(command)) {
                prepare(id);
                const plat::CmdUI ui = frame->Router().Update(id);
                if (IsIn(kAlwaysEnabled, id) || !ui.enabled || (IsIn(kChoices, id) && ui.checked))
                    continue;
                const auto before = Seen();
                Run(id);
                EXPECT_NE(Seen(), before) << id << " is enabled in mode " << mode << " and does nothing";
                ++walked;
            }
        }
    }

    int dialogs = 0;
    int walked = 0;
};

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

// The frame's own commands are handled in every mode by the frame.
TEST_F(CommandWalk, FrameCommandsAreEnabledAndDoSomething)
{
    LoadDisplayWithSelection();
    frame->UpdateCommandUI();
    for (const Command& command : kCommands) {
        if (command.to != To::Frame && command.to != To::App)
            continue;
        for (const int id : Ids(command)) {
            EXPECT_TRUE(frame->Router().Update(id).enabled) << id;
        }
    }
    const int pages = View().GetPageCount();
    Walk(
        EDIT_MODE_LAYOUT,
        [&](int) {
            // A display that differs from the device's, so that a load shows.
            if (View().GetPageCount() == pages)
                View().InsertPage(pages);
            View().GoToPage(View().GetPageCount() - 1, true);
        },
        true);
    EXPECT_GT(walked, 10);
}

TEST_F(CommandWalk, LayoutModeOffersItsCommandsAndEachDoesSomething)
{
    LoadDisplayWithSelection();
    ChooseStaticSymbol();
    Walk(
        EDIT_MODE_LAYOUT,
        [&](int id) {
            if (View().GetEditMode() != EDIT_MODE_LAYOUT)
                View().SetEditMode(EDIT_MODE_LAYOUT);
            if (View().GetPageCount() < 2)
                View().InsertPage(1);
            if (View().GetCurrentPage()->GetObjectCount() == 0 || id == ID_SELECT_ALL)
                View().GoToPage(0, true);
            if (View().GetCurrentPage()->GetSelectedCount() == 0 && id != ID_SELECT_ALL)
                View().SelectDisplayObject(0, false);
        },
        false);
    EXPECT_GT(walked, 15);
}

TEST_F(CommandWalk, SymbolModeOffersItsCommandsAndEachDoesSomething)
{
    ChooseStaticSymbol();
    Trigger(2009);
    ASSERT_EQ(View().GetEditMode(), EDIT_MODE_SYMBOL);
    Walk(
        EDIT_MODE_SYMBOL,
        [&](int id) {
            if (View().GetEditMode() != EDIT_MODE_SYMBOL)
                View().SetEditMode(EDIT_MODE_SYMBOL);
            if ((id == ID_EDIT_CUT || id == ID_EDIT_COPY) && !View().m_symbol.HasSelection())
                frame->Router().Route(ID_SELECT_ALL);
        },
        false);
    EXPECT_GT(walked, 15);
}

TEST_F(CommandWalk, StateModeOffersItsCommandsAndEachDoesSomething)
{
    ChooseFourStateObject();
    Trigger(2009);
    ASSERT_EQ(View().GetEditMode(), EDIT_MODE_STATE);
    Walk(
        EDIT_MODE_STATE,
        [&](int) {
            if (View().GetEditMode() != EDIT_MODE_STATE)
                View().SetEditMode(EDIT_MODE_STATE);
        },
        false);
    EXPECT_GT(walked, 3);
}

} // namespace
