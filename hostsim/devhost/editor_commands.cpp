// Commands that drive a running editor: start it, send it the host's commands,
// wait for its answers, and watch it come and go. They use the command link of
// the private IPC folder ($DISPLAYEDITOR_IPC_DIR, else the user's runtime
// folder) and the host library's two command channels.
#include "hostapi/hostparams.h"
#include "hostsim/devhost/arguments.h"
#include "hostsim/devhost/commandtable.h"
#include "hostsim/devhost/editorlog.h"
#include "hostsim/textcodec.h"
#include "platform/ipcfd.h"
#include "platform/ipclink.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

extern char** environ;

namespace devhost {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kHostToEditor = 2;
constexpr int kEditorToHost = 1;
constexpr int kDefaultTimeoutMs = 10000;

int Fail(const std::string& message)
{
    std::cerr << "devhost: " << message << "\n";
    return kFailed;
}

// The link, or nullopt after printing why the IPC folder or its objects are refused.
std::optional<plat::CommandLink> OpenLink()
{
    std::string error;
    std::optional<plat::IpcDir> dir = plat::IpcDir::OpenDefault(&error);
    std::optional<plat::CommandLink> link = dir ? plat::CommandLink::Open(*dir, &error) : std::nullopt;
    if (!link)
        Fail(error);
    return link;
}

// Parses the --timeout option of a waiting command; nullopt after a usage message.
std::optional<std::chrono::milliseconds> TimeoutOf(Arguments& args, std::string_view command)
{
    const std::optional<int> ms = args.IntOption("--timeout", 0, 24 * 3600 * 1000);
    if (!args.Ok()) {
        std::cerr << "devhost: " << args.Error() << "\n";
        Usage(command);
        return std::nullopt;
    }
    return std::chrono::milliseconds(ms.value_or(kDefaultTimeoutMs));
}

int SendText(const std::string& text, std::chrono::milliseconds timeout)
{
    std::optional<plat::CommandLink> link = OpenLink();
    if (!link)
        return kFailed;
    const auto noEditor = [&] { return Fail("no editor runs: the command \"" + text + "\" was not sent"); };
    if (!link->EditorAlive())
        return noEditor();
    // Asked again under the channel mutex, where a starting editor takes its
    // mark and drops what was sent before it.
    bool alive = true;
    VIZUrizezeZodaveRez host;
    const auto write = [&] {
        alive = link->EditorAlive();
        return alive && host.WriteCommand(HostFolder().string(), text, kHostToEditor);
    };
    switch (link->Send(link->Command(), write, plat::DeadlineAfter(timeout))) {
    case plat::CommandLink::SendResult::Sent:
        return kOk;
    case plat::CommandLink::SendResult::TimedOut:
        return Fail("the editor did not take the previous command within " + std::to_string(timeout.count()) +
                    " ms");
    case plat::CommandLink::SendResult::Failed:
        break;
    }
    if (!alive)
        return noEditor();
    return Fail("the command \"" + text +
                "\" was not written (a command is 1 to 256 printable ASCII characters)");
}

// send CMD_SEL_DISPLAY N | CMD_CLOSE | CMD_UPDATE_LINKS | CMD_POPUP
int Send(const std::vector<std::string>& words)
{
    Arguments args(words, {"--timeout"});
    const std::optional<std::chrono::milliseconds> timeout = TimeoutOf(args, "send");
    if (!timeout)
        return kUsage;
    const std::vector<std::string>& w = args.Words();
    if (w.size() == 2 && w[0] == "CMD_SEL_DISPLAY") {
        const auto level = hostsim::ParseDecimal(w[1], INT32_MIN, INT32_MAX);
        if (!level)
            return Usage("send");
        return SendText("CMD_SEL_DISPLAY " + std::to_string(*level), *timeout);
    }
    if (w.size() == 1 && (w[0] == "CMD_CLOSE" || w[0] == "CMD_UPDATE_LINKS" || w[0] == "CMD_POPUP"))
        return SendText(w[0], *timeout);
    return Usage("send");
}

int SendRaw(const std::vector<std::string>& words)
{
    Arguments args(words, {"--timeout"});
    const std::optional<std::chrono::milliseconds> timeout = TimeoutOf(args, "send-raw");
    if (!timeout || args.Words().size() != 1)
        return Usage("send-raw");
    return SendText(args.Words()[0], *timeout);
}

int WaitResponse(const std::vector<std::string>& words)
{
    Arguments args(words, {"--timeout"});
    const std::optional<std::chrono::milliseconds> timeout = TimeoutOf(args, "wait-response");
    if (!timeout || !args.Words().empty())
        return Usage("wait-response");
    std::optional<plat::CommandLink> link = OpenLink();
    if (!link)
        return kFailed;
    VIZUrizezeZodaveRez host;
    std::string text;
    const auto read = [&] { return host.ReadCommand(HostFolder().string(), text, kEditorToHost); };
    const plat::WaitResult result = link->Receive(link->Response(), read, plat::DeadlineAfter(*timeout));
    if (result == plat::WaitResult::TimedOut)
        return Fail("no response within " + std::to_string(timeout->count()) + " ms");
    if (result != plat::WaitResult::Signalled)
        return Fail("waiting for the response failed");
    std::cout << text << "\n";
    return kOk;
}

int Status(const std::vector<std::string>& words)
{
    if (!words.empty())
        return Usage("status");
    std::optional<plat::CommandLink> link = OpenLink();
    if (!link)
        return kFailed;
    const bool set = link->Running().IsSet();
    const bool alive = link->EditorAlive();
    std::cout << (alive ? "running"
                  : set ? "not running (ended without resetting DisplayEditorRunning)"
                        : "not running")
              << "\n";
    return alive ? kOk : kFailed;
}

// The editor holds the alive mutex before it sets the event, so an event set
// while nobody holds the mutex was left by an editor that died; it is reset
// with the mutex held, which no starting editor can pass.
bool RunningNow(plat::CommandLink& link)
{
    if (!link.Running().IsSet())
        return false;
    std::optional<plat::NamedMutexLock> probe = link.Alive().TryLock(0ms);
    if (!probe)
        return true;
    link.Running().Reset();
    return false;
}

int WaitRunning(const std::vector<std::string>& words)
{
    Arguments args(words, {"--timeout"});
    const std::optional<std::chrono::milliseconds> timeout = TimeoutOf(args, "wait-running");
    if (!timeout || !args.Words().empty())
        return Usage("wait-running");
    std::optional<plat::CommandLink> link = OpenLink();
    if (!link)
        return kFailed;
    const plat::IpcDeadline deadline = plat::DeadlineAfter(*timeout);
    while (!RunningNow(*link)) {
        const plat::WaitResult r = link->Running().WaitUntil(deadline);
        if (r == plat::WaitResult::TimedOut)
            return Fail("the editor was not running within " + std::to_string(timeout->count()) + " ms");
        if (r != plat::WaitResult::Signalled)
            return Fail("waiting for the editor failed");
    }
    std::cout << "running\n";
    return kOk;
}

int WaitExit(const std::vector<std::string>& words)
{
    Arguments args(words, {"--timeout"});
    const std::optional<std::chrono::milliseconds> timeout = TimeoutOf(args, "wait-exit");
    if (!timeout || !args.Words().empty())
        return Usage("wait-exit");
    std::optional<plat::CommandLink> link = OpenLink();
    if (!link)
        return kFailed;
    // The alive mutex comes free when the editor's process ends, however it ends.
    if (!link->Alive().LockUntil(plat::DeadlineAfter(*timeout)))
        return Fail("the editor was still running after " + std::to_string(timeout->count()) + " ms");
    std::cout << (link->Running().IsSet() ? "ended without resetting DisplayEditorRunning" : "ended") << "\n";
    return kOk;
}

// The environment of the editor: ours, with the host and IPC folders set.
std::vector<std::string> EditorEnvironment(const fs::path& ipcFolder)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        if (!entry.starts_with("DISPLAYEDITOR_HOST_DIR=") && !entry.starts_with("DISPLAYEDITOR_IPC_DIR="))
            env.emplace_back(entry);
    }
    env.push_back("DISPLAYEDITOR_HOST_DIR=" + fs::absolute(HostFolder()).string());
    env.push_back("DISPLAYEDITOR_IPC_DIR=" + ipcFolder.string());
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// start [--editor PATH] [--log FILE] [ARGUMENTS...]: the editor runs on in a
// session of its own; its output goes to FILE, else nowhere, so that nobody
// reading devhost's output waits for the editor too.
int Start(const std::vector<std::string>& words)
{
    Arguments args(words, {"--editor", "--log"});
    if (!args.Ok())
        return Usage("start");
    std::string error;
    const std::optional<plat::IpcDir> dir = plat::IpcDir::OpenDefault(&error);
    std::optional<plat::CommandLink> link = dir ? plat::CommandLink::Open(*dir, &error) : std::nullopt;
    if (!link)
        return Fail(error);
    // The editor would refuse them too, but only in a window.
    if (VIZUrizezeZodaveRez host; !host.Read(HostFolder().string()) && !host.GetRefusal().empty())
        return Fail(host.GetRefusal());
    // A second editor on the folder would take the host's commands and its
    // close, and leave the first one running with no host.
    if (link->EditorAlive())
        return Fail("an editor runs already on the IPC folder " + dir->Path().string() +
                    "; none was started");
    const fs::path editor =
        args.Option("--editor")
            .value_or((fs::read_symlink("/proc/self/exe").parent_path() / "displayeditor").string());
    const std::string log = args.Option("--log").value_or("/dev/null");
    // Opened here, so that what cannot take the output is refused with the
    // reason before anything starts.
    std::string why;
    const plat::UniqueFd output = OpenEditorLog(log, why);
    if (!output.Valid())
        return Fail("cannot open the log " + log + ": " + why);

    std::vector<std::string> argv = {editor.string()};
    argv.insert(argv.end(), args.Words().begin(), args.Words().end());
    std::vector<std::string> env = EditorEnvironment(dir->Path());
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, output.Get(), STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    ::posix_spawnattr_init(&attributes);
    // Blocked until the editor's own code takes them: a request sent while
    // the system still loads it is kept for the run, not the end of it.
    sigset_t stops;
    ::sigemptyset(&stops);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaddset(&stops, signal);
    ::posix_spawnattr_setsigmask(&attributes, &stops);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, editor.c_str(), &actions, &attributes, Pointers(argv).data(),
                                 Pointers(env).data());
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return Fail("cannot start " + editor.string() + ": " + std::strerror(rc));
    std::cout << "started " << pid << "\n";
    return kOk;
}

const CommandRegistration kCommands{
    {"start", "[--editor PATH] [--log FILE] [ARGUMENTS...]",
     "starts the editor (next to devhost, or PATH) with the host and IPC folders set; prints its process id; "
     "fails while an editor runs",
     &Start},
    {"send", "CMD_SEL_DISPLAY N | CMD_CLOSE | CMD_UPDATE_LINKS | CMD_POPUP [--timeout MS]",
     "sends a host command; waits first until the editor took the previous one; fails when no editor runs",
     &Send},
    {"send-raw", "TEXT [--timeout MS]", "sends any text as a host command", &SendRaw},
    {"wait-response", "[--timeout MS]",
     "waits for the editor's next command (CMD_EXPORT N, CMD_POPUP_MATRIX) and prints it; fails at the "
     "time-out",
     &WaitResponse},
    {"status", "", "prints whether the editor runs; exit code 0 when it does", &Status},
    {"wait-running", "[--timeout MS]", "waits until the editor runs", &WaitRunning},
    {"wait-exit", "[--timeout MS]", "waits until the editor's process has ended", &WaitExit},
};

} // namespace

} // namespace devhost
