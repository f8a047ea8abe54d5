#pragma once
// The host library's command channels as files of an IPC folder. The
// library itself uses the default folder; an editor whose link opened
// another one reaches that folder's channels here.
#include "platform/ipcdir.h"

#include <optional>
#include <string>

namespace hostsim {

// Takes the pending command of channel (1 or 2) out of dir; nullopt when
// there is none or it is not a valid command.
std::optional<std::string> TakeCommand(const plat::IpcDir& dir, int channel);

} // namespace hostsim
