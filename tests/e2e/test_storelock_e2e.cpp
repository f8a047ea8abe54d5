// Something planted at the settings store's lock, before the start or while
// the editor runs, never holds up its end: a request to terminate ends the
// run within the host's wait, the store is left alone and the user is told.
#include "app/appmain.h"
#include "platform/messageservice.h"
#include "tests/e2e/e2efixture.h"
#include "tests/support/peer.h"

#include <QCoreApplication>
#include <QLockFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

// Says which messages the start showed, and at its end which came after.
DETEST_PEER(EditorWithStoreLock)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    auto recorder = std::make_unique<plat::MessageRecorder>();
    static plat::MessageRecorder* shown = recorder.get();
    plat::MessageService::Install(std::move(recorder));
    const auto say = [](const char* what) {
        std::string ids = what;
        for (const plat::MessageRequest& request : shown->shown)
            ids += " " + std::to_string(request.stringId);
        detest::PeerSay(ids);
        shown->shown.clear();
    };
    std::string name = "displayeditor";
    char* argv[] = {name.data(), nullptr};
    EditorRun run;
    run.programFile = std::filesystem::path(DE_BINARY_DIR) / "bin" / "displayeditor";
    run.started = [say](auto&, auto&) { say("started"); };
    const int code = RunDisplayEditor(1, argv, run);
    say("ended");
    return code;
}

using Plant = std::function<void(const std::filesystem::path&)>;

struct LockCase
{
    const char* what;
    Plant plant;
    bool beforeStart;
    std::string startMessages;
    std::string endMessages;
};

class StoreLock : public e2etest::EditorTest, public testing::WithParamInterface<LockCase>
{
  protected:
    std::filesystem::path Store() const
    {
        return Host().parent_path() / "config" / "Velmont" / "Zurazer Arivir.conf";
    }
    std::filesystem::path Lock() const { return Store().string() + ".lock"; }
};

TEST_P(StoreLock, TheCloseEndsWithinTheHostsWaitAndSaysWhy)
{
    const LockCase& c = GetParam();
    std::filesystem::create_directories(Store().parent_path());
    if (c.beforeStart)
        c.plant(Lock());
    detest::PeerProcess editor("EditorWithStoreLock", {});
    ASSERT_TRUE(editor.Started());
    EXPECT_EQ(editor.ReadLine(std::chrono::seconds(60)), "started" + c.startMessages);
    if (!c.beforeStart)
        c.plant(Lock());
    const auto asked = std::chrono::steady_clock::now();
    editor.Kill(SIGTERM);
    EXPECT_EQ(editor.ReadLine(std::chrono::seconds(10)), "ended" + c.endMessages);
    EXPECT_EQ(editor.Wait(std::chrono::seconds(10)), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(10));
    EXPECT_EQ(e2etest::Devhost({"status"}).out, "not running\n");
}

void MakeFolder(const std::filesystem::path& lock)
{
    std::filesystem::create_directory(lock);
}

void MakeFifo(const std::filesystem::path& lock)
{
    ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0);
}

// Another program holds the lock for longer than the end waits.
void HoldLock(const std::filesystem::path& lock)
{
    static std::unique_ptr<QLockFile> held;
    held = std::make_unique<QLockFile>(QString::fromStdString(lock.string()));
    held->setStaleLockTime(0);
    ASSERT_TRUE(held->tryLock(0));
}

INSTANTIATE_TEST_SUITE_P(Editor, StoreLock,
                         testing::Values(LockCase{"FolderBeforeStart", &MakeFolder, true, " 3981", ""},
                                         LockCase{"PipeBeforeStart", &MakeFifo, true, " 3981", ""},
                                         LockCase{"FolderWhileRunning", &MakeFolder, false, "", " 3981"},
                                         LockCase{"PipeWhileRunning", &MakeFifo, false, "", " 3981"},
                                         LockCase{"HeldByAnotherProgram", &HoldLock, false, "", " 3183"}),
                         [](const testing::TestParamInfo<LockCase>& param) {
                             return std::string(param.param.what);
                         });

// The settings folder's place taken by a file: said once, at the start.
TEST_F(StoreLock, AFileInThePlaceOfTheSettingsFolderIsToldOnce)
{
    std::filesystem::create_directories(Store().parent_path().parent_path());
    std::ofstream(Store().parent_path()) << "not a folder";
    detest::PeerProcess editor("EditorWithStoreLock", {});
    ASSERT_TRUE(editor.Started());
    EXPECT_EQ(editor.ReadLine(std::chrono::seconds(60)), "started 3182");
    editor.Kill(SIGTERM);
    EXPECT_EQ(editor.ReadLine(std::chrono::seconds(10)), "ended");
    EXPECT_EQ(editor.Wait(std::chrono::seconds(10)), 0);
}

} // namespace
