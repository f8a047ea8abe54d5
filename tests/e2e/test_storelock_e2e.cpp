// Something planted at the settings store or its lock, before the start or
// while the editor runs, never holds up its end: the host's close ends within
// the host's wait, the store (and what a link there names) is left alone and
// the user is told.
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
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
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
    // The store's message at the start and at the end; 0 for none.
    int atStart;
    int atEnd;
};

// The ids a line of the peer names after its first word.
std::multiset<int> Ids(const std::optional<std::string>& line)
{
    std::multiset<int> ids;
    std::istringstream in(line.value_or(""));
    std::string word;
    in >> word;
    for (int id = 0; in >> id;)
        ids.insert(id);
    return ids;
}

// The store's messages among ids (others, such as the load's, may come too).
std::multiset<int> StoreMessages(const std::multiset<int>& ids)
{
    std::multiset<int> store;
    for (const int id : ids)
        if (id == 3180 || id == 3181 || id == 3182 || id == 3183 || id == 3980 || id == 3981 ||
            (id >= 3220 && id <= 3223))
            store.insert(id);
    return store;
}

std::multiset<int> Expected(int id)
{
    return id != 0 ? std::multiset<int>{id} : std::multiset<int>{};
}

class StoreLock : public e2etest::EditorTest, public testing::WithParamInterface<LockCase>
{
  protected:
    std::filesystem::path Store() const
    {
        return Host().parent_path() / "config" / "Velmont" / "Zurazer Arivir.conf";
    }
    std::filesystem::path Lock() const { return Store().string() + ".lock"; }

    // The host's close, answered within its wait; the host sees the editor gone.
    static void CloseByHost(detest::PeerProcess& editor, int atEnd)
    {
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_EQ(e2etest::Devhost({"send", "CMD_CLOSE"}).exitCode, 0);
        const std::optional<std::string> ended = editor.ReadLine(std::chrono::seconds(10));
        ASSERT_TRUE(ended && ended->starts_with("ended")) << ended.value_or("nothing");
        EXPECT_EQ(StoreMessages(Ids(ended)), Expected(atEnd)) << *ended;
        EXPECT_EQ(editor.Wait(std::chrono::seconds(10)), 0);
        EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(10));
        EXPECT_EQ(e2etest::Devhost({"status"}).out, "not running\n");
    }
};

TEST_P(StoreLock, TheCloseEndsWithinTheHostsWaitAndSaysWhy)
{
    const LockCase& c = GetParam();
    std::filesystem::create_directories(Store().parent_path());
    std::ofstream(Store()) << "[Settings]\nDisplayZoom=3\n";
    if (c.beforeStart)
        c.plant(Lock());
    detest::PeerProcess editor("EditorWithStoreLock", {});
    ASSERT_TRUE(editor.Started());
    const std::optional<std::string> started = editor.ReadLine(std::chrono::seconds(60));
    ASSERT_TRUE(started && started->starts_with("started")) << started.value_or("nothing");
    EXPECT_EQ(StoreMessages(Ids(started)), Expected(c.atStart)) << *started;
    if (!c.beforeStart)
        c.plant(Lock());
    CloseByHost(editor, c.atEnd);
    std::ifstream in(Store());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[Settings]\nDisplayZoom=3\n")
        << "the store left alone";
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
    ASSERT_TRUE(held->tryLock(0));
}

// The store of a lock's path.
std::filesystem::path StoreOf(const std::filesystem::path& lock)
{
    return lock.parent_path() / lock.stem();
}

// The store becomes a link to a file of the user's that holds what it held.
void LinkStore(const std::filesystem::path& lock)
{
    const std::filesystem::path store = StoreOf(lock);
    const std::filesystem::path outside = store.parent_path().parent_path() / "outside.conf";
    std::filesystem::rename(store, outside);
    std::filesystem::create_symlink(outside, store);
}

void MakeStoreReadOnly(const std::filesystem::path& lock)
{
    ASSERT_EQ(::chmod(StoreOf(lock).c_str(), 0444), 0);
}

void OpenStoreFolder(const std::filesystem::path& lock)
{
    ASSERT_EQ(::chmod(lock.parent_path().c_str(), 0777), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Editor, StoreLock,
    testing::Values(LockCase{"FolderBeforeStart", &MakeFolder, true, 3981, 0},
                    LockCase{"PipeBeforeStart", &MakeFifo, true, 3981, 0},
                    LockCase{"FolderWhileRunning", &MakeFolder, false, 0, 3981},
                    LockCase{"PipeWhileRunning", &MakeFifo, false, 0, 3981},
                    LockCase{"HeldByAnotherProgram", &HoldLock, false, 0, 3183},
                    LockCase{"LinkBeforeStart", &LinkStore, true, 3220, 0},
                    LockCase{"LinkWhileRunning", &LinkStore, false, 0, 3220},
                    LockCase{"ReadOnlyBeforeStart", &MakeStoreReadOnly, true, 3221, 0},
                    LockCase{"ReadOnlyWhileRunning", &MakeStoreReadOnly, false, 0, 3221},
                    LockCase{"OpenFolderBeforeStart", &OpenStoreFolder, true, 3223, 0},
                    LockCase{"OpenFolderWhileRunning", &OpenStoreFolder, false, 0, 3223}),
    [](const testing::TestParamInfo<LockCase>& param) { return std::string(param.param.what); });

// The settings folder's place taken by a file: said once, at the start.
TEST_F(StoreLock, AFileInThePlaceOfTheSettingsFolderIsToldOnce)
{
    std::filesystem::create_directories(Store().parent_path().parent_path());
    std::ofstream(Store().parent_path()) << "not a folder";
    detest::PeerProcess editor("EditorWithStoreLock", {});
    ASSERT_TRUE(editor.Started());
    const std::optional<std::string> started = editor.ReadLine(std::chrono::seconds(60));
    EXPECT_EQ(StoreMessages(Ids(started)), Expected(3182)) << started.value_or("nothing");
    CloseByHost(editor, 0);
}

// A request to terminate ends the run as the host's close does.
TEST_F(StoreLock, ARequestToTerminateEndsTheRun)
{
    detest::PeerProcess editor("EditorWithStoreLock", {});
    ASSERT_TRUE(editor.Started());
    ASSERT_TRUE(editor.ReadLine(std::chrono::seconds(60)));
    editor.Kill(SIGTERM);
    const std::optional<std::string> ended = editor.ReadLine(std::chrono::seconds(10));
    EXPECT_TRUE(ended && ended->starts_with("ended")) << ended.value_or("nothing");
    EXPECT_EQ(editor.Wait(std::chrono::seconds(10)), 0);
    EXPECT_EQ(e2etest::Devhost({"status"}).out, "not running\n");
}

} // namespace
