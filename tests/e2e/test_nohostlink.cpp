// An editor started where its host link cannot be opened still runs, and the
// user is told once why the host cannot reach it, under the program's own name.
#include "app/appmain.h"
#include "platform/messageservice.h"
#include "platform/stringtable.h"
#include "tests/support/peer.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Takes the IPC folder, the configuration folder and the host folder, in that order. The
// environment is set before RunDisplayEditor, so the whole run sees it.
DETEST_PEER(EditorWithRefusedIpcFolder)
{
    ::setenv("DISPLAYEDITOR_IPC_DIR", args.at(0).c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", args.at(1).c_str(), 1);
    ::setenv("DISPLAYEDITOR_HOST_DIR", args.at(2).c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    auto recorder = std::make_unique<plat::MessageRecorder>();
    // The pointer is taken before the move, which leaves the unique_ptr empty; the callback reads
    // the recorded messages through it.
    plat::MessageRecorder* shown = recorder.get();
    plat::MessageService::Install(std::move(recorder));
    std::string name = "displayeditor";
    char* argv[] = {name.data(), nullptr};
    EditorRun run;
    run.programFile = DE_BINARY_DIR "/bin/displayeditor";
    run.started = [shown](auto&, auto&) {
        // One number is added for each message, so a message shown twice would read "shown 3992
        // 3992" and fail the test's exact comparison.
        std::string ids = "shown";
        for (const plat::MessageRequest& request : shown->shown)
            ids += " " + std::to_string(request.stringId);
        detest::PeerSay(ids);
        // The program's own name is there without any bundle or test setting it.
        detest::PeerSay("name " + plat::LoadResString(57344));
        // Queued, because exit() does nothing while no event loop runs; this way the loop itself
        // carries it out.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    };
    return RunDisplayEditor(1, argv, run);
}

TEST(NoHostLink, TheUserIsToldOnceAndTheEditorRuns)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string ipc = dir.path().toStdString() + "/ipc";
    ASSERT_EQ(::mkdir(ipc.c_str(), 0700), 0);
    // A separate chmod, since the umask would take bits from the mode given to mkdir.
    ASSERT_EQ(::chmod(ipc.c_str(), 0777), 0) << "others can reach it: refused";
    const std::string host = dir.path().toStdString() + "/host";
    // The run gets its own copy of the sample host, which goes with the temporary folder.
    std::filesystem::copy(std::filesystem::path(DE_SOURCE_DIR) / "sample" / "host", host,
                          std::filesystem::copy_options::recursive);
    detest::PeerProcess editor("EditorWithRefusedIpcFolder",
                               {ipc, dir.path().toStdString() + "/config", host});
    ASSERT_TRUE(editor.Started());
    // The lines are read in the order the peer says them: first the messages, then the name.
    EXPECT_EQ(editor.ReadLine(), "shown 3992");
    EXPECT_EQ(editor.ReadLine(), "name Zurazer Arivir");
    EXPECT_EQ(editor.Wait(), 0);
}

} // namespace
