// devhost's editor commands against a stand-in editor in another process that
// keeps to the editor's side of the command link.
#include "hostapi/hostparams.h"
#include "platform/ipclink.h"
#include "platform/writefailure.h"
#include "tests/hostsim/hostfolderfixture.h"
#include "tests/support/peer.h"

#include <QProcess>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>

namespace {

using namespace std::chrono_literals;

struct DevhostRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

DevhostRun Devhost(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(DE_BINARY_DIR "/bin/devhost"), args);
    DevhostRun run;
    if (!process.waitForFinished(30000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

class DevhostEditor : public hosttest::HostFolderTest
{
};

} // namespace

// Holds the alive mutex and sets Running as the editor does at its start, says
// every command it takes, answers CMD_POPUP with CMD_POPUP_MATRIX and ends on
// CMD_CLOSE.
DETEST_PEER(StandInEditor)
{
    plat::CommandLink link = plat::CommandLink::Open(plat::IpcDir::OpenDefault().value()).value();
    const std::optional<plat::NamedMutexLock> alive = link.Alive().Lock();
    link.Command().Reset();
    link.Response().Reset();
    link.Running().Set();
    VIZUrizezeZodaveRez host;
    for (;;) {
        std::string text;
        const auto read = [&] { return host.ReadCommand("", text, 2); };
        if (link.Receive(link.Command(), read, plat::DeadlineAfter(30s)) != plat::WaitResult::Signalled)
            return 1;
        detest::PeerSay(text);
        if (text == "CMD_POPUP" && !(host.WriteCommand("", "CMD_POPUP_MATRIX", 1) && link.Response().Set()))
            return 1;
        if (text.find("CMD_CLOSE") != std::string::npos) {
            link.Running().Reset();
            return 0;
        }
    }
}

TEST_F(DevhostEditor, DrivesTheEditorFromStartToClose)
{
    EXPECT_EQ(Devhost({"status"}).out, "not running\n");
    detest::PeerProcess editor("StandInEditor", {});
    const DevhostRun running = Devhost({"wait-running"});
    EXPECT_EQ(running.exitCode, 0) << running.err;
    EXPECT_EQ(Devhost({"status"}).exitCode, 0);

    // Sent one after the other at once: none overwrites the one before.
    EXPECT_EQ(Devhost({"send", "CMD_SEL_DISPLAY", "3"}).exitCode, 0);
    EXPECT_EQ(Devhost({"send", "CMD_UPDATE_LINKS"}).exitCode, 0);
    EXPECT_EQ(Devhost({"send", "CMD_POPUP"}).exitCode, 0);
    EXPECT_EQ(editor.ReadLine(), "CMD_SEL_DISPLAY 3");
    EXPECT_EQ(editor.ReadLine(), "CMD_UPDATE_LINKS");
    EXPECT_EQ(editor.ReadLine(), "CMD_POPUP");
    EXPECT_EQ(Devhost({"wait-response"}).out, "CMD_POPUP_MATRIX\n");

    EXPECT_EQ(Devhost({"send-raw", "xxCMD_CLOSExx"}).exitCode, 0);
    EXPECT_EQ(editor.ReadLine(), "xxCMD_CLOSExx");
    EXPECT_EQ(Devhost({"wait-exit"}).out, "ended\n");
    EXPECT_EQ(editor.Wait(), 0);
    EXPECT_EQ(Devhost({"status"}).exitCode, 1);
}

TEST_F(DevhostEditor, AnEditorThatDiedIsNotTakenForRunning)
{
    detest::PeerProcess editor("StandInEditor", {});
    ASSERT_EQ(Devhost({"wait-running"}).exitCode, 0);
    editor.Kill(SIGKILL);
    editor.Wait();
    EXPECT_EQ(Devhost({"status"}).out, "not running (ended without resetting DisplayEditorRunning)\n");
    EXPECT_EQ(Devhost({"wait-exit", "--timeout", "5000"}).out,
              "ended without resetting DisplayEditorRunning\n");
    const DevhostRun stale = Devhost({"wait-running", "--timeout", "200"});
    EXPECT_EQ(stale.exitCode, 1);
    EXPECT_NE(stale.err.find("not running within 200 ms"), std::string::npos) << stale.err;
}

// What is sent while no editor runs would be dropped by the next one: it is
// refused at once, and nothing is left in the channel.
TEST_F(DevhostEditor, ACommandForNoEditorIsRefused)
{
    const DevhostRun run = Devhost({"send", "CMD_CLOSE"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("no editor runs: the command \"CMD_CLOSE\" was not sent"), std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(Ipc() / "channel2.cmd"));
}

TEST_F(DevhostEditor, RefusalsAndTimeOuts)
{
    // An editor that takes no command.
    plat::CommandLink link = plat::CommandLink::Open(plat::IpcDir::OpenDefault().value()).value();
    const std::optional<plat::NamedMutexLock> alive = link.Alive().Lock();
    ASSERT_TRUE(alive);
    EXPECT_EQ(Devhost({"status"}).out, "running\n");
    const struct
    {
        QStringList args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"send", "CMD_SEL_DISPLAY", "one"}, 2, "usage: devhost send"},
        {{"send", "CMD_EXPORT"}, 2, "usage: devhost send"},
        {{"send", "CMD_CLOSE", "--timeout", "-1"}, 2, "--timeout must be"},
        {{"send-raw", ""}, 1, "was not written"},
        {{"send-raw", QString(257, 'A')}, 1, "was not written"},
        {{"wait-response", "--timeout", "200"}, 1, "no response within 200 ms"},
        {{"wait-running", "--timeout", "100"}, 1, "not running within 100 ms"},
        // A second editor would take the commands meant for the running one.
        {{"start", "--editor", "/bin/true"}, 1, "an editor runs already on the IPC folder"},
        // Nobody takes the first command, so the second one waits and gives up.
        {{"send", "CMD_SEL_DISPLAY", "1"}, 0, ""},
        {{"send", "CMD_CLOSE", "--timeout", "200"}, 1, "did not take the previous command within 200 ms"},
    };
    for (const auto& c : cases) {
        const DevhostRun run = Devhost(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString() << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos)
            << c.args.join(' ').toStdString() << ": " << run.err;
    }
    VIZUrizezeZodaveRez editor;
    std::string pending;
    EXPECT_TRUE(editor.ReadCommand("", pending, 2));
    EXPECT_EQ(pending, "CMD_SEL_DISPLAY 1") << "the command that was not taken was not overwritten";
}

TEST_F(DevhostEditor, AnIpcFolderOpenToOthersIsRefusedWithTheReason)
{
    std::filesystem::create_directory(Ipc());
    ::chmod(Ipc().c_str(), 0705);
    for (const QStringList& args :
         {QStringList{"status"}, QStringList{"send-raw", "CMD_CLOSE"}, QStringList{"start"}}) {
        const DevhostRun run = Devhost(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(
            run.err.find("IPC folder \"" + Ipc().string() + "\" can be reached by other users (mode 0705)"),
            std::string::npos)
            << run.err;
    }
}

// The editor's log is opened without following a link at its name: another
// user's link into one of this user's files is refused and named as a link,
// also in a shared sticky folder, where the kernel refuses it for its own
// reason ("Permission denied"). What can hold an open up or take no output
// (a FIFO, read or not, a folder) is refused at once, with the reason.
TEST_F(DevhostEditor, StartRefusesALogThatIsNoFile)
{
    const std::filesystem::path target = Host() / "victim";
    std::ofstream(target) << "kept";
    const std::filesystem::path own = Host() / "own";
    const std::filesystem::path shared = Host() / "shared";
    std::filesystem::create_directory(own);
    std::filesystem::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    std::filesystem::create_symlink(target, own / "editor.log");
    std::filesystem::create_symlink(target, shared / "editor.log");
    // Only root can plant a link as another user.
    const bool planted = ::lchown((shared / "editor.log").c_str(), 65534, 65534) == 0;
    ASSERT_EQ(::mkfifo((own / "unread.fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((own / "read.fifo").c_str(), 0600), 0);
    const int reader = ::open((own / "read.fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::filesystem::create_directory(own / "folder.log");
    const std::string link = plat::WriteFailureReason({plat::WriteFault::SymbolicLink, ELOOP});
    const std::string noFile = plat::WriteFailureReason({plat::WriteFault::NotRegularFile, 0});
    const struct
    {
        std::filesystem::path log;
        std::string reason;
    } cases[] = {
        {own / "editor.log", link},  {shared / "editor.log", link}, {own / "unread.fifo", noFile},
        {own / "read.fifo", noFile}, {own / "folder.log", noFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        if (c.log.parent_path() == shared && !planted)
            continue;
        const DevhostRun run =
            Devhost({"start", "--editor", "/bin/true", "--log", QString::fromStdString(c.log.string())});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "") << "nothing was started";
        EXPECT_NE(run.err.find("cannot open the log " + c.log.string() + ": " + c.reason), std::string::npos)
            << run.err;
    }
    ::close(reader);
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
}

// A host folder that another account can write is refused before the
// editor starts and before its editor.par is read: devhost names the folder
// and the reason, and the device file that editor.par would name elsewhere
// is left alone.
TEST_F(DevhostEditor, StartRefusesAHostFolderOthersCanWrite)
{
    const std::filesystem::path elsewhere = Host().parent_path() / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    std::ofstream(elsewhere / "device.dps") << "another device";
    WriteHostFile("editor.par", "#EDITORPAR 1\nWorkDir=" + elsewhere.string() + "\nParFileName=device.dps\n");
    std::filesystem::permissions(Host(), std::filesystem::perms::all);
    const std::filesystem::path started = Host().parent_path() / "started";
    const DevhostRun run =
        Devhost({"start", "--editor", "/bin/sh", "-c", QString::fromStdString("touch " + started.string())});
    std::filesystem::permissions(Host(), std::filesystem::perms::owner_all);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(
        run.err.find("the host folder \"" + Host().string() + "\" can be written by other users (mode 0777)"),
        std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists(started)) << "no editor was started";
    std::ifstream in(elsewhere / "device.dps");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "another device");
}

TEST_F(DevhostEditor, StartGivesTheEditorTheHostAndIpcFolders)
{
    const std::string log = Host().string() + "/editor.log";
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const DevhostRun run =
        Devhost({"start", "--editor", "/bin/sh", "--log", QString::fromStdString(log), "-c",
                 "echo \"$0|$DISPLAYEDITOR_HOST_DIR|$DISPLAYEDITOR_IPC_DIR|$QT_QPA_PLATFORM\"", "b"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(run.out.starts_with("started ")) << run.out;
    const pid_t pid = std::stoi(run.out.substr(8));
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        pollfd pfd{pidfd, POLLIN, 0};
        ::poll(&pfd, 1, 20000);
        ::close(pidfd);
    }
    std::ifstream in(log);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "b|" + Host().string() + "|" + Ipc().string() + "|offscreen");
}
