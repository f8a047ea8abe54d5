/*
 * Takes a lock by polling: a Busy answer from the caller's try function leads to a stop check, a
 * deadline check and a sleep, then the next try. The sleep waits on the stop signal's descriptor,
 * so a stop cuts it short. TryExclusiveFlock is one non-blocking try such a function can wrap.
 */
#include "platform/lockwait.h"

#include <poll.h>
#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace plat {

namespace {

using Clock = std::chrono::steady_clock;

// Sleeps for pause, or less once stop is triggered.
void Pause(Clock::duration pause, const StopSignal* stop)
{
    if (!stop) {
        std::this_thread::sleep_for(pause);
        return;
    }
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(pause).count();
    const timespec span{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    pollfd pfd{stop->Fd(), POLLIN, 0};
    // An interrupted sleep is only a shorter pause: the caller looks again.
    ::ppoll(&pfd, 1, &span, nullptr);
}

} // namespace

LockWaitResult WaitForLock(const std::function<LockTry()>& tryTake, const IpcDeadline& deadline,
                           const StopSignal* stop, LockPause pause)
{
    const std::chrono::microseconds longest = std::max(pause.longest, pause.first);
    std::chrono::microseconds next = std::max(pause.first, std::chrono::microseconds(1));
    for (;;) {
        switch (tryTake()) {
        case LockTry::Taken:
            return LockWaitResult::Taken;
        case LockTry::Failed:
            return LockWaitResult::Failed;
        case LockTry::Busy:
            break;
        }
        // Comes after the try, so a free lock is taken even with stop already triggered.
        if (stop && stop->IsTriggered())
            return LockWaitResult::Stopped;
        Clock::duration sleep = next;
        if (deadline) {
            const Clock::time_point now = Clock::now();
            if (now >= *deadline)
                return LockWaitResult::TimedOut;
            // Cut to the time left, so one last try follows at the deadline.
            sleep = std::min(sleep, *deadline - now);
        }
        Pause(sleep, stop);
        // Grows by half: 100, 151, 227 microseconds. Without the added 1, a pause of 1 would stay
        // at 1.
        next = std::min(next * 3 / 2 + std::chrono::microseconds(1), longest);
    }
}

LockTry TryExclusiveFlock(int fd, int* error)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return LockTry::Taken;
    *error = errno;
    // EINTR counts as busy, so an interrupted try is repeated.
    return *error == EWOULDBLOCK || *error == EINTR ? LockTry::Busy : LockTry::Failed;
}

} // namespace plat
