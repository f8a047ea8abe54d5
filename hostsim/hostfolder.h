#pragma once
// Where the host keeps its files: DISPLAYEDITOR_HOST_DIR when set, else the
// folder the editor passes (its program folder). Also the bounded reading and
// checked writing that every host file shares.
#include "platform/ownfolder.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hostsim {

std::filesystem::path HostFolder(const std::string& folder);

// A path that the host file names: absolute as it is, relative to the host
// folder, empty for the host folder itself.
std::filesystem::path ResolveInHostFolder(const std::filesystem::path& hostFolder, const std::string& path);

// The bytes of a host file of at most maxBytes; nullopt when missing,
// unreadable or larger.
std::optional<std::string> ReadHostFile(const std::filesystem::path& path, std::size_t maxBytes);
bool WriteHostFile(const std::filesystem::path& path, std::string_view data);

// The path in double quotes, as every message about a host file shows it.
std::string QuotedPath(const std::filesystem::path& path);

// Why the host's folder of that role (what: "the host folder", "the work
// folder", ...) is not read or written: another account could write it
// (the folder rule of plat::CheckFolder), or aim a link on its path
// elsewhere, so whoever that is could choose what the editor takes for the
// device or where it writes. Empty when the folder is the user's, or not
// there (nothing is read from it); else what, the folder and the reason.
std::string RefusedHostFolder(const std::filesystem::path& folder, std::string_view what,
                              const plat::AccountBook& accounts = plat::AccountBook::System());

// Writes a file of the host that another user must not be able to aim
// elsewhere: through its folder's descriptor, never through a link at its
// name, and only into a folder that is the user's by the same rule. Empty
// when written, else the file and what stood in the way.
std::string WriteGuardedHostFile(const std::filesystem::path& path, std::string_view data,
                                 const plat::AccountBook& accounts = plat::AccountBook::System());

// The names of the host's files in its folder.
inline constexpr const char* kEditorParamsFile = "editor.par";
inline constexpr const char* kDoListFile = "dolist.txt";
inline constexpr const char* kLinkListFile = "linklist.txt";
inline constexpr const char* kFixedCharSetFile = "fixedcharset.txt";
inline constexpr const char* kLockFile = "device.lock";
inline constexpr const char* kCharDefFile = "chardefs.txt"; // in the catalog folder

} // namespace hostsim
