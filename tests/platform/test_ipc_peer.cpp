// The peer side of the IPC tests: runs the steps the test passed, in order.
#include "platform/ipcevent.h"
#include "platform/ipcmutex.h"
#include "tests/platform/test_ipc_support.h"

#include <unistd.h>

#include <chrono>
#include <map>
#include <sstream>
#include <thread>

namespace {

// Cuts a step at its colons: "wait:E:50" gives {"wait", "E", "50"}. An empty step gives no parts,
// and Run reads the first part unchecked, so a step needs at least one character. A say text ends
// at its first colon.
std::vector<std::string> Split(const std::string& step)
{
    std::vector<std::string> parts;
    std::istringstream in(step);
    for (std::string part; std::getline(in, part, ':');)
        parts.push_back(part);
    return parts;
}

// Keeps the events, mutexes and locks it opens from one step to the next, so a lock taken by one
// step is still held while later steps run.
class Script
{
  public:
    explicit Script(plat::IpcDir dir) : m_dir(std::move(dir)) {}

    // The outcome to print, or empty when the step is unknown or failed.
    std::string Run(const std::vector<std::string>& p)
    {
        const std::string& op = p[0];
        if (op == "say")
            return p.at(1);
        if (op == "sleep" && p.size() > 1) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(p[1])));
            return "slept";
        }
        // pause() returns after a handled signal, so the loop is what keeps the peer asleep until
        // it is killed.
        if (op == "sleep")
            for (;;)
                ::pause();
        // The lock is stored under the mutex's name so that it outlives this step. An empty
        // optional gives the empty, failed outcome.
        if (op == "lock")
            return (m_locks[p.at(1)] = Mutex(p.at(1)).Lock()) ? "locked" : "";
        // Erasing destroys the stored lock object. A name that holds no lock gives the same
        // outcome.
        if (op == "unlock") {
            m_locks.erase(p.at(1));
            return "unlocked";
        }
        // Opens the event before the remaining steps are told apart, which is why "create" has
        // nothing left to do.
        plat::NamedEvent& event = Event(p.at(1));
        if (op == "create")
            return "created";
        if (op == "set")
            return event.Set() ? "set" : "";
        if (op == "reset")
            return event.Reset() ? "reset" : "";
        if (op == "isset")
            return event.IsSet() ? "1" : "0";
        if (op == "wait") {
            const plat::WaitResult r =
                p.size() > 2 ? event.Wait(std::chrono::milliseconds(std::stoi(p[2]))) : event.Wait();
            return r == plat::WaitResult::Signalled  ? "signalled"
                   : r == plat::WaitResult::TimedOut ? "timeout"
                                                     : "";
        }
        return "";
    }

  private:
    plat::NamedEvent& Event(const std::string& name)
    {
        // Later steps on the same name reuse the object opened first.
        auto it = m_events.find(name);
        if (it == m_events.end())
            it = m_events.emplace(name, plat::NamedEvent::Create(m_dir, name).value()).first;
        return it->second;
    }
    plat::NamedMutex& Mutex(const std::string& name)
    {
        auto it = m_mutexes.find(name);
        if (it == m_mutexes.end())
            it = m_mutexes.emplace(name, plat::NamedMutex::Create(m_dir, name).value()).first;
        return it->second;
    }

    plat::IpcDir m_dir;
    std::map<std::string, plat::NamedEvent> m_events;
    std::map<std::string, plat::NamedMutex> m_mutexes;
    // Declared last, so destroyed first: the locks go before the mutexes they were taken from.
    std::map<std::string, std::optional<plat::NamedMutexLock>> m_locks;
};

} // namespace

DETEST_PEER(IpcScript)
{
    // The first argument is the IPC folder, the rest are steps. The peer returns 3 without a
    // folder and 1 at the first failed step, leaving the later steps undone.
    std::optional<plat::IpcDir> dir = plat::IpcDir::Open(args.at(0));
    if (!dir)
        return 3;
    Script script(std::move(*dir));
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string outcome = script.Run(Split(args[i]));
        if (outcome.empty()) {
            detest::PeerSay("failed " + args[i]);
            return 1;
        }
        detest::PeerSay(outcome);
    }
    return 0;
}
