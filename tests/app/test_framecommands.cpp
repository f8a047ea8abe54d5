// The frame's routing of commands: every command is an action, updated on
// idle and before a menu opens, never run while disabled, sent to the pane
// the frame's map names whichever pane has the focus, and the status panes.
#include "app/idledriver.h"
#include "devicelink/transfersteps.h"
#include "editview/canvas/gallerylink.h"
#include "editview/view/viewedit.h"
#include "model/pagetransaction.h"
#include "res/resourceids.h"
#include "tests/app/framefixture.h"
#include "tests/devicelink/test_transfer_fixture.h"
#include "tests/editview/fakegallery.h"
#include "tests/support/hostlinkfixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QToolBar>
#include <QWhatsThis>

#include <fstream>

namespace {

// Starts a main frame and drives it by command ids, then checks what its actions, router, status
// panes, message boxes and help viewer make of them. Commands go in by two paths: triggering the
// QAction, which is what a user does, or calling Route on the router, whose result tells whether
// the command ran. Pane refreshes the command state before it reads a label, while an action's own
// state is only as new as the last update. Messages and help calls land in recorders inherited
// from the base fixture, so several tests clear those lists before the step they want to count.
class FrameCommands : public frametest::FrameTest
{
  protected:
    // The tests build on the single page that ResetPages leaves: one InsertPage(1) gives two
    // pages, with indices 0 and 1. A failed load is recorded with EXPECT because the fatal ASSERT
    // macros of GoogleTest cannot be used in a constructor.
    FrameCommands()
    {
        WriteConfig("StartImport 0\n");
        frame = MakeFrame();
        EXPECT_TRUE(frame->LoadFrame());
        frame->ActivateFrame(1);
        View().ResetPages();
    }

    CViewEdit& View() const { return *frame->m_pEditView; }
    QAction* Action(int id) const { return frame->CommandAction(id); }
    // Each status label has its pane id as object name. The id must belong to an existing label,
    // since the result of the search is used without a null check.
    QString Pane(int id) const
    {
        frame->UpdateCommandUI();
        return frame->statusBar()->findChild<QLabel*>(QString::number(id))->text();
    }
    // The splitter's first child is the gallery side. The cast is unchecked, so the central widget
    // has to stay a QSplitter.
    QWidget* GalleryPane() const { return static_cast<QSplitter*>(frame->centralWidget())->widget(0); }

    // As a member of the derived fixture the frame is destroyed before the recorders of the base
    // class, which it may use until then.
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(FrameCommands, ActionsTakeTheirStateWhenTheProgramIsIdle)
{
    ASSERT_NE(frame->Idle(), nullptr);
    // The state is waited for, not read at once, because the update happens when the event loop
    // falls idle.
    EXPECT_TRUE(detest::RunUntil([&] { return !Action(2051)->isEnabled(); })) << "one page: no next page";
    View().InsertPage(1);
    View().GoToPage(0, true);
    // The pages were changed by direct calls on the view and not by a command, so the test asks
    // for the next idle update itself.
    frame->Idle()->WakeUp();
    EXPECT_TRUE(detest::RunUntil([&] { return Action(2051)->isEnabled(); }));
    EXPECT_FALSE(Action(2050)->isEnabled());
    EXPECT_TRUE(Action(2005)->isChecked()) << "the host's level is 1";
    EXPECT_FALSE(Action(2063)->isChecked());
    EXPECT_FALSE(Action(2006)->isEnabled()) << "nothing loaded to transfer";
    EXPECT_FALSE(Action(2048)->isEnabled()) << "no one handles it";
}

TEST_F(FrameCommands, AMenuTakesItsEntriesStateBeforeItOpens)
{
    QMenu* tools = nullptr;
    for (QAction* entry : frame->menuBar()->actions())
        if (entry->menu() != nullptr && entry->menu()->title() == "&Tools")
            tools = entry->menu();
    ASSERT_NE(tools, nullptr);
    View().InsertPage(1);
    View().GoToPage(0, true);
    // Page 0 of two has a next page, so the entry ought to be enabled. Disabling it by hand means
    // that only the update before opening can explain the result below.
    Action(2051)->setEnabled(false);
    // Emitting the signal runs the connected update without putting a popup on the screen.
    emit tools->aboutToShow();
    EXPECT_TRUE(Action(2051)->isEnabled());
}

TEST_F(FrameCommands, ADisabledCommandIsNeverRun)
{
    View().InsertPage(1);
    View().GoToPage(1, true);
    // Stale as a state can be between two idle updates: enabled on screen.
    Action(2051)->setEnabled(true);
    // Qt ignores a trigger on a disabled action, which is why the action was enabled first: the
    // trigger now reaches the frame, and the frame has to find out for itself that page index 1 of
    // two pages has no next page.
    Action(2051)->trigger();
    EXPECT_EQ(View().GetPages().GetCurrentPageIndex(), 1);
    EXPECT_FALSE(Action(2051)->isEnabled()) << "the trigger brought the state up to date";
    // The router refuses as well, so the check does not depend on the command coming from an
    // action.
    EXPECT_FALSE(frame->Router().Route(2051));
    Action(2050)->trigger();
    EXPECT_EQ(View().GetPages().GetCurrentPageIndex(), 0);
}

TEST_F(FrameCommands, EditingCommandsReachTheEditViewFromTheGalleryPane)
{
    GalleryPane()->setFocus();
    QApplication::processEvents();
    // Without the focus in the gallery the rest would prove nothing about routing across panes, so
    // the test stops here if it is missing.
    ASSERT_TRUE(GalleryPane()->hasFocus());
    View().InsertPage(1);
    View().GoToPage(0, true);
    // An armed paste stands for an interaction left open in the view; the command has to end it
    // and still turn the page.
    View().LayoutMode().SetInteraction(Interaction::PasteArmed);
    Action(2051)->trigger();
    EXPECT_EQ(View().GetPages().GetCurrentPageIndex(), 1);
    EXPECT_EQ(View().GetInteraction(), Interaction::None) << "the view's interaction ends first";
    EXPECT_EQ(View().GetPageCount(), 2);
    frame->Router().Route(2052);
    EXPECT_EQ(View().GetPageCount(), 3);
    EXPECT_FALSE(frame->Router().Update(57643).enabled);
    // Neither the inserted pages nor the page command left anything to undo. This commit adds a
    // single undo step: 57643 becomes enabled, runs once and is disabled again.
    View().EditPage().Commit();
    EXPECT_TRUE(frame->Router().Update(57643).enabled);
    EXPECT_TRUE(frame->Router().Route(57643));
    EXPECT_FALSE(frame->Router().Update(57643).enabled);
}

TEST_F(FrameCommands, PrintCommandsReachTheEditViewFromBothPanes)
{
    int opened = 0;
    // The replaced runner keeps a modal dialog from stopping the test. It answers Rejected, and
    // Route still returns true, because a cancelled command was handled all the same. Two panes
    // with two commands each make the four dialogs counted below.
    View().Printing().SetDialogRunner([&opened](QDialog&) {
        ++opened;
        return static_cast<int>(QDialog::Rejected);
    });
    for (QWidget* pane : {static_cast<QWidget*>(GalleryPane()), static_cast<QWidget*>(&View())}) {
        pane->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(frame->Router().Route(57607));
        EXPECT_TRUE(frame->Router().Route(57609));
    }
    EXPECT_EQ(opened, 4) << "each command's options dialog, cancelled";
}

TEST_F(FrameCommands, GalleryCommandsGoToTheGalleryAndTheRestToTheActivePane)
{
    std::vector<int> run;
    // This map stands in for the gallery's own. It leaves out 2023 on purpose, so that a command
    // meant for the gallery but unknown to it can be seen to be disabled.
    plat::CommandMap gallery;
    gallery.On(2022, [&](int id) { run.push_back(id); });
    gallery.OnRange(2900, 2909, [&](int id) { run.push_back(id); });
    gallery.On(2059, [&](int id) { run.push_back(id); });
    frame->SetPaneCommands(FramePane::Gallery, [&] { return &gallery; });

    View().setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(frame->Router().Route(2022)) << "sorting works from the edit view";
    EXPECT_TRUE(frame->Router().Route(2903));
    EXPECT_FALSE(frame->Router().Route(2059)) << "the gallery's own command wants the gallery active";
    EXPECT_FALSE(frame->Router().Update(2023).enabled) << "a gallery command the gallery does not name";
    GalleryPane()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(frame->Router().Route(2059));
    // Three entries and not four: the 2059 refused while the edit view had the focus never reached
    // a handler.
    EXPECT_EQ(run, (std::vector<int>{2022, 2903, 2059}));
}

TEST_F(FrameCommands, BarCommandsShowAndHideTheBars)
{
    QToolBar* layout = frame->findChild<QToolBar*>("59397");
    EXPECT_TRUE(frame->Router().Update(59397).checked);
    frame->Router().Route(59397);
    // isVisibleTo asks whether the bar would show inside the frame, so the answer does not depend
    // on the frame itself being on the screen.
    EXPECT_FALSE(layout->isVisibleTo(frame.get()));
    EXPECT_FALSE(frame->Router().Update(59397).checked);
    frame->Router().Route(59393);
    EXPECT_FALSE(frame->statusBar()->isVisibleTo(frame.get()));
}

TEST_F(FrameCommands, PanesShowPageZoomAndTheGallerysSymbol)
{
    View().InsertPage(1);
    View().InsertPage(2);
    View().GoToPage(1, true);
    // Page indices count from 0 and the pane counts from 1, so index 1 reads as page 2.
    EXPECT_EQ(Pane(113), "Page 2 of 3");
    // The two zooms differ so that the text tells which of them the pane took.
    frame->m_settings.m_nDisplayZoom = 3;
    frame->m_settings.m_nSymbolZoom = 6;
    // The zoom pane shows the display's zoom in layout mode, the symbol zoom in the two others.
    const std::pair<int, QString> zooms[] = {
        {EDIT_MODE_SYMBOL, "6:1"}, {EDIT_MODE_STATE, "6:1"}, {EDIT_MODE_LAYOUT, "3:1"}};
    for (const auto& [mode, text] : zooms) {
        View().SetEditMode(mode);
        ASSERT_EQ(View().GetEditMode(), mode);
        EXPECT_EQ(Pane(119), text) << mode;
    }

    detest::FakeGallery gallery;
    frame->m_pGalleryLink = &gallery;
    EXPECT_EQ(Pane(117), "");
    EXPECT_EQ(Pane(118), "");
    // The pane gives the size in units of 8 pixels: 16 by 8 is 2 x 1 and 8 by 24 is 1 x 3. A width
    // of 12 is no multiple of 8, so the size cannot be given and question marks appear.
    const std::pair<plat::Size, QString> sizes[] = {{{16, 8}, "2 x 1"}, {{12, 8}, "???"}, {{8, 24}, "1 x 3"}};
    // The fake holds only a pointer to the picture. Kept outside the loop, the last bitmap is
    // still alive when the panes are read again further down.
    std::optional<plat::MonoBitmap> picture;
    for (const auto& [size, text] : sizes) {
        picture.emplace(size.cx, size.cy);
        gallery.item.index = 0;
        // emplace has destroyed the bitmap of the round before, so the pointer is set anew each
        // time.
        gallery.item.picture = &*picture;
        gallery.item.text = "Valve";
        EXPECT_EQ(Pane(117), "Valve");
        EXPECT_EQ(Pane(118), text);
    }

    // At the end of the run no pane reads a view or the gallery.
    frame->m_bInitialized = false;
    for (const int id : {113, 114, 117, 118, 119})
        EXPECT_EQ(Pane(id), "") << id;
    frame->m_bInitialized = true;
    // The fake gallery is a local and goes before the frame does, so the frame must not keep its
    // address.
    frame->m_pGalleryLink = nullptr;
}

TEST_F(FrameCommands, OnOffEntriesCarryTheirMarkWhileStillOff)
{
    // Magnify starts off; the gallery's sort entries are a choice of two.
    frame->UpdateCommandUI();
    // Being checkable belongs to the kind of entry and not to its present state: 2021 is off here
    // and must be checkable already.
    for (const int id : {2021, 2022, 2023, 2024, 2025, 59393}) {
        EXPECT_TRUE(Action(id)->isCheckable()) << id;
    }
    EXPECT_FALSE(Action(2021)->isChecked());
    EXPECT_FALSE(Action(57643)->isCheckable()) << "undo is no on/off entry";
}

// The gallery's order is two choices of two: radio entries, and choosing
// one takes the mark from the other of its pair only.
TEST_F(FrameCommands, TheSortEntriesAreRadioEntries)
{
    // initStyleOption is protected in QMenu, so a small subclass opens it up. The check type it
    // fills in decides whether Qt draws a radio mark or a check mark.
    class Menu : public QMenu
    {
      public:
        QStyleOptionMenuItem::CheckType CheckType(QAction* action) const
        {
            QStyleOptionMenuItem option;
            initStyleOption(&option, action);
            return option.checkType;
        }
    } menu;
    frame->UpdateCommandUI();
    for (const int id : {2021, 2022, 2023, 2024, 2025})
        menu.addAction(Action(id));
    for (const int id : {2022, 2023, 2024, 2025})
        EXPECT_EQ(menu.CheckType(Action(id)), QStyleOptionMenuItem::Exclusive) << id;
    EXPECT_EQ(menu.CheckType(Action(2021)), QStyleOptionMenuItem::NonExclusive) << "magnify is on or off";

    const bool ascending = Action(2024)->isChecked();
    // Choosing both in turn makes the mark move at least once, whichever of the two was on at the
    // start.
    for (const int id : {2023, 2022}) {
        ASSERT_TRUE(Action(id)->isEnabled()) << id;
        Action(id)->trigger();
        EXPECT_TRUE(Action(id)->isChecked()) << id;
        EXPECT_FALSE(Action(id == 2022 ? 2023 : 2022)->isChecked()) << id;
        // The other pair must not move: 2024 keeps its state from before the loop, and 2025 stays
        // its opposite.
        EXPECT_EQ(Action(2024)->isChecked(), ascending) << id;
        EXPECT_NE(Action(2025)->isChecked(), ascending) << id;
    }
}

TEST_F(FrameCommands, NoFreeCodesIsToldOncePerShortageAndNeverFromInsideTheUpdate)
{
    // In the first run the -1 after 5 starts a shortage, and neither -2 nor 0 ends it, so the last
    // -1 brings no second box. In the second run the 3 ends the shortage, and the next -1 is told
    // again, which makes two.
    const std::pair<std::vector<int>, int> runs[] = {{{5, -1, -1, -2, 0, -1}, 1}, {{5, -1, 3, -1}, 2}};
    for (const auto& [values, boxes] : runs) {
        messages->shown.clear();
        for (const int value : values) {
            frame->m_codes.m_nFreeCodes = value;
            const std::size_t before = messages->shown.size();
            frame->UpdateCommandUI();
            EXPECT_EQ(messages->shown.size(), before) << "queued, not shown inside the update";
            // The box waits in the event queue; handling the events here lets it appear before the
            // next value is set.
            QApplication::processEvents();
            if (value == -2) {
                EXPECT_EQ(Pane(114), "Code error");
            }
        }
        EXPECT_EQ(ShownIds(), std::vector<int>(boxes, 3102));
        // A positive count ends the shortage, so the next run starts without one left over.
        frame->m_codes.m_nFreeCodes = 1;
        frame->UpdateCommandUI();
    }
    frame->m_codes.m_nFreeCodes = -1;
    EXPECT_EQ(Pane(114), "No free codes");
}

// The status bar says that the display reached the device, and only then;
// the mouse moving over the view and the bars' tips leave the report there.
TEST_F(FrameCommands, ATransferSaysInTheStatusBarThatItReachedTheDevice)
{
    // An empty pause lets the transfer run without real waiting.
    frame->m_session.m_run.m_pause = [](std::chrono::milliseconds) {};
    // The link the frame was started with.
    ASSERT_TRUE(commandLink->Open());
    frame->OnSelectDisplay1();
    ASSERT_TRUE(frame->m_env.m_bDisplayLoaded);
    const auto message = [&] { return frame->statusBar()->findChild<QLabel*>("0")->text(); };
    const QString idle = message();
    messages->shown.clear();
    {
        // While this lock lives the transfer fails with message 3180 and the status text has to
        // stay as it was. The end of the block releases it, and the same command then succeeds.
        const transfertest::ForeignLock lock(Host() / "device.lock");
        frame->m_doc.GetPages().SetDocModified();
        frame->Router().Route(2006);
        EXPECT_EQ(ShownIds(), std::vector<int>{3180});
        EXPECT_EQ(message(), idle);
    }
    // The mouse over the display names the cell under it.
    QTest::mouseMove(View().viewport(), {60, 60});
    // The cell text replaces the idle text first, so the report below is seen to take the place of
    // a message that mouse movement wrote.
    const QString cell = message();
    ASSERT_TRUE(cell.startsWith("Row ")) << cell.toStdString();
    frame->Router().Route(2006);
    EXPECT_EQ(message(), "The display was transferred to the device.");
    QTest::mouseMove(View().viewport(), {100, 100});
    // By default a QMainWindow answers a status tip with a temporary message that covers the
    // ordinary labels. An empty currentMessage shows that the tip did not get that far.
    QStatusTipEvent tip(Action(2006)->statusTip());
    QApplication::sendEvent(frame->findChild<QToolBar*>(), &tip);
    EXPECT_EQ(frame->statusBar()->currentMessage(), "");
    EXPECT_EQ(message(), "The display was transferred to the device.");
    commandLink->Close();
}

TEST_F(FrameCommands, HelpCommandsGoToTheViewerWithTheHelpFile)
{
    const std::filesystem::path guide = ProgramFolder() / "displayeditorb.html";
    // The contents do not matter; the file only has to exist for the frame to call the viewer.
    std::ofstream(guide) << "<html></html>";
    theApp.m_strHelpFile = guide.string();
    frame->Router().Route(57667);
    frame->WinHelp(7, HELP_CONTEXT);
    frame->WinHelp(0, HELP_QUIT);
    frame->WinHelp(0, 99); // no such request: only the modes end
    EXPECT_EQ(help->calls,
              (std::vector<HelpCall>{{HH_DISPLAY_TOPIC, 0}, {HH_HELP_CONTEXT, 7}, {HH_CLOSE_ALL, 0}}));
    EXPECT_EQ(help->files.front(), guide);
    help->calls.clear();
    // The recorder now reports that nothing opened, which makes the frame follow the keyword
    // lookup with the default topic.
    help->opens = false;
    frame->WinHelp(0x20, HELP_KEY);
    EXPECT_EQ(help->calls, (std::vector<HelpCall>{{HH_KEYWORD_LOOKUP, 0x20}, {HH_DISPLAY_TOPIC, 0}}))
        << "the default topic when the first call shows nothing";
}

// Without the help file the user is told where it should be, and the viewer
// is not asked to show nothing; closing help windows needs no file.
TEST_F(FrameCommands, AMissingHelpFileIsNamed)
{
    const std::filesystem::path missing = ProgramFolder() / "displayeditorb.html";
    theApp.m_strHelpFile = missing.string();
    frame->Router().Route(57667);
    frame->WinHelp(7, HELP_CONTEXT);
    frame->WinHelp(0, HELP_QUIT);
    EXPECT_EQ(help->calls, (std::vector<HelpCall>{{HH_CLOSE_ALL, 0}}));
    // Both requests for a topic are answered by a message, one each, while the quit request went
    // to the viewer without one.
    ASSERT_EQ(ShownIds(), (std::vector<int>{IDS_HELP_FILE_MISSING, IDS_HELP_FILE_MISSING}));
    EXPECT_NE(messages->shown[0].text.find(missing.string()), std::string::npos) << messages->shown[0].text;
}

// What's This? on a part of the window without a text of its own opens the
// window's help topic.
TEST_F(FrameCommands, WhatsThisWithoutATextOpensTheWindowsHelp)
{
    const std::filesystem::path guide = ProgramFolder() / "displayeditorb.html";
    std::ofstream(guide) << "<html></html>";
    theApp.m_strHelpFile = guide.string();
    QHelpEvent event(QEvent::WhatsThis, {5, 5}, {5, 5});
    QApplication::sendEvent(frame->m_pEditView->viewport(), &event);
    // The help call may come only after the event has been handled, so pending events run before
    // the calls are counted.
    QApplication::processEvents();
    ASSERT_EQ(help->calls.size(), 1U);
    EXPECT_EQ(help->calls[0].command, HH_HELP_CONTEXT);
    // The topic number is the window's resource id added to the base 0x20000.
    EXPECT_EQ(help->calls[0].data, 0x20000U + IDR_MAINFRAME);
}

} // namespace
