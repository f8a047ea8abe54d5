#include "platform/ipcmutex.h"

#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>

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

bool InitialiseMutexFile(int fd)
{
    if (::ftruncate(fd, sizeof(MutexFile)) != 0)
        return false;
    void* map = ::mmap(nullptr, sizeof(MutexFile), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED)
        return false;
    auto* file = static_cast<MutexFile*>(map);
    const bool ok = InitialiseMutex(&file->mutex);
    file->magic = kMagic;
    file->version = kVersion;
    ::munmap(map, sizeof(MutexFile));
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
    explicit Mapping(MutexFile* f) : file(f) {}
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    ~Mapping() { ::munmap(file, sizeof(MutexFile)); }
    MutexFile* file;
};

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
    struct stat st
    {
    };
    void* map = MAP_FAILED;
    if (::fstat(fd.Get(), &st) == 0 && st.st_size == static_cast<off_t>(sizeof(MutexFile)))
        map = ::mmap(nullptr, sizeof(MutexFile), PROT_READ | PROT_WRITE, MAP_SHARED, fd.Get(), 0);
    if (map == MAP_FAILED) {
        IpcFail(error, "IPC object \"" + (dir.Path() / fileName).string() + "\" is not a mutex");
        return std::nullopt;
    }
    auto mapping = std::make_shared<Mapping>(static_cast<MutexFile*>(map));
    if (mapping->file->magic != kMagic || mapping->file->version != kVersion ||
        !IsOurKind(mapping->file->mutex)) {
        IpcFail(error, "IPC object \"" + (dir.Path() / fileName).string() + "\" is not a mutex");
        return std::nullopt;
    }
    return NamedMutex(std::move(mapping));
}

std::optional<NamedMutexLock> NamedMutex::Lock() const
{
    pthread_mutex_t* mutex = &m_mapping->file->mutex;
    if (!Acquired(::pthread_mutex_lock(mutex), mutex))
        return std::nullopt;
    return NamedMutexLock(m_mapping);
}

std::optional<NamedMutexLock> NamedMutex::TryLock(std::chrono::milliseconds timeout) const
{
    if (timeout.count() <= 0) {
        pthread_mutex_t* mutex = &m_mapping->file->mutex;
        if (!Acquired(::pthread_mutex_trylock(mutex), mutex))
            return std::nullopt;
        return NamedMutexLock(m_mapping);
    }
    return LockUntil(DeadlineAfter(timeout));
}

std::optional<NamedMutexLock> NamedMutex::LockUntil(const IpcDeadline& deadline) const
{
    if (!deadline)
        return Lock();
    pthread_mutex_t* mutex = &m_mapping->file->mutex;
    if (!Acquired(ClockLock(mutex, *deadline), mutex))
        return std::nullopt;
    return NamedMutexLock(m_mapping);
}

std::optional<NamedMutexLock> NamedMutex::LockUntil(const IpcDeadline& deadline, const StopSignal& stop) const
{
    pthread_mutex_t* mutex = &m_mapping->file->mutex;
    for (;;) {
        if (stop.IsTriggered())
            return std::nullopt;
        const auto now = std::chrono::steady_clock::now();
        if (deadline && now >= *deadline)
            return std::nullopt;
        const auto turnEnd = deadline ? std::min(*deadline, now + kStopTurn) : now + kStopTurn;
        const int rc = ClockLock(mutex, turnEnd);
        if (rc == ETIMEDOUT)
            continue;
        if (!Acquired(rc, mutex))
            return std::nullopt;
        return NamedMutexLock(m_mapping);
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
    if (m_mapping) {
        ::pthread_mutex_unlock(&m_mapping->file->mutex);
        m_mapping.reset();
    }
}

} // namespace plat
