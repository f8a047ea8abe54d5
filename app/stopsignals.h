#pragma once
// The program's signals. A write past the file-size limit fails and is said
// as a full disk: the signal the system sends for it would end the run, work
// and all, and leave the write's temporary behind.
//
// Requests to terminate (SIGTERM, SIGINT, SIGHUP). The first asks the run to
// close as the host's close does. A run that does not end by itself then,
// because its close hangs, is ended by a second request or after a time
// limit: the end action runs on the watch's own thread, since the main
// thread may be the one that hangs.
#include <signal.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

void IgnoreFileSizeSignal();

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

    // Said from any thread. While the run holds requests (the start still
    // goes on, or a question waits for the user), a request has no time
    // limit; when it lets go, the limit counts anew.
    void Hold(bool held);
    // The user kept the run: the next request is a first one again.
    void Kept() const { Tell(kKept); }

  private:
    enum class Woken { Signal, Done, TimedOut, Held, Kept };
    static constexpr char kDone = 'd';
    static constexpr char kHeld = 'h';
    static constexpr char kKept = 'k';

    void Tell(char what) const;
    // Blocks until a request or word of the run comes, or the time passes.
    Woken Wait(int timeoutMs) const;
    // After the first request: true when the user kept the run and the
    // watch goes on.
    bool Follow() const;
    void Run() const;

    std::function<void()> m_quit;
    std::function<void()> m_end;
    std::chrono::milliseconds m_limit;
    std::atomic<bool> m_held{false};
    int m_control[2] = {-1, -1};
    // The handlers before the watch, for SIGTERM, SIGINT and SIGHUP.
    std::array<struct sigaction, 3> m_previous = {};
    std::thread m_thread;
};
