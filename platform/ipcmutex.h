#pragma once
// A mutex that processes share by name. Its hold is a name the kernel keeps
// outside any folder (see ipcmutex_hold.h): when a holder dies, even by
// SIGKILL, the kernel frees it for the next one, and nothing done to the
// files of the IPC folder takes the hold away or gives it to two at once.
// The mutex's file only records whether the last holder let go; a taker
// after one that did not (or after damage to the file) is told it took an
// abandoned mutex. A wait tries again and again with a growing pause (see
// lockwait.h). It is not recursive: a thread that holds it and asks again is
// refused at once.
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
    // Opens the mutex, making its record (not held) when there is none.
    static std::optional<NamedMutex> Create(const IpcDir& dir, std::string_view name,
                                            std::string* error = nullptr);

    // Waits without a time-out; nullopt only when the mutex is broken or this
    // thread holds it already.
    std::optional<NamedMutexLock> Lock() const;
    // nullopt when it was not free within the time-out (0: only a try).
    std::optional<NamedMutexLock> TryLock(std::chrono::milliseconds timeout) const;
    // No deadline: as Lock.
    std::optional<NamedMutexLock> LockUntil(const IpcDeadline& deadline) const;
    // Also gives up once stop is triggered.
    std::optional<NamedMutexLock> LockUntil(const IpcDeadline& deadline, const StopSignal& stop) const;

    struct Shared;

  private:
    explicit NamedMutex(std::shared_ptr<const Shared> shared) : m_shared(std::move(shared)) {}
    std::optional<NamedMutexLock> Take(const IpcDeadline& deadline, const StopSignal* stop) const;

    std::shared_ptr<const Shared> m_shared;
};

// Holds the mutex until Unlock or destruction; any thread may let it go.
class NamedMutexLock
{
  public:
    NamedMutexLock(NamedMutexLock&& other) noexcept = default;
    NamedMutexLock& operator=(NamedMutexLock&& other) noexcept;
    NamedMutexLock(const NamedMutexLock&) = delete;
    NamedMutexLock& operator=(const NamedMutexLock&) = delete;
    ~NamedMutexLock() { Unlock(); }

    // Whether the holder before did not let go: it died holding the mutex,
    // or the file that would say so was damaged. What the mutex guards may
    // be half done.
    bool Abandoned() const { return m_abandoned; }

    void Unlock();

  private:
    friend class NamedMutex;
    NamedMutexLock(std::shared_ptr<const NamedMutex::Shared> shared, UniqueFd hold, UniqueFd record,
                   bool abandoned)
        : m_shared(std::move(shared)), m_hold(std::move(hold)), m_record(std::move(record)),
          m_abandoned(abandoned)
    {
    }

    std::shared_ptr<const NamedMutex::Shared> m_shared;
    UniqueFd m_hold;
    UniqueFd m_record;
    bool m_abandoned = false;
};

} // namespace plat
