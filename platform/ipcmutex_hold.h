#pragma once
// The kernel's hold of a named mutex: a name in Linux's abstract socket
// namespace, bound by one socket at a time. Nothing in any folder stands for
// it, so no file that is removed, renamed over or replaced can take the hold
// away or hand out a second one; the kernel frees the name when the holder's
// socket closes, however the holder ends.
#include "platform/ipcfd.h"
#include "platform/lockwait.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace plat {

// The abstract name of mutex name in the folder at realPath (as the kernel
// gives it for the open folder, so that two spellings of one folder give one
// name, and a folder made again at the same path keeps it): the effective
// user, and a digest of the two.
std::string MutexHoldName(const std::filesystem::path& realPath, std::string_view name);

// A socket that can take a hold; invalid when none could be made.
UniqueFd MakeHoldSocket();

// Binds socket to holdName: Taken, or Busy while another socket has it.
LockTry TryHold(int socket, const std::string& holdName);

} // namespace plat
