#pragma once
// Wakes threads that block in an IPC wait so that they can be stopped and
// joined, e.g. the worker that waits for host commands when the program ends.
#include "platform/ipcfd.h"

#include <chrono>
#include <optional>

namespace plat {

class StopSignal
{
  public:
    StopSignal();

    // Once triggered it stays triggered: every wait that watches it returns
    // at once, also waits that start later.
    void Trigger();
    bool IsTriggered() const;
    // Sleeps for timeout unless triggered; true when triggered.
    bool WaitFor(std::chrono::milliseconds timeout) const;

    // Readable once triggered; for poll().
    int Fd() const { return m_fd.Get(); }

  private:
    UniqueFd m_fd;
};

// The moment a timed wait gives up; none waits for ever.
using IpcDeadline = std::optional<std::chrono::steady_clock::time_point>;

inline IpcDeadline DeadlineAfter(std::chrono::milliseconds timeout)
{
    return std::chrono::steady_clock::now() + timeout;
}

} // namespace plat
