#pragma once
// Tests that need a second process start their own test program again in peer
// mode: main() then runs the registered peer function instead of the tests.
// A peer talks back through its standard output, one line at a time.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace detest {

using PeerFunction = int (*)(const std::vector<std::string>& args);

struct PeerRegistration
{
    PeerRegistration(const char* name, PeerFunction function);
};

// DETEST_PEER(Name) { ... return exitCode; } defines a peer; args holds what
// the test passed to PeerProcess.
#define DETEST_PEER(name)                                                                                    \
    static int name(const std::vector<std::string>& args);                                                   \
    static const ::detest::PeerRegistration name##Registration(#name, name);                                 \
    static int name([[maybe_unused]] const std::vector<std::string>& args)

// First thing in main(): runs the peer that argv asks for and gives its exit code.
std::optional<int> RunPeerIfAsked(int argc, char** argv);

// Writes one line to the test that started this peer.
void PeerSay(std::string_view line);

class PeerProcess
{
  public:
    PeerProcess(const std::string& name, const std::vector<std::string>& args);
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;
    ~PeerProcess(); // kills a peer that still runs

    pid_t Pid() const { return m_pid; }
    bool Started() const { return m_pid > 0; }

    // The next line the peer said; nullopt at the time-out or when it closed its output.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Exit code, 128 + signal number when killed, nullopt at the time-out.
    std::optional<int> Wait(std::chrono::milliseconds timeout = std::chrono::seconds(60));
    void Kill(int signal);

  private:
    pid_t m_pid = -1;
    int m_output = -1;
    int m_pidfd = -1;
    std::string m_buffer;
    std::optional<int> m_exit;
};

} // namespace detest
