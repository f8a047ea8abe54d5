#pragma once
// Blocks until an open file is changed by any process, without polling:
// inotify on the very file that was opened, together with a stop signal and
// an optional deadline. Used by the named events of the IPC layer.
#include "platform/ipcfd.h"
#include "platform/ipcstop.h"

#include <cstdint>
#include <optional>

namespace plat {

enum class WatchResult { Changed, TimedOut, Stopped, Failed };

class FileWatch
{
  public:
    // mask: inotify event bits (IN_MODIFY, ...). The watch is active on return,
    // so a change made after Create is never missed.
    static std::optional<FileWatch> Create(int fd, std::uint32_t mask);

    // Returns after at least one watched change (several may be merged into
    // one return), at the deadline, or when stop is triggered.
    WatchResult Wait(const IpcDeadline& deadline, const StopSignal* stop) const;

  private:
    explicit FileWatch(UniqueFd inotify) : m_inotify(std::move(inotify)) {}
    bool Drain() const;

    UniqueFd m_inotify;
};

} // namespace plat
