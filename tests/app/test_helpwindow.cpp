// Help needs nothing from the desktop: Help Topics, F1 and What's This?
// bring up the program's own window with the guide, which a help quit closes;
// a guide that cannot be shown is refused without waiting on it.
#include "app/displayeditorapp.h"
#include "app/helpservice.h"
#include "editview/view/viewedit.h"
#include "tests/app/framefixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QKeySequence>
#include <QTest>
#include <QTextBrowser>

#include <sys/stat.h>

#include <fstream>
#include <functional>

namespace {

// Runs a loaded frame's help commands against a small guide written into the program folder, and
// looks for the resulting window among the application's top-level widgets. The constructor sets
// up the frame, the guide and theApp.m_strHelpFile; the tests then ask for help through the
// router, an action or an event, and Window() tells whether a browser is showing. The refusal test
// goes round the frame and calls a viewer from MakeHelpWindow() directly.
class HelpWindowTest : public frametest::FrameTest
{
  protected:
    HelpWindowTest()
    {
        WriteConfig("StartImport 0\n");
        frame = std::make_unique<CMainFrame>(FrameStart{Program(), nullptr, nullptr, [](int) {}});
        EXPECT_TRUE(frame->LoadFrame());
        // The unnamed stream is destroyed at the end of the statement, so the guide is closed and
        // complete on disk before a test asks for it.
        std::ofstream(Guide())
            << "<html><body><h1>The guide</h1><p id=\"modes\">Symbol mode</p></body></html>";
        theApp.m_strHelpFile = Guide().string();
    }

    std::filesystem::path Guide() const { return ProgramFolder() / "displayeditorb.html"; }

    // Counts visible browsers only, so a closed window that still exists reads as none; null means
    // that no help is showing.
    static QTextBrowser* Window()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* browser = qobject_cast<QTextBrowser*>(widget);
                browser != nullptr && browser->isVisible())
                return browser;
        return nullptr;
    }

    std::unique_ptr<CMainFrame> frame;
};

TEST_F(HelpWindowTest, EveryWayToAskShowsTheGuideInTheProgramsOwnWindow)
{
    const std::function<void()> asks[] = {
        [&] { frame->Router().Route(57667); }, // Help Topics
        [&] { frame->Router().Route(57670); }, // F1
        [&] {
            QHelpEvent event(QEvent::WhatsThis, {5, 5}, {5, 5});
            QApplication::sendEvent(frame->m_pEditView->viewport(), &event);
            // Lets calls queued by the event's handler run before the window is looked for.
            QApplication::processEvents();
        },
    };
    for (const auto& ask : asks) {
        ask();
        QTextBrowser* window = Window();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), "Zurazer Arivir Help");
        EXPECT_TRUE(window->toPlainText().contains("Symbol mode")) << window->toPlainText().toStdString();
        // Closing here also keeps the ways apart: a window left open would satisfy the check of
        // the next one.
        frame->WinHelp(0, HELP_QUIT);
        EXPECT_EQ(Window(), nullptr);
    }
}

// The Help menu names the key of the help beside Help Topics, and that key
// opens the guide; the window closes on Esc and on the desktop's close key.
TEST_F(HelpWindowTest, HelpTopicsNamesItsKeyAndTheWindowClosesByKey)
{
    const QString text = frame->CommandAction(57667)->text();
    ASSERT_TRUE(text.contains(u'\t')) << text.toStdString();
    // The menu text carries its key after a tab, so a text ending in a tab and "F1" yields "F1";
    // the + 1 skips the tab itself.
    const QKeySequence key(text.mid(text.indexOf(u'\t') + 1));
    EXPECT_EQ(key, QKeySequence(Qt::Key_F1));
    QAction* byKey = nullptr;
    for (QAction* action : frame->actions())
        if (action->shortcuts().contains(key))
            byKey = action;
    ASSERT_NE(byKey, nullptr) << "no command has the key the menu names";
    byKey->trigger();
    ASSERT_NE(Window(), nullptr);

    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
    // The platform's list of close keys may be empty; with Esc in front the loop runs at least
    // once.
    keys.prepend(QKeySequence(Qt::Key_Escape));
    for (const QKeySequence& close : keys) {
        frame->Router().Route(57667);
        QTextBrowser* window = Window();
        ASSERT_NE(window, nullptr);
        // Qt matches shortcuts against the active window, so keys sent earlier could go
        // unanswered.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keySequence(window, close);
        EXPECT_EQ(Window(), nullptr) << close.toString().toStdString();
    }
}

TEST_F(HelpWindowTest, AGuideThatCannotBeShownIsRefused)
{
    const std::unique_ptr<CHelpViewer> window = MakeHelpWindow();
    const std::filesystem::path pipe = ProgramFolder() / "pipe.html";
    // Opening a pipe for reading blocks until a writer comes, and none does here: a Show() that
    // simply opened it would hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path large = ProgramFolder() / "large.html";
    std::ofstream(large).close();
    // One byte over the limit, the smallest size that has to be refused.
    std::filesystem::resize_file(large, kMaxHelpFileBytes + 1);
    for (const auto& file : {pipe, large, ProgramFolder() / "missing.html", ProgramFolder()}) {
        EXPECT_FALSE(window->Show(file, {HH_DISPLAY_TOPIC, 0})) << file;
        EXPECT_EQ(Window(), nullptr) << file;
    }
    // The same viewer, after four refusals, still shows a good guide.
    EXPECT_TRUE(window->Show(Guide(), {HH_DISPLAY_TOPIC, 0}));
    EXPECT_NE(Window(), nullptr);
}

} // namespace
