#pragma once
// An editor started by devhost on a private copy of the sample device, with
// its own IPC folder, driven and watched through devhost's commands.
#include "platform/ipclink.h"
#include "tests/hostsim/hostfolderfixture.h"

#include <QProcess>
#include <QStringList>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

namespace e2etest {

struct DevhostRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline DevhostRun Devhost(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(DE_BINARY_DIR "/bin/devhost"), args);
    DevhostRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

class EditorTest : public hosttest::HostFolderTest
{
  protected:
    EditorTest()
    {
        namespace fs = std::filesystem;
        fs::copy(fs::path(DE_SOURCE_DIR) / "sample" / "host", Host(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    ~EditorTest() override
    {
        // An editor that a failed test left running goes with it.
        if (m_pid > 0 && Devhost({"wait-exit", "--timeout", "0"}).exitCode != 0)
            ::kill(m_pid, SIGKILL);
    }

    std::filesystem::path Log() const { return Host().parent_path() / "editor.log"; }

    // Starts editor (devhost's neighbour when empty) with arguments and waits
    // until it runs.
    bool Start(const QStringList& arguments, const std::string& editor = {})
    {
        QStringList args = {"start", "--log", QString::fromStdString(Log().string())};
        if (!editor.empty())
            args << "--editor" << QString::fromStdString(editor);
        const DevhostRun started = Devhost(args + arguments);
        if (started.exitCode != 0 || !started.out.starts_with("started "))
            return false;
        m_pid = std::stoi(started.out.substr(8));
        return Devhost({"wait-running", "--timeout", "30000"}).exitCode == 0;
    }

    // A script that starts this test program as the editor that says what it
    // does (the peer WatchedEditor).
    std::string WatchedEditor() const
    {
        const std::filesystem::path script = Host().parent_path() / "watchededitor.sh";
        std::ofstream(script) << "#!/bin/sh\nexec '"
                              << std::filesystem::read_symlink("/proc/self/exe").string()
                              << "' --detest-peer WatchedEditor \"$@\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        return script.string();
    }

    // Starts the editor here, not by devhost, so that its exit status is
    // seen, and opens the host's side of its link once it runs (none when it
    // does not come up).
    std::optional<plat::CommandLink> StartHere(QProcess& editor) const
    {
        editor.setProcessChannelMode(QProcess::MergedChannels);
        editor.start(QStringLiteral(DE_BINARY_DIR "/bin/displayeditor"), {"b"});
        if (Devhost({"wait-running", "--timeout", "30000"}).exitCode != 0)
            return std::nullopt;
        const std::optional<plat::IpcDir> dir = plat::IpcDir::Open(Ipc());
        return dir ? plat::CommandLink::Open(*dir) : std::nullopt;
    }

    // Asks the editor to end as a session ending does.
    bool Terminate() const { return Signal(SIGTERM); }
    bool Signal(int signal) const { return m_pid > 0 && ::kill(m_pid, signal) == 0; }

    // The editor's output so far.
    std::string LogText() const
    {
        std::ifstream in(Log(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Waits until the editor's output holds text.
    bool WaitForLog(const std::string& text, std::chrono::seconds timeout = std::chrono::seconds(30)) const
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (LogText().find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

  private:
    pid_t m_pid = -1;
    // The editors started keep their settings here, never in the user's store.
    hosttest::ScopedEnv m_config{"XDG_CONFIG_HOME", (Host().parent_path() / "config").string()};
};

} // namespace e2etest
