#include "platform/ipcmutex_wait.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace plat {

namespace {

using Clock = std::chrono::steady_clock;

// Once a turn is over the timer fires again at this pace: a signal that came
// just before the wait began is followed by one that ends it.
constexpr std::chrono::milliseconds kAgain(5);

// A lock wait has no time limit of its own; a signal ends it. This one is
// kept for that alone, and its handler does nothing.
int WakeSignal()
{
    return SIGRTMAX - 4;
}

void OnWake(int) {}

bool WakeHandlerInstalled()
{
    static const bool installed = [] {
        struct sigaction action
        {
        };
        action.sa_handler = OnWake;
        ::sigemptyset(&action.sa_mask);
        action.sa_flags = 0; // no SA_RESTART: the wait must end, not go on
        return ::sigaction(WakeSignal(), &action, nullptr) == 0;
    }();
    return installed;
}

timespec ToTimespec(std::chrono::nanoseconds ns)
{
    return timespec{static_cast<time_t>(ns.count() / 1000000000), static_cast<long>(ns.count() % 1000000000)};
}

// A timer of the kernel's monotonic clock, the one steady_clock reads, that
// sends the wake signal to this thread alone, unblocked while it lives.
class WaitAlarm
{
  public:
    WaitAlarm()
    {
        if (!WakeHandlerInstalled())
            return;
        sigevent event{};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = WakeSignal();
        event._sigev_un._tid = ::gettid(); // sigev_notify_thread_id, which this C library does not name
        if (::timer_create(CLOCK_MONOTONIC, &event, &m_timer) != 0)
            return;
        sigset_t wake;
        ::sigemptyset(&wake);
        ::sigaddset(&wake, WakeSignal());
        m_made = ::pthread_sigmask(SIG_UNBLOCK, &wake, &m_mask) == 0;
        if (!m_made)
            ::timer_delete(m_timer);
    }
    ~WaitAlarm()
    {
        if (!m_made)
            return;
        ::timer_delete(m_timer);
        ::pthread_sigmask(SIG_SETMASK, &m_mask, nullptr);
    }
    WaitAlarm(const WaitAlarm&) = delete;
    WaitAlarm& operator=(const WaitAlarm&) = delete;

    // Fires at when, and then again and again until set anew.
    bool Set(Clock::time_point when)
    {
        const itimerspec at{ToTimespec(kAgain), ToTimespec(when.time_since_epoch())};
        return m_made && ::timer_settime(m_timer, TIMER_ABSTIME, &at, nullptr) == 0;
    }

  private:
    timer_t m_timer{};
    sigset_t m_mask{};
    bool m_made = false;
};

int LockFile(int fd, int command, short type)
{
    struct flock lock
    {
    };
    lock.l_type = type;
    lock.l_whence = SEEK_SET; // start 0, length 0: the whole file, however long
    return ::fcntl(fd, command, &lock);
}

} // namespace

FileLockResult TakeFileLock(int fd, const IpcDeadline& deadline, const StopSignal* stop)
{
    if (LockFile(fd, F_OFD_SETLK, F_WRLCK) == 0)
        return FileLockResult::Taken;
    if (errno != EAGAIN && errno != EACCES)
        return FileLockResult::Failed;
    std::optional<WaitAlarm> alarm;
    for (;;) {
        if (stop && stop->IsTriggered())
            return FileLockResult::Stopped;
        if (deadline && Clock::now() >= *deadline)
            return FileLockResult::TimedOut;
        if (const IpcDeadline end = WaitTurnEnd(deadline, stop != nullptr)) {
            if (!alarm)
                alarm.emplace();
            if (!alarm->Set(*end))
                return FileLockResult::Failed;
        }
        if (LockFile(fd, F_OFD_SETLKW, F_WRLCK) == 0)
            return FileLockResult::Taken;
        if (errno != EINTR)
            return FileLockResult::Failed;
    }
}

void FreeFileLock(int fd)
{
    LockFile(fd, F_OFD_SETLK, F_UNLCK);
}

} // namespace plat
