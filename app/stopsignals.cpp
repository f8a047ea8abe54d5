/*
 * Turns requests to terminate into bytes in a pipe and follows them on a thread of its own.
 * TakeStopSignals installs the handler early, and bytes wait in the pipe until a CStopSignalWatch
 * exists. Its thread polls that pipe and a control pipe, through which Hold, Kept and the
 * destructor speak to it. Run answers a first request with m_quit, then Follow waits for the run
 * to end, a second request or the time limit.
 */
#include "app/stopsignals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

namespace {

constexpr std::array<int, 3> kStopSignals = {SIGTERM, SIGINT, SIGHUP};

// The handler may only write: one byte per request, its signal's number.
// The pipe is made once and kept for the process's life, so that a handler
// never writes to a descriptor that was closed and reused.
int g_signalPipe[2] = {-1, -1};
// Keeps a second call of TakeStopSignals from saving the program's own handler as a previous one.
bool g_taken = false;
// The handlers before the program took the requests.
std::array<struct sigaction, kStopSignals.size()> g_previous = {};

void OnStopSignal(int signal)
{
    // The interrupted code may be about to read errno, which write can change.
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

// Ignored by whoever started the program (nohup, a shell's background job),
// which means the run to go on past it.
bool IsIgnored(const struct sigaction& action)
{
    // sa_handler holds a value only without SA_SIGINFO, so the flag is tested first.
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

// The read end does not block, so the loop ends once the pipe is empty.
void DropKeptRequests()
{
    char bytes[64];
    while (::read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
    }
}

} // namespace

void IgnoreFileSizeSignal()
{
    ::signal(SIGXFSZ, SIG_IGN);
}

bool TakeStopSignals()
{
    if (g_taken)
        return true;
    // The handler must never block, so on a full pipe its byte is dropped. A pipe from an earlier
    // taking is used again.
    if (g_signalPipe[0] < 0 && ::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    // Emptied before the handlers go in, so no request of the new time is lost.
    DropKeptRequests();
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t stops;
    ::sigemptyset(&stops);
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
        ::sigaction(kStopSignals[i], nullptr, &g_previous[i]);
        if (IsIgnored(g_previous[i]))
            continue;
        ::sigaction(kStopSignals[i], &action, nullptr);
        ::sigaddset(&stops, kStopSignals[i]);
    }
    // A request made while they were blocked comes now, to the handler.
    ::pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
    g_taken = true;
    return true;
}

void ReleaseStopSignals()
{
    if (!g_taken)
        return;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
        if (!IsIgnored(g_previous[i]))
            ::sigaction(kStopSignals[i], &g_previous[i], nullptr);
    g_taken = false;
}

const char* StopSignalName(int signal)
{
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

CStopSignalWatch::CStopSignalWatch(std::function<void()> quit, std::function<void(ForcedEnd)> end,
                                   std::chrono::milliseconds limit)
    : m_quit(std::move(quit)), m_end(std::move(end)), m_limit(limit)
{
    if (!TakeStopSignals())
        return;
    // This pipe blocks, but Wait reads it only after poll reports data.
    if (::pipe2(m_control, O_CLOEXEC) != 0) {
        ReleaseStopSignals();
        return;
    }
    m_thread = std::thread([this] { Run(); });
}

CStopSignalWatch::~CStopSignalWatch()
{
    if (!m_thread.joinable())
        return;
    // The signals go back first, then the thread is told and joined. The pipe is closed only after
    // that, as the thread polls it to its end.
    ReleaseStopSignals();
    Tell(kDone);
    m_thread.join();
    for (int& fd : m_control) {
        ::close(fd);
        fd = -1;
    }
}

void CStopSignalWatch::Hold(bool held)
{
    // Stored before the word is sent, so the woken thread finds the new value.
    m_held = held;
    Tell(kHeld);
}

void CStopSignalWatch::Tell(char what) const
{
    if (m_control[1] < 0)
        return;
    [[maybe_unused]] const ssize_t written = ::write(m_control[1], &what, 1);
}

CStopSignalWatch::Wake CStopSignalWatch::Wait(int timeoutMs) const
{
    pollfd watch[2] = {{m_control[0], POLLIN, 0}, {g_signalPipe[0], POLLIN, 0}};
    int ready = 0;
    // SA_RESTART does not resume poll. If a stop signal broke it off, the byte is already in the
    // pipe and the next poll returns at once.
    while ((ready = ::poll(watch, 2, timeoutMs)) < 0 && errno == EINTR) {
    }
    if (ready < 0)
        return {Woken::Done};
    if (ready == 0)
        return {Woken::TimedOut};
    char byte = 0;
    // When both pipes are ready, the run's own word goes first.
    if ((watch[0].revents & POLLIN) == 0) {
        if (::read(g_signalPipe[0], &byte, 1) != 1)
            return {Woken::Held}; // nothing there after all: look again
        return {Woken::Signal, static_cast<unsigned char>(byte)};
    }
    if (::read(m_control[0], &byte, 1) != 1)
        return {Woken::Done};
    switch (byte) {
    case kHeld:
        return {Woken::Held};
    case kKept:
        return {Woken::Kept};
    default:
        return {Woken::Done};
    }
}

bool CStopSignalWatch::Follow(int signal) const
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point first = Clock::now();
    Clock::time_point limitFrom = first;
    for (;;) {
        int timeout = -1;
        if (!m_held) {
            // Rounded up, so that 0.4 ms left waits 1 ms instead of ending too soon.
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(limitFrom + m_limit - Clock::now());
            timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
        }
        const Wake wake = Wait(timeout);
        switch (wake.what) {
        case Woken::Done:
            return false;
        case Woken::Signal:
            // A signal 300 ms after the first is the same request; one after 1500 ms ends the run.
            if (Clock::now() - first < kOneRequest)
                break;
            m_end({ForcedEnd::Cause::SecondRequest, wake.signal});
            return false;
        case Woken::TimedOut:
            m_end({ForcedEnd::Cause::CloseTooLong, signal});
            return false;
        case Woken::Held:
            // Holding and letting go both arrive here; the loop's top reads m_held to tell which.
            limitFrom = Clock::now();
            break;
        case Woken::Kept:
            return true;
        }
    }
}

void CStopSignalWatch::Run() const
{
    for (;;) {
        // Without a pending request there is no time limit, so TimedOut cannot come here.
        const Wake wake = Wait(-1);
        switch (wake.what) {
        case Woken::Done:
            return;
        case Woken::Signal:
            m_quit();
            if (!Follow(wake.signal))
                return;
            break;
        default:
            // Word of a request already followed to its end.
            break;
        }
    }
}
