#include "platform/ipcmutex.h"

#include "platform/ipcmutex_hold.h"
#include "platform/lockwait.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

namespace plat {

namespace {

constexpr std::uint32_t kMagic = 0x4D434944; // "DICM"
constexpr std::uint32_t kVersion = 2;
constexpr std::uint32_t kFree = 0;
constexpr std::uint32_t kHeld = 1;

// What the file says of the hold; the holder writes it, the kernel's name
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

// A named mutex is held for a few calls to the system (a command's write
// takes tens of microseconds), so its waits look again sooner than most.
constexpr LockPause kHoldPause{std::chrono::microseconds(20), std::chrono::microseconds(10000)};

// The holds this process has, by hold name, and the thread that took each:
// that thread asking again is refused rather than left waiting for itself.
// The process is kept too, as a child made by fork starts with its parent's
// table but holds nothing of its own.
class Holders
{
  public:
    static Holders& Of()
    {
        static auto* holders = new Holders();
        return *holders;
    }

    bool HeldByThisThread(const std::string& holdName)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        const auto found = m_held.find(holdName);
        return found != m_held.end() && found->second.process == ::getpid() &&
               found->second.thread == std::this_thread::get_id();
    }
    void Taken(const std::string& holdName)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_held[holdName] = {::getpid(), std::this_thread::get_id()};
    }
    void Freed(const std::string& holdName)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_held.erase(holdName);
    }

  private:
    struct Holder
    {
        pid_t process = 0;
        std::thread::id thread;
    };
    std::mutex m_lock;
    std::map<std::string, Holder> m_held;
};

} // namespace

struct NamedMutex::Shared
{
    IpcDir dir;
    std::string fileName;
    std::string holdName;

    // The record under the file's name now. A name with no file is a mutex
    // nobody held since it was made, so a fresh record is made, free. What
    // is at the name but no file of the user's (a folder, a FIFO, a link)
    // keeps no record, and a taker then hears that the mutex was abandoned,
    // as nothing says the holder before let go; the hold works all the same.
    UniqueFd OpenRecord(bool make) const
    {
        return dir.OpenObject(fileName, make ? IpcDir::Initialiser(InitialiseRecord) : nullptr, nullptr);
    }
};

std::optional<NamedMutex> NamedMutex::Create(const IpcDir& dir, std::string_view name, std::string* error)
{
    if (!IpcDir::IsObjectName(name)) {
        IpcFail(error, "invalid mutex name \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    std::optional<IpcDir> own = dir.Duplicate();
    const std::optional<std::filesystem::path> realPath = own ? own->RealPath() : std::nullopt;
    if (!realPath) {
        IpcFail(error, "IPC folder \"" + dir.Path().string() + "\" cannot be examined");
        return std::nullopt;
    }
    auto shared = std::make_shared<Shared>(
        Shared{std::move(*own), std::string(name) + ".mutex", MutexHoldName(*realPath, name)});
    shared->OpenRecord(true);
    return NamedMutex(std::move(shared));
}

std::optional<NamedMutexLock> NamedMutex::Take(const IpcDeadline& deadline, const StopSignal* stop) const
{
    const Shared& shared = *m_shared;
    if (Holders::Of().HeldByThisThread(shared.holdName))
        return std::nullopt;
    UniqueFd hold = MakeHoldSocket();
    if (!hold.Valid())
        return std::nullopt;
    const auto tryHold = [&] { return TryHold(hold.Get(), shared.holdName); };
    if (WaitForLock(tryHold, deadline, stop, kHoldPause) != LockWaitResult::Taken)
        return std::nullopt;
    Holders::Of().Taken(shared.holdName);
    // Opened by name afresh, so the record goes into the file named now.
    UniqueFd record = shared.OpenRecord(true);
    const bool abandoned = !record.Valid() || !LeftFree(record.Get());
    // A record not written leaves the next taker told of an abandoned
    // mutex; the hold itself stands.
    if (record.Valid())
        WriteRecord(record.Get(), kHeld);
    return NamedMutexLock(m_shared, std::move(hold), std::move(record), abandoned);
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
        m_hold = std::move(other.m_hold);
        m_record = std::move(other.m_record);
        m_abandoned = other.m_abandoned;
    }
    return *this;
}

void NamedMutexLock::Unlock()
{
    if (!m_shared)
        return;
    // The release is written where the next taker reads: in the file named
    // now, when another took the name meanwhile; with none there, nowhere.
    if (!m_record.Valid() || !m_shared->dir.StillNames(m_shared->fileName, m_record.Get()))
        m_record = m_shared->OpenRecord(false);
    if (m_record.Valid())
        WriteRecord(m_record.Get(), kFree);
    m_record.Reset();
    // Out of the table first: once the name is free, another thread of this
    // process may take it and enter it there.
    Holders::Of().Freed(m_shared->holdName);
    m_hold.Reset();
    m_shared.reset();
}

} // namespace plat
