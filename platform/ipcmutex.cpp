#include "platform/ipcmutex.h"

#include "platform/ipcmutex_wait.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>

namespace plat {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kMagic = 0x4D434944; // "DICM"
constexpr std::uint32_t kVersion = 2;
constexpr std::uint32_t kFree = 0;
constexpr std::uint32_t kHeld = 1;

// What the file says of the hold; the holder writes it, the kernel's lock
// is what holds. The owner is there for whoever looks at the file.
struct Record
{
    std::uint32_t magic = kMagic;
    std::uint32_t version = kVersion;
    std::uint32_t state = kFree;
    std::int32_t owner = 0;
};

bool WriteRecord(int fd, std::uint32_t state)
{
    Record record;
    record.state = state;
    record.owner = state == kHeld ? static_cast<std::int32_t>(::getpid()) : 0;
    return ::pwrite(fd, &record, sizeof record, 0) == static_cast<ssize_t>(sizeof record);
}

bool InitialiseRecord(int fd)
{
    return WriteRecord(fd, kFree);
}

// Bytes that are not a whole record of a release say nothing of the holder
// before, so they count as a hold that was never let go.
bool LeftFree(int fd)
{
    Record record;
    return ::pread(fd, &record, sizeof record, 0) == static_cast<ssize_t>(sizeof record) &&
           record.magic == kMagic && record.version == kVersion && record.state == kFree;
}

} // namespace

// One per file and process: the kernel's lock belongs to the descriptor, not
// to a thread, so the threads of this process take turns at the gate first.
struct NamedMutex::Shared
{
    explicit Shared(UniqueFd f) : fd(std::move(f)) {}
    UniqueFd fd;
    std::mutex gate;
    std::condition_variable freed;
    bool held = false;
    std::thread::id holder;
};

namespace {

// The files this process has open as mutexes, by process (a child made by
// fork shares its parent's descriptors, and so their locks), device and
// inode; an open descriptor keeps its inode from being reused.
using FileKey = std::tuple<pid_t, dev_t, ino_t>;

std::shared_ptr<NamedMutex::Shared> SharedFor(UniqueFd fd)
{
    struct stat st
    {
    };
    if (::fstat(fd.Get(), &st) != 0)
        return nullptr;
    static std::mutex lock;
    static auto* open = new std::map<FileKey, std::weak_ptr<NamedMutex::Shared>>();
    const std::lock_guard<std::mutex> guard(lock);
    std::erase_if(*open, [](const auto& entry) { return entry.second.expired(); });
    const FileKey key{::getpid(), st.st_dev, st.st_ino};
    if (std::shared_ptr<NamedMutex::Shared> shared = (*open)[key].lock())
        return shared;
    auto shared = std::make_shared<NamedMutex::Shared>(std::move(fd));
    (*open)[key] = shared;
    return shared;
}

enum class GateResult { Entered, TimedOut, Stopped, Refused };

GateResult EnterGate(NamedMutex::Shared& shared, const IpcDeadline& deadline, const StopSignal* stop)
{
    std::unique_lock<std::mutex> guard(shared.gate);
    for (;;) {
        if (!shared.held) {
            shared.held = true;
            shared.holder = std::this_thread::get_id();
            return GateResult::Entered;
        }
        if (shared.holder == std::this_thread::get_id())
            return GateResult::Refused;
        if (stop && stop->IsTriggered())
            return GateResult::Stopped;
        if (deadline && Clock::now() >= *deadline)
            return GateResult::TimedOut;
        if (const IpcDeadline end = WaitTurnEnd(deadline, stop != nullptr))
            shared.freed.wait_until(guard, *end);
        else
            shared.freed.wait(guard);
    }
}

void LeaveGate(NamedMutex::Shared& shared)
{
    {
        const std::lock_guard<std::mutex> guard(shared.gate);
        shared.held = false;
        shared.holder = {};
    }
    shared.freed.notify_one();
}

} // namespace

std::optional<NamedMutex> NamedMutex::Create(const IpcDir& dir, std::string_view name, std::string* error)
{
    if (!IpcDir::IsObjectName(name)) {
        IpcFail(error, "invalid mutex name \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    const std::string fileName = std::string(name) + ".mutex";
    UniqueFd fd = dir.OpenObject(fileName, InitialiseRecord, error);
    if (!fd.Valid())
        return std::nullopt;
    std::shared_ptr<Shared> shared = SharedFor(std::move(fd));
    if (!shared) {
        IpcFail(error, "IPC object \"" + (dir.Path() / fileName).string() + "\" cannot be examined");
        return std::nullopt;
    }
    return NamedMutex(std::move(shared));
}

std::optional<NamedMutexLock> NamedMutex::Take(const IpcDeadline& deadline, const StopSignal* stop) const
{
    if (EnterGate(*m_shared, deadline, stop) != GateResult::Entered)
        return std::nullopt;
    const int fd = m_shared->fd.Get();
    if (TakeFileLock(fd, deadline, stop) != FileLockResult::Taken) {
        LeaveGate(*m_shared);
        return std::nullopt;
    }
    const bool abandoned = !LeftFree(fd);
    // A record not written leaves the next taker told of an abandoned
    // mutex; the hold itself stands.
    WriteRecord(fd, kHeld);
    return NamedMutexLock(m_shared, abandoned);
}

std::optional<NamedMutexLock> NamedMutex::Lock() const
{
    return Take(std::nullopt, nullptr);
}

std::optional<NamedMutexLock> NamedMutex::TryLock(std::chrono::milliseconds timeout) const
{
    return Take(DeadlineAfter(std::max(timeout, std::chrono::milliseconds(0))), nullptr);
}

std::optional<NamedMutexLock> NamedMutex::LockUntil(const IpcDeadline& deadline) const
{
    return Take(deadline, nullptr);
}

std::optional<NamedMutexLock> NamedMutex::LockUntil(const IpcDeadline& deadline, const StopSignal& stop) const
{
    return Take(deadline, &stop);
}

NamedMutexLock& NamedMutexLock::operator=(NamedMutexLock&& other) noexcept
{
    if (this != &other) {
        Unlock();
        m_shared = std::move(other.m_shared);
        m_abandoned = other.m_abandoned;
    }
    return *this;
}

void NamedMutexLock::Unlock()
{
    if (!m_shared)
        return;
    WriteRecord(m_shared->fd.Get(), kFree);
    FreeFileLock(m_shared->fd.Get());
    LeaveGate(*m_shared);
    m_shared.reset();
}

} // namespace plat
