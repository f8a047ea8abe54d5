#include "app/stopsignals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

constexpr std::array<int, 3> kStopSignals = {SIGTERM, SIGINT, SIGHUP};

// The handler may only write: one byte per request to the watch's thread.
int g_signalPipe[2] = {-1, -1};

void OnStopSignal(int)
{
    const int saved = errno;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

void CloseBoth(int (&fds)[2])
{
    for (int& fd : fds) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

} // namespace

void IgnoreFileSizeSignal()
{
    ::signal(SIGXFSZ, SIG_IGN);
}

CStopSignalWatch::CStopSignalWatch(std::function<void()> quit, std::function<void()> end,
                                   std::chrono::milliseconds limit)
    : m_quit(std::move(quit)), m_end(std::move(end)), m_limit(limit)
{
    if (g_signalPipe[0] >= 0 || ::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    if (::pipe2(m_control, O_CLOEXEC) != 0) {
        CloseBoth(g_signalPipe);
        return;
    }
    m_thread = std::thread([this] { Run(); });
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
        ::sigaction(kStopSignals[i], &action, &m_previous[i]);
}

CStopSignalWatch::~CStopSignalWatch()
{
    if (!m_thread.joinable())
        return;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
        ::sigaction(kStopSignals[i], &m_previous[i], nullptr);
    Tell(kDone);
    m_thread.join();
    CloseBoth(m_control);
    CloseBoth(g_signalPipe);
}

void CStopSignalWatch::Hold(bool held)
{
    m_held = held;
    Tell(kHeld);
}

void CStopSignalWatch::Tell(char what) const
{
    if (m_control[1] < 0)
        return;
    [[maybe_unused]] const ssize_t written = ::write(m_control[1], &what, 1);
}

CStopSignalWatch::Woken CStopSignalWatch::Wait(int timeoutMs) const
{
    pollfd watch[2] = {{m_control[0], POLLIN, 0}, {g_signalPipe[0], POLLIN, 0}};
    int ready = 0;
    while ((ready = ::poll(watch, 2, timeoutMs)) < 0 && errno == EINTR) {
    }
    if (ready < 0)
        return Woken::Done;
    if (ready == 0)
        return Woken::TimedOut;
    char byte = 0;
    if ((watch[0].revents & POLLIN) == 0) {
        [[maybe_unused]] const ssize_t got = ::read(g_signalPipe[0], &byte, 1);
        return Woken::Signal;
    }
    if (::read(m_control[0], &byte, 1) != 1)
        return Woken::Done;
    switch (byte) {
    case kHeld:
        return Woken::Held;
    case kKept:
        return Woken::Kept;
    default:
        return Woken::Done;
    }
}

bool CStopSignalWatch::Follow() const
{
    const auto timeout = [this] { return m_held ? -1 : static_cast<int>(m_limit.count()); };
    for (;;) {
        switch (Wait(timeout())) {
        case Woken::Done:
            return false;
        case Woken::Signal:
        case Woken::TimedOut:
            m_end();
            return false;
        case Woken::Held:
            break;
        case Woken::Kept:
            return true;
        }
    }
}

void CStopSignalWatch::Run() const
{
    for (;;) {
        switch (Wait(-1)) {
        case Woken::Done:
            return;
        case Woken::Signal:
            m_quit();
            if (!Follow())
                return;
            break;
        default:
            // Word of a request already followed to its end.
            break;
        }
    }
}
