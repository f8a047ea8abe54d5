#pragma once
// The kernel's hold of a named mutex: a write lock of one open file
// description on the mutex's file. The kernel keeps the lock apart from the
// file's bytes, so nothing written to the file, nor cutting it, takes it
// away or faults, and it drops the lock when the holder's last descriptor
// goes, however the holder ends.
#include "platform/ipcstop.h"

#include <algorithm>
#include <chrono>

namespace plat {

// Where a wait that cannot watch a stop signal looks at it again: each turn
// ends at the deadline or this soon, whichever comes first. Without either,
// nullopt: the wait needs no end.
inline IpcDeadline WaitTurnEnd(const IpcDeadline& deadline, bool stoppable)
{
    constexpr std::chrono::milliseconds kStopTurn(50);
    if (!stoppable)
        return deadline;
    const auto turn = std::chrono::steady_clock::now() + kStopTurn;
    return deadline ? std::min(*deadline, turn) : turn;
}

enum class FileLockResult { Taken, TimedOut, Stopped, Failed };

// Takes the lock of fd's open file description, waiting in the kernel until
// it is free, the deadline passes (none: for ever) or stop is triggered (seen
// within a short turn, as a lock wait cannot watch it).
FileLockResult TakeFileLock(int fd, const IpcDeadline& deadline, const StopSignal* stop);
void FreeFileLock(int fd);

} // namespace plat
