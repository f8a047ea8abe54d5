#pragma once
// Where the host keeps its files: DISPLAYEDITOR_HOST_DIR when set, else the
// folder the editor passes (its program folder). Also the bounded reading and
// checked writing that every host file shares.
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

// Writes a file of the host that another user must not be able to aim
// elsewhere: through its folder's descriptor, never through a link at its
// name, and only into a folder no other user can write (its owner is this
// user or root, and it has no write bit for others, nor for a group other
// than the user's own). Empty when written, else the file and what stood in
// the way.
std::string WriteGuardedHostFile(const std::filesystem::path& path, std::string_view data);

// The names of the host's files in its folder.
inline constexpr const char* kEditorParamsFile = "editor.par";
inline constexpr const char* kDoListFile = "dolist.txt";
inline constexpr const char* kLinkListFile = "linklist.txt";
inline constexpr const char* kFixedCharSetFile = "fixedcharset.txt";
inline constexpr const char* kLockFile = "device.lock";
inline constexpr const char* kCharDefFile = "chardefs.txt"; // in the catalog folder

} // namespace hostsim
