// The running editor while a user's tools remove or replace the files of the
// named mutexes, and two starts at once: whatever stands at the files' names,
// the host sees the one editor, its channel stays the host's and the editor's
// alone, and never does a second editor run beside it.
#include "hostapi/hostparams.h"
#include "platform/ipclink.h"
#include "tests/e2e/e2efixture.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Replacement
{
    const char* what;
    void (*apply)(const fs::path& file);
};

const Replacement kReplacements[] = {
    {"removed", [](const fs::path& file) { fs::remove(file); }},
    {"a copy renamed over it",
     [](const fs::path& file) {
         fs::copy_file(file, file.string() + ".copy");
         fs::rename(file.string() + ".copy", file);
     }},
    {"a FIFO",
     [](const fs::path& file) {
         fs::remove(file);
         ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << std::strerror(errno);
     }},
    {"a folder",
     [](const fs::path& file) {
         fs::remove(file);
         fs::create_directory(file);
     }},
    {"a symbolic link",
     [](const fs::path& file) {
         fs::remove(file);
         const fs::path target = file.parent_path().parent_path() / "elsewhere";
         std::ofstream(target) << "x";
         fs::create_symlink(target, file);
     }},
};

// Whether the process runs; one that ended and waits to be reaped does not.
bool Runs(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const std::size_t state = line.rfind(')');
    return state != std::string::npos && state + 2 < line.size() && line[state + 2] != 'Z';
}

class MutexReplaced : public e2etest::EditorTest
{
  protected:
    // The host holds the channel mutex, as it does while it writes, and
    // announces a command: the editor may not take it until the host lets go.
    void ExpectTheChannelExclusive() const
    {
        const std::optional<plat::IpcDir> dir = plat::IpcDir::Open(Ipc());
        std::optional<plat::CommandLink> link = dir ? plat::CommandLink::Open(*dir) : std::nullopt;
        ASSERT_TRUE(link);
        {
            const std::optional<plat::NamedMutexLock> channel = link->ChannelMutex().TryLock(10s);
            ASSERT_TRUE(channel);
            ASSERT_TRUE(VIZUrizezeZodaveRez().WriteCommand("", "CMD_POPUP", 2));
            ASSERT_TRUE(link->Command().Set());
            EXPECT_EQ(link->Command().WaitForReset(plat::DeadlineAfter(300ms)), plat::WaitResult::TimedOut)
                << "the editor took the channel while the host held it";
        }
        EXPECT_EQ(link->Command().WaitForReset(plat::DeadlineAfter(10s)), plat::WaitResult::Signalled)
            << "the command was not taken once the host let go";
    }

    // The host's close, sent again while the editor still runs: one that
    // comes while the start loads the device is not taken, as the device is
    // busy then.
    static void CloseTheEditor()
    {
        for (int tries = 0; tries < 15; ++tries) {
            const e2etest::DevhostRun closed = e2etest::Devhost({"send", "CMD_CLOSE"});
            if (closed.exitCode != 0)
                break;
            if (e2etest::Devhost({"wait-exit", "--timeout", "2000"}).out == "ended\n")
                return;
        }
        ADD_FAILURE() << "the host's close did not end the editor";
    }

    std::string StartLog(char which) const
    {
        return (Host().parent_path() / ("start-" + std::string(1, which) + ".log")).string();
    }
};

TEST_F(MutexReplaced, WhileTheEditorRunsItStaysTheOneEditorOnItsChannel)
{
    const QString secondLog = QString::fromStdString((Host().parent_path() / "second.log").string());
    for (const char* file : {"DisplayEditorRunning.mutex", "PLOTAN_MAINFR_CMD.mutex"}) {
        for (const Replacement& r : kReplacements) {
            SCOPED_TRACE(std::string(file) + " " + r.what);
            ASSERT_TRUE(Start({"b"})) << LogText();
            r.apply(Ipc() / file);

            const e2etest::DevhostRun status = e2etest::Devhost({"status"});
            EXPECT_EQ(status.out, "running\n") << status.err;
            ExpectTheChannelExclusive();
            const e2etest::DevhostRun sent = e2etest::Devhost({"send", "CMD_POPUP"});
            EXPECT_EQ(sent.exitCode, 0) << sent.err;
            const e2etest::DevhostRun second =
                e2etest::Devhost({"start", "--editor", "/bin/true", "--log", secondLog});
            EXPECT_EQ(second.exitCode, 1) << "a second editor was started";
            EXPECT_NE(second.err.find("an editor runs already"), std::string::npos) << second.err;

            CloseTheEditor();
            EXPECT_EQ(e2etest::Devhost({"status"}).out, "not running\n");
            fs::remove_all(Ipc() / file);
            if (testing::Test::HasFailure())
                return;
        }
    }
}

// Each of two starts at once may pass devhost's own look for a running
// editor; of the editors started, the one without the mark ends by itself
// and says why, and the host's close ends the other.
TEST_F(MutexReplaced, OfTwoStartsAtOnceOneEditorRuns)
{
    for (int round = 1; round <= 3 && !testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        QProcess starts[2];
        for (int i = 0; i < 2; ++i) {
            fs::remove(StartLog(static_cast<char>('a' + i)));
            starts[i].start(
                QStringLiteral(DE_BINARY_DIR "/bin/devhost"),
                {"start", "--log", QString::fromStdString(StartLog(static_cast<char>('a' + i))), "b"});
        }
        std::vector<pid_t> editors;
        for (QProcess& start : starts) {
            ASSERT_TRUE(start.waitForFinished(60000));
            const std::string out = start.readAllStandardOutput().toStdString();
            if (out.starts_with("started "))
                editors.push_back(std::stoi(out.substr(8)));
        }
        ASSERT_FALSE(editors.empty());
        ASSERT_EQ(e2etest::Devhost({"wait-running", "--timeout", "30000"}).exitCode, 0);
        const auto running = [&] { return std::count_if(editors.begin(), editors.end(), Runs); };
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (running() > 1 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(20ms);
        EXPECT_EQ(running(), 1) << "editors started: " << editors.size();
        if (editors.size() == 2) {
            std::ifstream a(StartLog('a')), b(StartLog('b'));
            const std::string logs = std::string(std::istreambuf_iterator<char>(a), {}) +
                                     std::string(std::istreambuf_iterator<char>(b), {});
            EXPECT_NE(logs.find("another editor runs on the IPC folder"), std::string::npos) << logs;
        }

        CloseTheEditor();
        std::this_thread::sleep_for(100ms);
        for (const pid_t pid : editors) {
            EXPECT_FALSE(Runs(pid)) << "an editor was left running";
            if (Runs(pid))
                ::kill(pid, SIGKILL);
        }
    }
}

} // namespace
