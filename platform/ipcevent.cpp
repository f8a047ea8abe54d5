#include "platform/ipcevent.h"

#include "platform/ipcwatch.h"

#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

namespace plat {

namespace {

// Holds the file lock that makes a state read or update whole across
// processes.
class FileLock
{
  public:
    FileLock(int fd, int operation) : m_fd(fd)
    {
        int rc;
        while ((rc = ::flock(fd, operation)) != 0 && errno == EINTR) {
        }
        m_held = rc == 0;
    }
    ~FileLock()
    {
        if (m_held)
            ::flock(m_fd, LOCK_UN);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return m_held; }

  private:
    int m_fd;
    bool m_held = false;
};

} // namespace

bool NamedEvent::Initialise(int fd)
{
    const State initial;
    return ::pwrite(fd, &initial, sizeof initial, 0) == static_cast<ssize_t>(sizeof initial);
}

std::optional<NamedEvent> NamedEvent::Make(const IpcDir& dir, std::string_view name, bool create,
                                           std::string* error)
{
    if (!IpcDir::IsObjectName(name)) {
        IpcFail(error, "invalid event name \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    std::optional<IpcDir> folder = dir.Duplicate();
    if (!folder) {
        IpcFail(error, "cannot open IPC folder \"" + dir.Path().string() + "\" again");
        return std::nullopt;
    }
    const std::string fileName = std::string(name) + ".event";
    UniqueFd fd = dir.OpenObject(fileName, create ? Initialise : IpcDir::Initialiser(), error);
    if (!fd.Valid())
        return std::nullopt;
    return NamedEvent(std::make_unique<Shared>(std::move(*folder), fileName, create, std::move(fd)));
}

std::optional<NamedEvent> NamedEvent::Create(const IpcDir& dir, std::string_view name, std::string* error)
{
    return Make(dir, name, true, error);
}

std::optional<NamedEvent> NamedEvent::Open(const IpcDir& dir, std::string_view name, std::string* error)
{
    return Make(dir, name, false, error);
}

bool NamedEvent::Reopen(std::string* error)
{
    UniqueFd fd = m_shared->dir.OpenObject(m_shared->fileName,
                                           m_shared->create ? Initialise : IpcDir::Initialiser(), error);
    if (!fd.Valid())
        return false;
    std::lock_guard<std::mutex> guard(m_shared->lock);
    m_shared->fd = std::move(fd);
    return true;
}

std::optional<NamedEvent::State> NamedEvent::Read() const
{
    {
        std::lock_guard<std::mutex> guard(m_shared->lock);
        FileLock lock(m_shared->fd.Get(), LOCK_SH);
        State state;
        if (!lock.Held())
            return std::nullopt;
        if (::pread(m_shared->fd.Get(), &state, sizeof state, 0) == sizeof state)
            return state;
    }
    return Repair();
}

// A file cut short has lost its state. It is made whole again as set: a
// waiter then looks for what may have been signalled, and a receiver finds
// nothing to read where nothing was.
std::optional<NamedEvent::State> NamedEvent::Repair() const
{
    std::lock_guard<std::mutex> guard(m_shared->lock);
    FileLock lock(m_shared->fd.Get(), LOCK_EX);
    State state;
    if (!lock.Held())
        return std::nullopt;
    if (::pread(m_shared->fd.Get(), &state, sizeof state, 0) == sizeof state)
        return state; // another process repaired it first
    state = State{1, 1};
    if (::pwrite(m_shared->fd.Get(), &state, sizeof state, 0) != sizeof state)
        return std::nullopt;
    return state;
}

bool NamedEvent::Update(bool set)
{
    std::lock_guard<std::mutex> guard(m_shared->lock);
    FileLock lock(m_shared->fd.Get(), LOCK_EX);
    if (!lock.Held())
        return false;
    // A state lost to a file cut short is simply written anew.
    State state;
    if (::pread(m_shared->fd.Get(), &state, sizeof state, 0) != sizeof state)
        state = State{};
    state.set = set ? 1 : 0;
    if (set)
        ++state.sets;
    // The write is what wakes the waiters (inotify), so it is made even when
    // the state does not change.
    return ::pwrite(m_shared->fd.Get(), &state, sizeof state, 0) == sizeof state;
}

bool NamedEvent::Set()
{
    return Update(true);
}

bool NamedEvent::Reset()
{
    return Update(false);
}

bool NamedEvent::IsSet() const
{
    const std::optional<State> state = Read();
    return state && state->set != 0;
}

WaitResult NamedEvent::WaitForState(bool set, const IpcDeadline& deadline, const StopSignal* stop) const
{
    // Watch first, then look: a Set between the two still wakes the watch.
    // A removal or a rename over the name changes the link count (IN_ATTRIB).
    const auto watchFile = [&]() -> std::optional<FileWatch> {
        std::lock_guard<std::mutex> guard(m_shared->lock);
        if (!m_shared->dir.StillNames(m_shared->fileName, m_shared->fd.Get()))
            return std::nullopt;
        return FileWatch::Create(m_shared->fd.Get(), IN_MODIFY | IN_ATTRIB);
    };
    const auto stillNamed = [&] {
        std::lock_guard<std::mutex> guard(m_shared->lock);
        return m_shared->dir.StillNames(m_shared->fileName, m_shared->fd.Get());
    };
    const std::optional<FileWatch> watch = watchFile();
    std::optional<State> state = watch ? Read() : std::nullopt;
    if (!state)
        return WaitResult::Failed;
    // A wait for the set state also ends on a Set that was reset before this
    // thread could look, as a Set releases every thread that waits at the time.
    const std::uint32_t setsBefore = state->sets;
    const auto reached = [&] {
        return set ? (state->set != 0 || state->sets != setsBefore) : state->set == 0;
    };
    if (reached())
        return WaitResult::Signalled;
    for (;;) {
        switch (watch->Wait(deadline, stop)) {
        case WatchResult::Changed:
            break;
        case WatchResult::TimedOut:
            return WaitResult::TimedOut;
        case WatchResult::Stopped:
            return WaitResult::Stopped;
        case WatchResult::Failed:
            return WaitResult::Failed;
        }
        state = Read();
        if (!state || !stillNamed())
            return WaitResult::Failed;
        if (reached())
            return WaitResult::Signalled;
    }
}

WaitResult NamedEvent::Wait(const StopSignal* stop) const
{
    return WaitForState(true, std::nullopt, stop);
}

WaitResult NamedEvent::Wait(std::chrono::milliseconds timeout, const StopSignal* stop) const
{
    return WaitForState(true, DeadlineAfter(timeout), stop);
}

WaitResult NamedEvent::WaitUntil(const IpcDeadline& deadline, const StopSignal* stop) const
{
    return WaitForState(true, deadline, stop);
}

WaitResult NamedEvent::WaitForReset(const IpcDeadline& deadline, const StopSignal* stop) const
{
    return WaitForState(false, deadline, stop);
}

} // namespace plat
