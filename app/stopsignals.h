#pragma once
// The program's signals. A write past the file-size limit fails and is said
// as a full disk: the signal the system sends for it would end the run, work
// and all, and leave the write's temporary behind.
//
// Requests to terminate (SIGTERM, SIGINT, SIGHUP) are taken from the first
// lines of the program on: until a watch follows them, they are kept, never
// lost and never the end of the run. One the program's starter ignored stays
// ignored (nohup, a shell's background job). The first request asks the run
// to close as the host's close does. A run that does not end by itself then,
// because its close hangs, is ended by a second request or after a time
// limit: the end action runs on the watch's own thread, since the main thread
// may be the one that hangs.
//
// Many senders deliver one request twice, to the process and to its process
// group (a closing terminal, timeout, service managers): what comes within
// kOneRequest of the first request is that request again, never a second.
#include <signal.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

void IgnoreFileSizeSignal();

inline constexpr std::chrono::milliseconds kOneRequest{1000};

// Takes the requests to terminate, also where the program's starter left
// them blocked, and keeps each until a watch follows it; false when they
// could not be taken. Those ignored when taken are left ignored. Requests
// kept from an earlier watch's time are dropped.
bool TakeStopSignals();
// Gives them back as they were before: a request then ends the process.
void ReleaseStopSignals();
// "SIGTERM" and the like.
const char* StopSignalName(int signal);

// Why a run is ended by force, and the request that did it.
struct ForcedEnd
{
    enum class Cause {
        SecondRequest, // asked again, kOneRequest or more after the first, while the close went on
        CloseTooLong,  // the close did not end within the limit
    };
    Cause cause;
    int signal;
};

class CStopSignalWatch
{
  public:
    // quit and end run on the watch's thread; end is expected not to return.
    // Requests taken before the watch are followed as soon as it starts.
    CStopSignalWatch(std::function<void()> quit, std::function<void(ForcedEnd)> end,
                     std::chrono::milliseconds limit);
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
    struct Wake
    {
        Woken what;
        int signal = 0;
    };
    static constexpr char kDone = 'd';
    static constexpr char kHeld = 'h';
    static constexpr char kKept = 'k';

    void Tell(char what) const;
    // Blocks until a request or word of the run comes, or the time passes.
    Wake Wait(int timeoutMs) const;
    // After the first request, made by signal: true when the user kept the
    // run and the watch goes on.
    bool Follow(int signal) const;
    void Run() const;

    std::function<void()> m_quit;
    std::function<void(ForcedEnd)> m_end;
    std::chrono::milliseconds m_limit;
    std::atomic<bool> m_held{false};
    int m_control[2] = {-1, -1};
    std::thread m_thread;
};
