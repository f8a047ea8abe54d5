#pragma once
// A manual-reset event that processes share by name. It stays set until it is
// reset; a wait returns when it is set, and a wait that was running when it
// was set returns too, even if it is reset again at once. The state lives in a
// small file of the private IPC folder, so it outlives the processes.
#include "platform/ipcdir.h"
#include "platform/ipcstop.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

enum class WaitResult { Signalled, TimedOut, Stopped, Failed };

class NamedEvent
{
  public:
    // Opens the event, making it (not set) when no process has yet.
    static std::optional<NamedEvent> Create(const IpcDir& dir, std::string_view name,
                                            std::string* error = nullptr);
    // Opens the event only when it exists.
    static std::optional<NamedEvent> Open(const IpcDir& dir, std::string_view name,
                                          std::string* error = nullptr);

    bool Set();
    bool Reset();
    bool IsSet() const;

    // Blocks without polling until the event is set, the time-out passes or
    // stop is triggered. The same object may be waited on by several threads.
    WaitResult Wait(const StopSignal* stop = nullptr) const;
    WaitResult Wait(std::chrono::milliseconds timeout, const StopSignal* stop = nullptr) const;
    WaitResult WaitUntil(const IpcDeadline& deadline, const StopSignal* stop = nullptr) const;
    // The other way round: blocks until the event is not set. A sender waits
    // so for the receiver to take what it sent before.
    WaitResult WaitForReset(const IpcDeadline& deadline, const StopSignal* stop = nullptr) const;
    // A wait fails at once when the event's file was removed or replaced
    // under its name since it was opened: the waiter would never see another
    // process signal the new one. Reopen then takes the file that now has the
    // name, making it again when it is missing and the event was created.
    // Thread-safe, but a wait running meanwhile watches the old file.
    bool Reopen(std::string* error = nullptr);

  private:
    struct State
    {
        std::uint32_t set = 0;
        std::uint32_t sets = 0; // counts Set calls, so that a wait sees a set that was reset at once
    };
    struct Shared
    {
        Shared(IpcDir d, std::string name, bool c, UniqueFd f)
            : dir(std::move(d)), fileName(std::move(name)), create(c), fd(std::move(f))
        {
        }
        IpcDir dir;
        std::string fileName;
        bool create;
        std::mutex lock; // file locks belong to the descriptor, not the thread; guards fd
        UniqueFd fd;
    };

    static std::optional<NamedEvent> Make(const IpcDir& dir, std::string_view name, bool create,
                                          std::string* error);
    explicit NamedEvent(std::unique_ptr<Shared> shared) : m_shared(std::move(shared)) {}
    static bool Initialise(int fd);
    std::optional<State> Read() const;
    std::optional<State> Repair() const;
    bool Update(bool set);
    WaitResult WaitForState(bool set, const IpcDeadline& deadline, const StopSignal* stop) const;

    std::unique_ptr<Shared> m_shared;
};

} // namespace plat
