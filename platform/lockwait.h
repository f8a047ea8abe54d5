#pragma once
// The one way this program waits for a lock another process may hold: it
// tries, and between tries it sleeps a pause that grows. No signal is sent
// or caught for it, so whatever a process does with its signals cannot make
// a wait hang or end the process; a stop is seen within one pause.
#include "platform/ipcstop.h"

#include <chrono>
#include <functional>

namespace plat {

enum class LockTry { Taken, Busy, Failed };
enum class LockWaitResult { Taken, TimedOut, Stopped, Failed };

// The pauses between tries: the first is short, as a holder is usually done
// within a command (about half a millisecond); each next one is longer, up
// to the longest, so a long hold costs little.
struct LockPause
{
    std::chrono::microseconds first{100};
    std::chrono::microseconds longest{10000};
};

// Calls tryTake until it answers Taken or Failed, the deadline passes (none:
// for ever) or stop is triggered. It is tried once even when the deadline
// has passed already.
LockWaitResult WaitForLock(const std::function<LockTry()>& tryTake, const IpcDeadline& deadline,
                           const StopSignal* stop = nullptr, LockPause pause = {});

// One try at the kernel's exclusive flock of fd; *error gets errno when it
// is not taken (busy or failed).
LockTry TryExclusiveFlock(int fd, int* error);

} // namespace plat
