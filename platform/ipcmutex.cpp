#include "platform/ipcmutex.h"

#include <pthread.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <vector>

namespace plat {

namespace {

constexpr std::uint32_t kMagic = 0x4D434944; // "DICM"
constexpr std::uint32_t kVersion = 1;
// How soon a lock wait sees its stop signal.
constexpr std::chrono::milliseconds kStopTurn(50);

struct MutexFile
{
    std::uint32_t magic;
    std::uint32_t version;
    pthread_mutex_t mutex;
};

bool InitialiseMutex(pthread_mutex_t* mutex)
{
    pthread_mutexattr_t attr;
    bool ok = ::pthread_mutexattr_init(&attr) == 0;
    ok = ok && ::pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED) == 0 &&
         ::pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST) == 0 &&
         ::pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_ERRORCHECK) == 0 &&
         ::pthread_mutex_init(mutex, &attr) == 0;
    ::pthread_mutexattr_destroy(&attr);
    return ok;
}

// The C library takes a mutex's kind from the mutex itself; one of another
// kind in a damaged file would have it take paths (lock elision, priority
// protocols) that fault or hang on such data. The kind field is glibc's.
bool IsOurKind(const pthread_mutex_t& mutex)
{
    static const int kind = [] {
        pthread_mutex_t reference;
        if (!InitialiseMutex(&reference))
            return -1;
        const int k = reference.__data.__kind;
        ::pthread_mutex_destroy(&reference);
        return k;
    }();
    return kind != -1 && mutex.__data.__kind == kind;
}

bool WriteMutex(MutexFile* file)
{
    if (!InitialiseMutex(&file->mutex))
        return false;
    file->magic = kMagic;
    file->version = kVersion;
    return true;
}

bool InitialiseMutexFile(int fd)
{
    if (::ftruncate(fd, sizeof(MutexFile)) != 0)
        return false;
    void* map = ::mmap(nullptr, sizeof(MutexFile), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED)
        return false;
    const bool ok = WriteMutex(static_cast<MutexFile*>(map));
    ::munmap(map, sizeof(MutexFile));
    return ok;
}

// The size is asked first: the mapping past the end of a file cut short
// faults on any touch.
bool IsWhole(int fd, const MutexFile& file)
{
    struct stat st
    {
    };
    return ::fstat(fd, &st) == 0 && st.st_size == static_cast<off_t>(sizeof(MutexFile)) &&
           file.magic == kMagic && file.version == kVersion && IsOurKind(file.mutex);
}

// A file cut short or written over is made a free mutex again in place, as
// an event's file is, so that every process mapping it meets the same new
// mutex; the file lock keeps two menders from making it twice. What a holder
// held in it is lost, as it is with the damage.
bool MendMutexFile(int fd, MutexFile* file)
{
    if (IsWhole(fd, *file))
        return true;
    int rc;
    while ((rc = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (rc != 0)
        return false;
    const bool ok = IsWhole(fd, *file) || (::ftruncate(fd, sizeof(MutexFile)) == 0 && WriteMutex(file));
    ::flock(fd, LOCK_UN);
    return ok;
}

// A lock whose holder died is ours now; its data was only a command slot
// guarded elsewhere, so the mutex is simply declared consistent again.
bool Acquired(int rc, pthread_mutex_t* mutex)
{
    if (rc != EOWNERDEAD)
        return rc == 0;
    if (::pthread_mutex_consistent(mutex) == 0)
        return true;
    ::pthread_mutex_unlock(mutex);
    return false;
}

// The monotonic clock of the kernel is the one steady_clock reads.
int ClockLock(pthread_mutex_t* mutex, std::chrono::steady_clock::time_point until)
{
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(until.time_since_epoch()).count();
    const timespec at{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    return ::pthread_mutex_clocklock(mutex, CLOCK_MONOTONIC, &at);
}

} // namespace

struct NamedMutex::Mapping
{
    Mapping(MutexFile* f, UniqueFd d) : file(f), fd(std::move(d)) {}
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    ~Mapping() { ::munmap(file, sizeof(MutexFile)); }
    MutexFile* file;
    UniqueFd fd;
};

namespace {

// The mutexes this thread holds. The C library links the robust mutexes a
// thread holds into a list that runs through the mutexes themselves, so
// taking or freeing one writes into the others: all are checked first. The
// locks own them; the list has no destructor, so a lock that a static object
// frees after the thread's own objects went still finds it.
constexpr std::size_t kMaxHeld = 16;
thread_local std::array<const NamedMutex::Mapping*, kMaxHeld> t_held{};
thread_local std::size_t t_heldCount = 0;

// One made anew while it was held cannot be unlocked and stays in that list,
// so it stays mapped, and checked, for the program's life.
struct PinnedMappings
{
    std::mutex lock;
    std::vector<std::shared_ptr<NamedMutex::Mapping>> mappings;
};

void Pin(std::shared_ptr<NamedMutex::Mapping> mapping)
{
    static auto* pinned = new PinnedMappings();
    const std::lock_guard<std::mutex> guard(pinned->lock);
    pinned->mappings.push_back(std::move(mapping));
}

void NoteHeld(const NamedMutex::Mapping* mapping)
{
    if (t_heldCount < kMaxHeld)
        t_held[t_heldCount++] = mapping;
}

void NoteFreed(const NamedMutex::Mapping* mapping)
{
    const auto end = t_held.begin() + static_cast<std::ptrdiff_t>(t_heldCount);
    if (const auto it = std::find(t_held.begin(), end, mapping); it != end) {
        std::copy(it + 1, end, it);
        --t_heldCount;
    }
}

bool Mend(const NamedMutex::Mapping& mapping)
{
    return MendMutexFile(mapping.fd.Get(), mapping.file);
}

// Mends what this thread is about to touch: the mutex and those it holds.
bool Ready(const NamedMutex::Mapping& mapping)
{
    bool ok = Mend(mapping);
    for (std::size_t i = 0; i < t_heldCount; ++i)
        ok = Mend(*t_held[i]) && ok;
    return ok;
}

} // namespace

std::optional<NamedMutex> NamedMutex::Create(const IpcDir& dir, std::string_view name, std::string* error)
{
    if (!IpcDir::IsObjectName(name)) {
        IpcFail(error, "invalid mutex name \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    const std::string fileName = std::string(name) + ".mutex";
    UniqueFd fd = dir.OpenObject(fileName, InitialiseMutexFile, error);
    if (!fd.Valid())
        return std::nullopt;
    void* map = ::mmap(nullptr, sizeof(MutexFile), PROT_READ | PROT_WRITE, MAP_SHARED, fd.Get(), 0);
    if (map == MAP_FAILED) {
        IpcFail(error, "IPC object \"" + (dir.Path() / fileName).string() + "\" cannot be mapped");
        return std::nullopt;
    }
    auto mapping = std::make_shared<Mapping>(static_cast<MutexFile*>(map), std::move(fd));
    if (!Mend(*mapping)) {
        IpcFail(error,
                "IPC object \"" + (dir.Path() / fileName).string() + "\" is no mutex and cannot be made one");
        return std::nullopt;
    }
    return NamedMutex(std::move(mapping));
}

std::optional<NamedMutexLock> NamedMutex::Taken(int rc) const
{
    if (!Acquired(rc, &m_mapping->file->mutex))
        return std::nullopt;
    NoteHeld(m_mapping.get());
    return NamedMutexLock(m_mapping);
}

std::optional<NamedMutexLock> NamedMutex::Lock() const
{
    if (!Ready(*m_mapping))
        return std::nullopt;
    return Taken(::pthread_mutex_lock(&m_mapping->file->mutex));
}

std::optional<NamedMutexLock> NamedMutex::TryLock(std::chrono::milliseconds timeout) const
{
    if (timeout.count() <= 0)
        return Ready(*m_mapping) ? Taken(::pthread_mutex_trylock(&m_mapping->file->mutex)) : std::nullopt;
    return LockUntil(DeadlineAfter(timeout));
}

std::optional<NamedMutexLock> NamedMutex::LockUntil(const IpcDeadline& deadline) const
{
    if (!deadline)
        return Lock();
    if (!Ready(*m_mapping))
        return std::nullopt;
    return Taken(ClockLock(&m_mapping->file->mutex, *deadline));
}

std::optional<NamedMutexLock> NamedMutex::LockUntil(const IpcDeadline& deadline, const StopSignal& stop) const
{
    for (;;) {
        if (stop.IsTriggered())
            return std::nullopt;
        const auto now = std::chrono::steady_clock::now();
        if (deadline && now >= *deadline)
            return std::nullopt;
        const auto turnEnd = deadline ? std::min(*deadline, now + kStopTurn) : now + kStopTurn;
        if (!Ready(*m_mapping))
            return std::nullopt;
        const int rc = ClockLock(&m_mapping->file->mutex, turnEnd);
        if (rc != ETIMEDOUT)
            return Taken(rc);
    }
}

NamedMutexLock& NamedMutexLock::operator=(NamedMutexLock&& other) noexcept
{
    if (this != &other) {
        Unlock();
        m_mapping = std::move(other.m_mapping);
    }
    return *this;
}

void NamedMutexLock::Unlock()
{
    if (!m_mapping)
        return;
    Ready(*m_mapping);
    if (::pthread_mutex_unlock(&m_mapping->file->mutex) == 0) {
        NoteFreed(m_mapping.get());
    } else {
        Pin(m_mapping);
    }
    m_mapping.reset();
}

} // namespace plat
