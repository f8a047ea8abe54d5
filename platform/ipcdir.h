#pragma once
// The private folder that holds the named events and mutexes shared by the
// editor and its host. Anything in it can steer the editor, so the folder must
// be reachable by the user's own processes only: it is checked before any
// object in it is opened, and objects are opened relative to the checked
// folder, never through a path that could be swapped afterwards.
#include "platform/ipcfd.h"
#include "platform/ownfolder.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

class IpcDir
{
  public:
    // DISPLAYEDITOR_IPC_DIR, else $XDG_RUNTIME_DIR/displayeditor, else
    // /tmp/displayeditor-<uid>.
    static std::filesystem::path DefaultPath();

    // Creates the folder (mode 0700) when it is missing; refuses it when it is
    // a symbolic link, not a folder, or not the user's alone: owned by another
    // user, or open to any other account (the folder rule of ownfolder.h, for
    // any access). The error text names the folder and the reason.
    static std::optional<IpcDir> Open(const std::filesystem::path& path, std::string* error = nullptr,
                                      const AccountBook& accounts = AccountBook::System());
    static std::optional<IpcDir> OpenDefault(std::string* error = nullptr);

    const std::filesystem::path& Path() const { return m_path; }
    // The folder's path as the kernel gives it for the open folder, links
    // resolved; nullopt when it cannot be read.
    std::optional<std::filesystem::path> RealPath() const;

    // Object names are plain components without a leading dot (dot names are
    // the folder's temporary files).
    static bool IsObjectName(std::string_view name);

    // Called on a new, empty object file before it becomes visible by name.
    using Initialiser = std::function<bool(int fd)>;

    // Opens the regular file fileName of the folder for reading and writing.
    // When it is missing and init is given, a file filled by init is published
    // under that name, so no other process ever sees it half made. Nothing
    // that is not a regular file of this user is taken, and the open never
    // blocks (a FIFO) nor follows a link.
    UniqueFd OpenObject(std::string_view fileName, const Initialiser& init, std::string* error) const;

    // Whether fileName still names the file that fd holds open; false once
    // it was removed or another file took its name.
    bool StillNames(std::string_view fileName, int fd) const;

    // Takes the file fileName out of the folder and gives its content, so
    // that it is read once; nullopt, with the name freed all the same, when
    // it is missing, no regular file of this user, or longer than maxBytes.
    // A folder with something in it stays under its name, where the writer
    // meets it and says so.
    std::optional<std::string> TakeFile(std::string_view fileName, std::size_t maxBytes,
                                        std::string* error = nullptr) const;

    // Puts data whole under fileName, through the checked folder: nothing
    // but a regular file at the name is replaced (a link is refused, never
    // followed). False, with the object and the reason, when it is not put.
    bool PutFile(std::string_view fileName, std::string_view data, std::string* error = nullptr) const;

    // Another handle on the same checked folder.
    std::optional<IpcDir> Duplicate() const;

  private:
    IpcDir(UniqueFd dir, std::filesystem::path path) : m_dir(std::move(dir)), m_path(std::move(path)) {}

    UniqueFd OpenExisting(std::string_view fileName, int flags, bool* missing, std::string* error) const;
    bool Publish(std::string_view fileName, const Initialiser& init, std::string* error) const;
    std::string Describe(std::string_view fileName) const;

    UniqueFd m_dir;
    std::filesystem::path m_path;
};

// Sets *error (when given) to text; returns false for use in return statements.
bool IpcFail(std::string* error, std::string text);

} // namespace plat
