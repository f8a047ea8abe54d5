/*
 * Starts the running test program again as a second process and calls a function registered by
 * name there. PeerRegistration objects fill a map, in which RunPeerIfAsked() looks up the name
 * from the command line. PeerProcess puts the child's standard output on a pipe, so what PeerSay()
 * writes there comes out of ReadLine(). Once Wait() has collected the exit code it stays in
 * m_exit, and later calls neither wait nor signal again.
 */
#include "tests/support/peer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

extern char** environ;

namespace detest {

namespace {

constexpr const char* kPeerFlag = "--detest-peer";

// Built on first use, so static registrations in other source files find the map ready whatever
// order they run in.
std::map<std::string, PeerFunction>& Registry()
{
    static std::map<std::string, PeerFunction> registry;
    return registry;
}

bool WaitReadable(int fd, std::chrono::milliseconds timeout)
{
    pollfd pfd{fd, POLLIN, 0};
    int rc;
    while ((rc = ::poll(&pfd, 1, static_cast<int>(timeout.count()))) < 0 && errno == EINTR) {
    }
    // A closed pipe also counts as ready, since poll reports a hang-up unasked; the read that
    // follows then gives 0.
    return rc > 0;
}

} // namespace

PeerRegistration::PeerRegistration(const char* name, PeerFunction function)
{
    Registry()[name] = function;
}

std::optional<int> RunPeerIfAsked(int argc, char** argv)
{
    if (argc < 3 || std::strcmp(argv[1], kPeerFlag) != 0)
        return std::nullopt;
    const auto it = Registry().find(argv[2]);
    if (it == Registry().end()) {
        std::fprintf(stderr, "no peer named %s\n", argv[2]);
        return 2;
    }
    return it->second(std::vector<std::string>(argv + 3, argv + argc));
}

void PeerSay(std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // Standard output to a pipe is buffered in blocks, so without the flush the line could stay
    // here while the test waits for it.
    std::fflush(stdout);
}

PeerProcess::PeerProcess(const std::string& name, const std::vector<std::string>& args)
{
    int fds[2];
    // Close-on-exec keeps both ends out of the started program; only the copy made by dup2 on
    // standard output survives there.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return;
    std::vector<std::string> words = {"/proc/self/exe", kPeerFlag, name};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    const int rc = ::posix_spawn(&m_pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // The parent's write end is closed by now; left open, it would keep ReadLine() from ever
    // seeing the end of the output.
    m_output = fds[0];
    if (rc != 0) {
        m_pid = -1;
        return;
    }
    m_pidfd = static_cast<int>(::syscall(SYS_pidfd_open, m_pid, 0));
}

PeerProcess::~PeerProcess()
{
    if (Started() && !m_exit) {
        Kill(SIGKILL);
        Wait();
    }
    if (m_output >= 0)
        ::close(m_output);
    if (m_pidfd >= 0)
        ::close(m_pidfd);
}

std::optional<std::string> PeerProcess::ReadLine(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The buffer comes before the clock, so a line already received is returned even with no
        // time left. After "a\nb\nc" two calls give "a" and "b", while "c" waits for its newline.
        if (const std::size_t end = m_buffer.find('\n'); end != std::string::npos) {
            std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !WaitReadable(m_output, left))
            return std::nullopt;
        char chunk[4096];
        const ssize_t n = ::read(m_output, chunk, sizeof chunk);
        if (n <= 0)
            return std::nullopt;
        m_buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

std::optional<int> PeerProcess::Wait(std::chrono::milliseconds timeout)
{
    if (m_exit || !Started())
        return m_exit;
    // A pidfd becomes readable when the process ends, which gives waitpid a time-out. Without a
    // pidfd the call below blocks until the peer ends.
    if (m_pidfd >= 0 && !WaitReadable(m_pidfd, timeout))
        return std::nullopt;
    int status = 0;
    if (::waitpid(m_pid, &status, 0) != m_pid)
        return std::nullopt;
    // A peer killed by SIGKILL (9) gives 137.
    m_exit = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    return m_exit;
}

void PeerProcess::Kill(int signal)
{
    // Once the peer has been waited for, its pid may belong to another process, so no signal goes
    // out.
    if (Started() && !m_exit)
        ::kill(m_pid, signal);
}

} // namespace detest
