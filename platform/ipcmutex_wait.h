#pragma once
// The kernel's hold of a named mutex: a write lock of one open file
// description on the mutex's file. The kernel keeps the lock apart from the
// file's bytes, so nothing written to the file, nor cutting it, takes it
// away or faults, and it drops the lock when the holder's last descriptor
// goes, however the holder ends.
#include "platform/ipcstop.h"

namespace plat {

enum class FileLockResult { Taken, TimedOut, Stopped, Failed };

// Takes the lock of fd's open file description, waiting in the kernel until
// it is free, the deadline passes (none: for ever) or stop is triggered (seen
// within a short turn, as a lock wait cannot watch it).
FileLockResult TakeFileLock(int fd, const IpcDeadline& deadline, const StopSignal* stop);
void FreeFileLock(int fd);

} // namespace plat
