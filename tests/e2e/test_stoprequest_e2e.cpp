// A request to terminate closes the editor as the host's close does: the
// settings chosen in the run are kept, a modified display is asked about,
// and the host sees the editor gone; a request that comes while the editor
// still starts is taken when the start is done, never lost.
#include "app/appmain.h"
#include "app/mainframe.h"
#include "app/settingsstore.h"
#include "app/stopsignals.h"
#include "platform/messageservice.h"
#include "res/resourceids.h"
#include "tests/e2e/e2efixture.h"
#include "tests/support/peer.h"

#include <QMetaObject>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// An editor that chooses a zoom and a tool in its run; with "modified" it
// changes the display, with "hangs" its main thread hangs once the start is
// done, and what it writes to its error output from then on comes to the test.
DETEST_PEER(EditorEndedByRequest)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    plat::MessageService::Install(std::make_unique<Answers>());
    const std::string mode = args.empty() ? std::string() : args.front();
    const bool modified = mode == "modified";
    const bool hangs = mode == "hangs";
    std::string name = "displayeditor";
    char* argv[] = {name.data(), nullptr};
    EditorRun run;
    run.programFile = std::filesystem::path(DE_BINARY_DIR) / "bin" / "displayeditor";
    run.started = [modified, hangs](CMainFrame& frame, IdleDriver&) {
        QMetaObject::invokeMethod(
            &frame,
            [&frame, modified, hangs] {
                frame.m_settings.m_nDisplayZoom = 3;
                frame.m_settings.m_nLayoutTool = 2;
                if (modified)
                    frame.m_doc.GetPages().SetDocModified();
                // After the run lets go of requests held during the start,
                // and before any request the test sends.
                if (hangs) {
                    QTimer::singleShot(0, [] {
                        ::dup2(STDOUT_FILENO, STDERR_FILENO);
                        std::this_thread::sleep_for(std::chrono::minutes(2));
                    });
                }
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

// A close that hangs is ended by force: at once by a second request, else by
// the time limit; the last words say which, and the host is told.
TEST_F(StopRequest, AnEndByForceSaysWhatEndedIt)
{
    struct Case
    {
        std::vector<int> requests;
        int code;
        std::string says;
    };
    const Case cases[] = {
        {{SIGTERM, SIGINT},
         128 + SIGINT,
         "displayeditor: ended by force at a second request to terminate (SIGINT); the close was not "
         "finished"},
        {{SIGHUP},
         128 + SIGHUP,
         "displayeditor: ended by force: the close asked for by SIGHUP did not end within 5 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        detest::PeerProcess editor("EditorEndedByRequest", {"hangs"});
        ASSERT_TRUE(editor.Started());
        ExpectLine(editor, "started");
        for (const int signal : c.requests) {
            // Apart enough to be two requests, not one delivered twice.
            std::this_thread::sleep_for(kOneRequest + std::chrono::milliseconds(100));
            editor.Kill(signal);
        }
        ExpectLine(editor, c.says);
        EXPECT_EQ(editor.Wait(std::chrono::seconds(60)), c.code);
        EXPECT_EQ(e2etest::Devhost({"status"}).out, "not running\n");
    }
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
        EXPECT_EQ(LogText().find("ended by force"), std::string::npos) << LogText();
    }
}

// The built program, started as the host starts it, its output in log, in
// a process group of its own; with blocked, the requests to terminate are
// blocked when it starts, as a starter may leave them; ignored, unless 0, is
// ignored when it starts, as nohup leaves SIGHUP.
pid_t StartProgram(const std::filesystem::path& log, bool blocked, int ignored = 0)
{
    const std::string program = std::filesystem::path(DE_BINARY_DIR) / "bin" / "displayeditor";
    const std::string shell = "/bin/sh";
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0600);
    ::posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    ::posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    sigset_t stops;
    ::sigemptyset(&stops);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaddset(&stops, signal);
    ::posix_spawnattr_setsigdefault(&attributes, &stops);
    sigset_t mask;
    ::sigemptyset(&mask);
    ::posix_spawnattr_setsigmask(&attributes, blocked ? &stops : &mask);
    ::posix_spawnattr_setflags(&attributes,
                               POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSID);
    std::string name = program, letter = "b", dashC = "-c";
    // The shell ignores the signal and becomes the program, which keeps it ignored.
    std::string script = "trap '' " + std::to_string(ignored) + "; exec \"$0\" b";
    char* argv[] = {name.data(), letter.data(), nullptr};
    char* shellArgv[] = {name.data(), dashC.data(), script.data(), name.data(), nullptr};
    pid_t pid = -1;
    const int spawned = ignored == 0
                            ? ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ)
                            : ::posix_spawn(&pid, shell.c_str(), &actions, &attributes, shellArgv, environ);
    if (spawned != 0)
        pid = -1;
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The wait status of pid within a minute, else nullopt and pid is killed.
std::optional<int> WaitForEnd(pid_t pid)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return status;
        if (std::chrono::steady_clock::now() > end)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return std::nullopt;
}

// How a run ended, for a failure's message.
std::string Ending(int status)
{
    if (WIFSIGNALED(status))
        return "ended by signal " + std::to_string(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
}

// One request that comes twice, to the program and to its process group (as
// timeout, a service manager or a closing terminal sends it), closes the run
// once: the settings written and the store's lock gone, never an end by force.
TEST_F(StopRequest, ARequestToTheProgramAndItsGroupIsOne)
{
    const std::pair<int, int> requests[] = {
        {SIGTERM, SIGTERM}, {SIGINT, SIGINT},   {SIGHUP, SIGHUP},
        {SIGHUP, SIGTERM},  {SIGTERM, SIGTERM}, {SIGHUP, SIGTERM},
    };
    for (const auto& [toProgram, toGroup] : requests) {
        SCOPED_TRACE(std::to_string(toProgram) + " to the program, " + std::to_string(toGroup) +
                     " to its group");
        std::filesystem::remove_all(StoreFile().parent_path());
        const pid_t pid = StartProgram(Log(), false);
        ASSERT_GT(pid, 0);
        ASSERT_EQ(e2etest::Devhost({"wait-running", "--timeout", "30000"}).exitCode, 0) << LogText();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ASSERT_EQ(::kill(pid, toProgram), 0);
        ASSERT_EQ(::kill(-pid, toGroup), 0);
        const std::optional<int> status = WaitForEnd(pid);
        ASSERT_TRUE(status) << "no end within a minute" << LogText();
        EXPECT_EQ(Ending(*status), "exit 0") << LogText();
        EXPECT_TRUE(Store().contains("Settings/WindowPos")) << LogText();
        EXPECT_FALSE(std::filesystem::exists(StoreLockFile(StoreFile()))) << "no lock left";
    }
}

// A request its starter ignored, as nohup ignores SIGHUP and a shell SIGINT
// for a job in the background, leaves the run going; the host's close still
// ends it as always.
TEST_F(StopRequest, ASignalIgnoredAtTheStartStaysIgnored)
{
    for (const int ignored : {SIGHUP, SIGINT}) {
        SCOPED_TRACE("ignoring " + std::to_string(ignored));
        std::filesystem::remove_all(StoreFile().parent_path());
        const pid_t pid = StartProgram(Log(), false, ignored);
        ASSERT_GT(pid, 0);
        ASSERT_EQ(e2etest::Devhost({"wait-running", "--timeout", "30000"}).exitCode, 0) << LogText();
        ASSERT_EQ(::kill(pid, ignored), 0);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            ADD_FAILURE() << "the ignored signal ended the run: " << Ending(status) << "\n" << LogText();
            continue;
        }
        EXPECT_EQ(e2etest::Devhost({"status"}).out, "running\n");
        EXPECT_EQ(e2etest::Devhost({"send", "CMD_CLOSE"}).exitCode, 0);
        const std::optional<int> ended = WaitForEnd(pid);
        ASSERT_TRUE(ended) << "no end within a minute" << LogText();
        EXPECT_EQ(Ending(*ended), "exit 0") << LogText();
        EXPECT_TRUE(Store().contains("Settings/WindowPos")) << LogText();
    }
}

// The editor outlives devhost, which started it: made its reaper, the test
// sees how it ended.
class AdoptedEditors
{
  public:
    AdoptedEditors() : m_adopting(::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0) {}
    ~AdoptedEditors() { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }
    AdoptedEditors(const AdoptedEditors&) = delete;
    AdoptedEditors& operator=(const AdoptedEditors&) = delete;
    bool Adopting() const { return m_adopting; }

  private:
    bool m_adopting;
};

// devhost starts the editor with the requests blocked: one sent the moment
// devhost names the editor, while the system may still load it, is kept for
// the run, and closes it as the host's close does.
TEST_F(StopRequest, ARequestAsSoonAsDevhostStartedTheEditorIsKept)
{
    const AdoptedEditors adopted;
    ASSERT_TRUE(adopted.Adopting());
    for (int round = 0; round < 2; ++round) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE("round " + std::to_string(round) + ", signal " + std::to_string(signal));
            std::filesystem::remove_all(StoreFile().parent_path());
            const e2etest::DevhostRun started =
                e2etest::Devhost({"start", "--log", QString::fromStdString(Log().string())});
            ASSERT_TRUE(started.out.starts_with("started ")) << started.err;
            const pid_t pid = std::stoi(started.out.substr(8));
            ASSERT_EQ(::kill(pid, signal), 0);
            const std::optional<int> status = WaitForEnd(pid);
            ASSERT_TRUE(status) << "no end within a minute" << LogText();
            EXPECT_EQ(Ending(*status), "exit 0") << LogText();
            EXPECT_TRUE(Store().contains("Settings/WindowPos")) << LogText();
        }
    }
}

// Whether the program has begun: it has taken SIGTERM, or opened anything
// beyond its standard files and the one file the loader may hold open.
bool HasBegun(pid_t pid)
{
    const std::string proc = "/proc/" + std::to_string(pid);
    std::ifstream status(proc + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("SigCgt:") &&
            ((std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1) != 0)
            return true;
    std::error_code error;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(proc + "/fd", error))
        files += std::stoi(entry.path().filename().string()) > STDERR_FILENO ? 1 : 0;
    return files > 1;
}

// A request sent at a sweep of moments from the program's first instruction
// on closes the run as the host's close does: never an end by the signal,
// the settings written. Without a blocked mask, a request that comes while
// the system still loads the program, before it ran a line of its own, ends
// it as it ends any program; that is the only end by the signal allowed.
class StopRequestSweep : public StopRequest, public testing::WithParamInterface<bool>
{
};

TEST_P(StopRequestSweep, EveryMomentOfTheStartKeepsTheRequest)
{
    const bool blocked = GetParam();
    for (const int delayMs :
         {0, 2, 5, 8, 11, 14, 17, 20, 23, 26, 30, 35, 40, 50, 60, 80, 100, 150, 200, 300, 450}) {
        SCOPED_TRACE("SIGTERM after " + std::to_string(delayMs) + " ms");
        std::filesystem::remove_all(StoreFile().parent_path());
        const pid_t pid = StartProgram(Log(), blocked);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        const bool begun = HasBegun(pid);
        ASSERT_EQ(::kill(pid, SIGTERM), 0);
        const std::optional<int> status = WaitForEnd(pid);
        ASSERT_TRUE(status) << "no end within a minute" << LogText();
        if (WIFSIGNALED(*status)) {
            EXPECT_TRUE(!blocked && !begun) << "ended by signal " << WTERMSIG(*status) << LogText();
            continue;
        }
        ASSERT_TRUE(WIFEXITED(*status));
        EXPECT_EQ(WEXITSTATUS(*status), 0) << LogText();
        EXPECT_TRUE(Store().contains("Settings/WindowPos")) << LogText();
        EXPECT_EQ(LogText().find("ended by force"), std::string::npos) << LogText();
        EXPECT_EQ(e2etest::Devhost({"status"}).out, "not running\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Mask, StopRequestSweep, testing::Bool());

} // namespace
