#pragma once
// Requests to terminate (SIGTERM, SIGINT, SIGHUP). The first ends the main
// loop, so that the run ends as it always does and the host sees the editor
// gone. A run that does not end by itself then, because its close hangs, is
// ended by a second request or after a time limit: the end action runs on
// the watch's own thread, since the main thread may be the one that hangs.
#include <signal.h>

#include <array>
#include <chrono>
#include <functional>
#include <thread>

class CStopSignalWatch
{
  public:
    // quit and end run on the watch's thread; end is expected not to return.
    CStopSignalWatch(std::function<void()> quit, std::function<void()> end, std::chrono::milliseconds limit);
    ~CStopSignalWatch();
    CStopSignalWatch(const CStopSignalWatch&) = delete;
    CStopSignalWatch& operator=(const CStopSignalWatch&) = delete;

    // False when the signals could not be taken over; they then end the
    // process as the system does.
    bool IsWatching() const { return m_thread.joinable(); }

  private:
    enum class Woken { Signal, Done, TimedOut };
    // Blocks until a request comes, the watch is ended or the time passes.
    Woken Wait(int timeoutMs) const;
    void Run() const;

    std::function<void()> m_quit;
    std::function<void()> m_end;
    std::chrono::milliseconds m_limit;
    int m_done[2] = {-1, -1};
    // The handlers before the watch, for SIGTERM, SIGINT and SIGHUP.
    std::array<struct sigaction, 3> m_previous = {};
    std::thread m_thread;
};
