/*
 * Waits for a change of an open file by polling an inotify descriptor and the stop signal
 * together. Create sets up the watch, Wait sleeps, and Drain empties the queue so that the next
 * Wait needs a new change. What the events say is dropped: a caller learns that something changed,
 * not what.
 */
#include "platform/ipcwatch.h"

#include <poll.h>
#include <sys/inotify.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <string>

namespace plat {

namespace {

// nullopt: no deadline; otherwise the time left, never negative.
std::optional<timespec> TimeLeft(const IpcDeadline& deadline)
{
    if (!deadline)
        return std::nullopt;
    const auto left = *deadline - std::chrono::steady_clock::now();
    const auto ns = std::max<std::chrono::nanoseconds::rep>(
        0, std::chrono::duration_cast<std::chrono::nanoseconds>(left).count());
    // With 1.5 s left this gives 1 s and 500000000 ns.
    return timespec{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
}

} // namespace

std::optional<FileWatch> FileWatch::Create(int fd, std::uint32_t mask)
{
    UniqueFd inotify(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (!inotify.Valid())
        return std::nullopt;
    // Through /proc the watch lands on the inode this descriptor holds, even
    // if the name has been replaced since it was opened.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::inotify_add_watch(inotify.Get(), self.c_str(), mask) < 0)
        return std::nullopt;
    return FileWatch(std::move(inotify));
}

// The descriptor does not block, so EAGAIN is the normal end of the queue. An end of file or
// another error gives false, which Wait reports as Failed.
bool FileWatch::Drain() const
{
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_inotify.Get(), buffer, sizeof buffer);
        if (n > 0)
            continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

WatchResult FileWatch::Wait(const IpcDeadline& deadline, const StopSignal* stop) const
{
    for (;;) {
        const std::optional<timespec> left = TimeLeft(deadline);
        // A ppoll that runs out of time sets no revents, so the loop comes round to this test.
        if (left && left->tv_sec == 0 && left->tv_nsec == 0)
            return WatchResult::TimedOut;
        pollfd fds[2] = {{m_inotify.Get(), POLLIN, 0}, {stop ? stop->Fd() : -1, POLLIN, 0}};
        const int n = ::ppoll(fds, stop ? 2 : 1, left ? &*left : nullptr, nullptr);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return WatchResult::Failed;
        }
        // Stop goes before the file: when both are ready the result is Stopped, and the queued
        // events stay for a later Wait.
        if (stop && (fds[1].revents & POLLIN))
            return WatchResult::Stopped;
        if (fds[0].revents & POLLIN)
            return Drain() ? WatchResult::Changed : WatchResult::Failed;
        if (fds[0].revents != 0)
            return WatchResult::Failed;
    }
}

} // namespace plat
