#pragma once
// The file the started editor writes its output to.
#include "platform/ipcfd.h"

#include <string>

namespace devhost {

// The log at path, opened to append and made if missing; invalid, with why,
// when it cannot be. A symbolic link there is never written through, and a
// FIFO or anything else that is no file nor a device is refused at once:
// nothing at the name can hold devhost up.
plat::UniqueFd OpenEditorLog(const std::string& path, std::string& why);

} // namespace devhost
