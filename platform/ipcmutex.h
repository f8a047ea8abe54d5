#pragma once
// A mutex that processes share by name. It lives in a file of the private IPC
// folder as a robust process-shared mutex: when a holder dies, even by
// SIGKILL, the kernel frees it for the next one. A file cut short or written
// over is found before its memory is touched and made a free mutex again. Timed waits block in the
// kernel; nothing polls. Like any thread-owned mutex it is not recursive, and
// a lock must be released by the thread that took it.
#include "platform/ipcdir.h"
#include "platform/ipcstop.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

class NamedMutexLock;

class NamedMutex
{
  public:
    // Opens the mutex, making it (not held) when no process has yet.
    static std::optional<NamedMutex> Create(const IpcDir& dir, std::string_view name,
                                            std::string* error = nullptr);

    // Waits without a time-out; nullopt only when the mutex is broken.
    std::optional<NamedMutexLock> Lock() const;
    // nullopt when it was not free within the time-out (0: only a try).
    std::optional<NamedMutexLock> TryLock(std::chrono::milliseconds timeout) const;
    // No deadline: as Lock.
    std::optional<NamedMutexLock> LockUntil(const IpcDeadline& deadline) const;
    // Also gives up once stop is triggered. A lock wait cannot watch the stop
    // signal, so this one waits in short turns while another holds the mutex
    // (which is only ever for a moment).
    std::optional<NamedMutexLock> LockUntil(const IpcDeadline& deadline, const StopSignal& stop) const;

    struct Mapping;

  private:
    explicit NamedMutex(std::shared_ptr<Mapping> mapping) : m_mapping(std::move(mapping)) {}
    // The lock that rc, a lock call's result, gave; nullopt when none.
    std::optional<NamedMutexLock> Taken(int rc) const;

    std::shared_ptr<Mapping> m_mapping;
};

// Holds the mutex until Unlock or destruction; keeps the mapping alive.
class NamedMutexLock
{
  public:
    NamedMutexLock(NamedMutexLock&& other) noexcept = default;
    NamedMutexLock& operator=(NamedMutexLock&& other) noexcept;
    NamedMutexLock(const NamedMutexLock&) = delete;
    NamedMutexLock& operator=(const NamedMutexLock&) = delete;
    ~NamedMutexLock() { Unlock(); }

    void Unlock();

  private:
    friend class NamedMutex;
    explicit NamedMutexLock(std::shared_ptr<NamedMutex::Mapping> mapping) : m_mapping(std::move(mapping)) {}

    std::shared_ptr<NamedMutex::Mapping> m_mapping;
};

} // namespace plat
