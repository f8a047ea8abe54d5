// An editor whose configuration file and settings store are pipes with no
// writer (as a hostile or broken installation may leave them) starts with
// its defaults, says so once for each, and runs.
#include "app/appmain.h"
#include "platform/messageservice.h"
#include "tests/e2e/e2efixture.h"
#include "tests/support/peer.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The program folder to start from.
DETEST_PEER(EditorWithPipedFiles)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    auto recorder = std::make_unique<plat::MessageRecorder>();
    plat::MessageRecorder* shown = recorder.get();
    plat::MessageService::Install(std::move(recorder));
    std::string name = "displayeditor";
    char* argv[] = {name.data(), nullptr};
    EditorRun run;
    run.programFile = std::filesystem::path(args.at(0)) / "displayeditor";
    run.started = [shown](auto&, auto&) {
        std::string ids = "shown";
        for (const plat::MessageRequest& request : shown->shown)
            ids += " " + std::to_string(request.stringId);
        detest::PeerSay(ids);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    };
    return RunDisplayEditor(1, argv, run);
}

class PipedFiles : public e2etest::EditorTest
{
};

TEST_F(PipedFiles, TheEditorStartsWithItsDefaultsAndSaysSo)
{
    namespace fs = std::filesystem;
    const fs::path program = Host().parent_path() / "program";
    fs::create_directories(program);
    fs::create_symlink(fs::path(DE_BINARY_DIR) / "bin" / "quresXb.dll", program / "quresXb.dll");
    ASSERT_EQ(::mkfifo((program / "displayeditor.cfg").c_str(), 0600), 0);
    const fs::path store = Host().parent_path() / "config" / "Velmont";
    fs::create_directories(store);
    ASSERT_EQ(::mkfifo((store / "Zurazer Arivir.conf").c_str(), 0600), 0);

    detest::PeerProcess editor("EditorWithPipedFiles", {program.string()});
    ASSERT_TRUE(editor.Started());
    // Configuration file not read, no data folder beside the program, the
    // store no file.
    EXPECT_EQ(editor.ReadLine(std::chrono::seconds(60)), "shown 3074 3983 3981");
    EXPECT_EQ(editor.Wait(), 0);
    EXPECT_EQ(fs::status(store / "Zurazer Arivir.conf").type(), fs::file_type::fifo) << "left as it was";
}

} // namespace
