// A request to terminate closes the editor as the host's close does: the
// settings chosen in the run are kept, a modified display is asked about,
// and the host sees the editor gone; a request that comes while the editor
// still starts is taken when the start is done, never lost.
#include "app/appmain.h"
#include "app/mainframe.h"
#include "platform/messageservice.h"
#include "res/resourceids.h"
#include "tests/e2e/e2efixture.h"
#include "tests/support/peer.h"

#include <QMetaObject>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Says each question it is asked and answers Cancel, then No; says "kept"
// once the run has gone on after the Cancel.
class Answers : public plat::MessageRecorder
{
  public:
    plat::MsgAnswer Show(const plat::MessageRequest& request) override
    {
        if (request.buttons != plat::MsgButtons::YesNoCancel)
            return MessageRecorder::Show(request);
        detest::PeerSay("asked " + std::to_string(request.stringId));
        if (m_asked++ != 0)
            return plat::MsgAnswer::No;
        QTimer::singleShot(0, [] { detest::PeerSay("kept"); });
        return plat::MsgAnswer::Cancel;
    }

  private:
    int m_asked = 0;
};

// An editor that chooses a zoom and a tool in its run, and with "modified"
// changes the display.
DETEST_PEER(EditorEndedByRequest)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    plat::MessageService::Install(std::make_unique<Answers>());
    const bool modified = !args.empty() && args.front() == "modified";
    std::string name = "displayeditor";
    char* argv[] = {name.data(), nullptr};
    EditorRun run;
    run.programFile = std::filesystem::path(DE_BINARY_DIR) / "bin" / "displayeditor";
    run.started = [modified](CMainFrame& frame, IdleDriver&) {
        QMetaObject::invokeMethod(
            &frame,
            [&frame, modified] {
                frame.m_settings.m_nDisplayZoom = 3;
                frame.m_settings.m_nLayoutTool = 2;
                if (modified)
                    frame.m_doc.GetPages().SetDocModified();
                detest::PeerSay("started");
            },
            Qt::QueuedConnection);
    };
    const int code = RunDisplayEditor(1, argv, run);
    detest::PeerSay("ended");
    return code;
}

class StopRequest : public e2etest::EditorTest
{
  protected:
    std::filesystem::path StoreFile() const
    {
        return Host().parent_path() / "config" / "Velmont" / "Zurazer Arivir.conf";
    }
    QSettings Store() const
    {
        return QSettings(QString::fromStdString(StoreFile().string()), QSettings::IniFormat);
    }

    // The editor said line next, within a generous wait.
    static void ExpectLine(detest::PeerProcess& editor, const std::string& line)
    {
        const std::optional<std::string> said = editor.ReadLine(std::chrono::seconds(60));
        EXPECT_EQ(said.value_or("nothing"), line);
    }
};

TEST_F(StopRequest, EachSignalKeepsTheSettingsOfTheRun)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        std::filesystem::remove_all(StoreFile().parent_path());
        detest::PeerProcess editor("EditorEndedByRequest", {});
        ASSERT_TRUE(editor.Started());
        ExpectLine(editor, "started");
        editor.Kill(signal);
        ExpectLine(editor, "ended");
        EXPECT_EQ(editor.Wait(std::chrono::seconds(60)), 0) << signal;
        EXPECT_EQ(e2etest::Devhost({"status"}).out, "not running\n") << signal;
        QSettings store = Store();
        EXPECT_EQ(store.value("Settings/DisplayZoom").toInt(), 3) << signal;
        EXPECT_EQ(store.value("Settings/DisplayMode").toInt(), 2) << signal;
        EXPECT_TRUE(store.contains("Settings/WindowPos")) << signal;
        EXPECT_TRUE(store.contains("General/ToolBars")) << signal;
    }
}

// The question of the host's close: Cancel keeps the run, and the next
// request is a first one again, which No lets end.
TEST_F(StopRequest, AModifiedDisplayIsAskedAbout)
{
    detest::PeerProcess editor("EditorEndedByRequest", {"modified"});
    ASSERT_TRUE(editor.Started());
    ExpectLine(editor, "started");
    editor.Kill(SIGTERM);
    ExpectLine(editor, "asked " + std::to_string(IDS_SAVE_DISPLAY_QUERY));
    ExpectLine(editor, "kept");
    EXPECT_EQ(e2etest::Devhost({"status"}).out, "running\n");
    editor.Kill(SIGTERM);
    ExpectLine(editor, "asked " + std::to_string(IDS_SAVE_DISPLAY_QUERY));
    ExpectLine(editor, "ended");
    EXPECT_EQ(editor.Wait(std::chrono::seconds(60)), 0);
    EXPECT_EQ(Store().value("Settings/DisplayZoom").toInt(), 3);
}

// A request sent the moment the host sees the editor running, while its
// start still goes on, closes the run as one sent later does: the settings
// are written, which an end by force after the time limit never does.
TEST_F(StopRequest, ARequestAtTheStartIsTakenWhenTheStartIsDone)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        std::filesystem::remove_all(StoreFile().parent_path());
        ASSERT_TRUE(Start({"b"})) << LogText();
        ASSERT_TRUE(Signal(signal));
        EXPECT_EQ(e2etest::Devhost({"wait-exit", "--timeout", "60000"}).out, "ended\n") << LogText();
        EXPECT_TRUE(Store().contains("Settings/WindowPos")) << signal << LogText();
        EXPECT_EQ(LogText().find("ended by a request to terminate"), std::string::npos) << LogText();
    }
}

} // namespace
