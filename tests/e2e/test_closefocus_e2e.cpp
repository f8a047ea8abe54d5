// The editor closed by the user while one of its panes has the focus: the
// panes and bars go with the focus still moving among them, and the run
// still ends as it always does, with "DisplayEditorRunning" reset.
#include "app/appmain.h"
#include "app/mainframe.h"
#include "editview/view/viewedit.h"
#include "gallery/viewgallery.h"
#include "platform/ipclink.h"
#include "tests/e2e/e2efixture.h"
#include "tests/support/peer.h"

#include <QApplication>
#include <QMetaObject>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

// The pane the focus is put in before the window is closed: "gallery" or "view".
DETEST_PEER(EditorClosedWithFocus)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string& pane = args.at(0);
    std::string name = "displayeditor";
    char* argv[] = {name.data(), nullptr};
    EditorRun run;
    run.programFile = DE_BINARY_DIR "/bin/displayeditor";
    run.started = [pane](CMainFrame& frame, IdleDriver&) {
        QMetaObject::invokeMethod(
            &frame,
            [&frame, pane] {
                frame.activateWindow();
                const bool active = QTest::qWaitForWindowActive(&frame);
                QWidget* target = pane == "gallery" ? static_cast<QWidget*>(frame.m_pGallery)
                                                    : static_cast<QWidget*>(frame.m_pEditView);
                target->setFocus();
                QApplication::processEvents();
                detest::PeerSay(active && QApplication::focusWidget() == target ? "focused" : "no focus");
                frame.close();
            },
            Qt::QueuedConnection);
    };
    return RunDisplayEditor(1, argv, run);
}

class ClosedWithFocus : public e2etest::EditorTest, public testing::WithParamInterface<const char*>
{
  protected:
    bool RunningSet() const
    {
        std::optional<plat::IpcDir> dir = plat::IpcDir::Open(Ipc());
        std::optional<plat::CommandLink> link = dir ? plat::CommandLink::Open(*dir) : std::nullopt;
        return link && link->Running().IsSet();
    }
};

TEST_P(ClosedWithFocus, EndsWholeAndResetsTheRunningFlag)
{
    detest::PeerProcess editor("EditorClosedWithFocus", {GetParam()});
    ASSERT_TRUE(editor.Started());
    EXPECT_EQ(editor.ReadLine(std::chrono::seconds(60)), "focused");
    EXPECT_EQ(editor.Wait(), 0);
    EXPECT_FALSE(RunningSet());
}

INSTANTIATE_TEST_SUITE_P(Panes, ClosedWithFocus, testing::Values("gallery", "view"));

} // namespace
