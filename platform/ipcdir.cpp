/*
 * Opens a private folder once, has it judged, and from then on reaches the files in it through the
 * open descriptor, so a folder put at the same path later does not redirect the work. Long-lived
 * objects are filled under a temporary name and then linked to their real one, so whoever opens
 * the name finds them initialised. Messages are written whole and taken by a rename that a single
 * reader wins. These steps report failure as an empty result or false, with the reason in the
 * error string when the caller gave one.
 */
#include "platform/ipcdir.h"

#include "platform/files.h"
#include "platform/ownfolder.h"
#include "platform/randomname.h"
#include "platform/writefailure.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

namespace fs = std::filesystem;

// Never blocks on a FIFO nor follows a link; what was opened is checked by fstat.
constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
constexpr int kObjectFlags = O_RDWR | kOpenFlags;
// In bytes: a name of 128 passes, one of 129 is refused.
constexpr std::size_t kMaxObjectName = 128;

std::string Quoted(const fs::path& path)
{
    return "\"" + path.string() + "\"";
}

std::string SystemError(int err)
{
    return std::strerror(err);
}

// A trailing slash would make the kernel follow a symbolic link that
// O_NOFOLLOW is meant to refuse.
fs::path WithoutTrailingSlash(const fs::path& path)
{
    // With ec a failure to find the current folder does not throw. Normalising works on the text
    // alone and keeps a final slash, so "/run/x/" still has no file name and its parent path
    // "/run/x" is taken; the root itself stays "/".
    std::error_code ec;
    fs::path normal = fs::absolute(path, ec).lexically_normal();
    if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path())
        normal = normal.parent_path();
    return normal;
}

// The leading dot keeps temporaries apart from objects, because IsObjectName refuses such names.
// For "cmd" the result is ".cmd." followed by random digits.
std::string TemporaryName(std::string_view fileName)
{
    return "." + std::string(fileName) + "." + RandomNameDigits();
}

} // namespace

// Always gives false, so that a bool function can report and return in one statement; a null error
// drops the text.
bool IpcFail(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
    return false;
}

// The first usable setting wins: the explicit folder, then the session's runtime folder if its
// path is absolute, then one in /tmp. That last name carries the effective user id, as in
// "/tmp/displayeditor-1000", because all accounts share /tmp.
fs::path IpcDir::DefaultPath()
{
    if (const char* dir = std::getenv("DISPLAYEDITOR_IPC_DIR"); dir && *dir)
        return dir;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/')
        return fs::path(runtime) / "displayeditor";
    return fs::path("/tmp") / ("displayeditor-" + std::to_string(::geteuid()));
}

std::optional<IpcDir> IpcDir::Open(const fs::path& path, std::string* error, const AccountBook& accounts)
{
    if (path.empty()) {
        IpcFail(error, "IPC folder not given");
        return std::nullopt;
    }
    const fs::path folder = WithoutTrailingSlash(path);
    // A folder left from an earlier run is fine, so EEXIST passes; whatever stands there is judged
    // once it is open. Parent folders are not made, and a missing one fails here.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        IpcFail(error, "cannot create IPC folder " + Quoted(folder) + ": " + SystemError(errno));
        return std::nullopt;
    }
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.Valid()) {
        // Saved at once, since lstat below may overwrite errno.
        const int err = errno;
        struct stat st
        {
        };
        // Opening a link with these flags can fail with ENOTDIR just as a plain file does, so the
        // link is looked for first. This only picks the message; the open has already failed.
        if (::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            IpcFail(error, "IPC folder " + Quoted(folder) + " is a symbolic link; it must be a real folder");
        else if (err == ENOTDIR)
            IpcFail(error, "IPC folder " + Quoted(folder) + " is not a folder");
        else
            IpcFail(error, "cannot open IPC folder " + Quoted(folder) + ": " + SystemError(err));
        return std::nullopt;
    }
    // What the folder holds steers the editor and carries the user's
    // commands: no other account may reach into it at all.
    if (const FolderVerdict verdict = JudgeOpenFolder(fd.Get(), FolderAccess::Any, accounts);
        !verdict.IsOwn()) {
        IpcFail(error, "IPC folder " + Quoted(folder) + " " + verdict.reason +
                           "; it must be the user's alone (0700)");
        return std::nullopt;
    }
    return IpcDir(std::move(fd), folder);
}

std::optional<IpcDir> IpcDir::OpenDefault(std::string* error)
{
    return Open(DefaultPath(), error);
}

// Asks the kernel where the open folder is now, so the answer follows a rename that the stored
// path knows nothing of. Gives nullopt when /proc cannot be read.
std::optional<fs::path> IpcDir::RealPath() const
{
    std::error_code ec;
    fs::path path = fs::read_symlink("/proc/self/fd/" + std::to_string(m_dir.Get()), ec);
    if (ec || path.empty())
        return std::nullopt;
    return path;
}

bool IpcDir::IsObjectName(std::string_view name)
{
    // The plain component test must come first: it rules out an empty name, on which front() would
    // be undefined.
    return IsPlainComponent(name) && name.front() != '.' && name.size() <= kMaxObjectName;
}

std::string IpcDir::Describe(std::string_view fileName) const
{
    return Quoted(m_path / fs::path(std::string(fileName)));
}

// Sets missing only when the open fails, and to true only for ENOENT, so callers start it at
// false. Something of the wrong kind or owner therefore does not count as missing, and OpenObject
// will not try to publish in its place. The name is not checked here, as TakeFile passes a dotted
// temporary.
UniqueFd IpcDir::OpenExisting(std::string_view fileName, int flags, bool* missing, std::string* error) const
{
    const std::string name(fileName);
    UniqueFd fd(::openat(m_dir.Get(), name.c_str(), flags));
    if (!fd.Valid()) {
        const int err = errno;
        *missing = err == ENOENT;
        IpcFail(error, "cannot open IPC object " + Describe(fileName) + ": " + SystemError(err));
        return {};
    }
    struct stat st
    {
    };
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        IpcFail(error, "IPC object " + Describe(fileName) + " is not a regular file of this user");
        return {};
    }
    return fd;
}

// Gives the object its name by a hard link, which unlike a rename never replaces what is there.
// The temporary name goes on success and failure alike. True means that some object had the name,
// perhaps another process's, so the caller must open it by name instead of relying on the one made
// here.
bool IpcDir::Publish(std::string_view fileName, const Initialiser& init, std::string* error) const
{
    const std::string temp = TemporaryName(fileName);
    UniqueFd fd(::openat(m_dir.Get(), temp.c_str(), kObjectFlags | O_CREAT | O_EXCL, 0600));
    if (!fd.Valid())
        return IpcFail(error, "cannot create IPC object " + Describe(fileName) + ": " + SystemError(errno));
    bool ok = init(fd.Get());
    if (!ok)
        IpcFail(error, "cannot initialise IPC object " + Describe(fileName));
    // A link that already exists means another process published first: its
    // object is the one to open.
    if (ok && ::linkat(m_dir.Get(), temp.c_str(), m_dir.Get(), std::string(fileName).c_str(), 0) != 0 &&
        errno != EEXIST)
        ok = IpcFail(error, "cannot create IPC object " + Describe(fileName) + ": " + SystemError(errno));
    ::unlinkat(m_dir.Get(), temp.c_str(), 0);
    return ok;
}

// With no init a missing object is simply a failure. Otherwise the first try finds nothing,
// Publish makes the object, and the next try opens whichever one won the name.
UniqueFd IpcDir::OpenObject(std::string_view fileName, const Initialiser& init, std::string* error) const
{
    if (!IsObjectName(fileName)) {
        IpcFail(error, "invalid IPC object name \"" + std::string(fileName) + "\"");
        return {};
    }
    // Bounded: the object can only vanish between the tries if someone removes it.
    for (int attempt = 0; attempt < 4; ++attempt) {
        bool missing = false;
        UniqueFd fd = OpenExisting(fileName, kObjectFlags, &missing, error);
        if (fd.Valid() || !init || !missing)
            return fd;
        if (!Publish(fileName, init, error))
            return {};
    }
    return {};
}

// Compares device and inode, so a file replaced under the same name is told apart from the one
// held open. A failed query counts as no, and the answer holds only for the moment it was asked.
bool IpcDir::StillNames(std::string_view fileName, int fd) const
{
    struct stat held
    {
    };
    struct stat named
    {
    };
    return ::fstat(fd, &held) == 0 && held.st_nlink > 0 &&
           ::fstatat(m_dir.Get(), std::string(fileName).c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

std::optional<std::string> IpcDir::TakeFile(std::string_view fileName, std::size_t maxBytes,
                                            std::string* error) const
{
    if (!IsObjectName(fileName)) {
        IpcFail(error, "invalid IPC object name \"" + std::string(fileName) + "\"");
        return std::nullopt;
    }
    // Renamed first, so that of two readers only one gets it.
    const std::string taken = TemporaryName(std::string(fileName) + ".taken");
    if (::renameat(m_dir.Get(), std::string(fileName).c_str(), m_dir.Get(), taken.c_str()) != 0) {
        IpcFail(error, "cannot take IPC object " + Describe(fileName) + ": " + SystemError(errno));
        return std::nullopt;
    }
    // OpenExisting needs it, but a take ends on any failure, so it is not looked at.
    bool missing = false;
    // Opened before the name is removed: the descriptor keeps the contents readable after the
    // unlink.
    const UniqueFd fd = OpenExisting(taken, O_RDONLY | kOpenFlags, &missing, error);
    // Whatever it was, the name is free for the next one; a folder that is
    // not empty goes back, not to be kept hidden for good.
    if (::unlinkat(m_dir.Get(), taken.c_str(), 0) != 0 && errno == EISDIR &&
        ::unlinkat(m_dir.Get(), taken.c_str(), AT_REMOVEDIR) != 0)
        ::renameat2(m_dir.Get(), taken.c_str(), m_dir.Get(), std::string(fileName).c_str(), RENAME_NOREPLACE);
    if (!fd.Valid())
        return std::nullopt;
    // One byte more than allowed shows an oversized file without asking its size. With maxBytes
    // 10, a file of 10 bytes leaves the buffer of 11 unfilled, while a longer one fills it and is
    // refused.
    std::string text(maxBytes + 1, '\0');
    std::size_t length = 0;
    while (length < text.size()) {
        const ssize_t n = ::read(fd.Get(), text.data() + length, text.size() - length);
        if (n == 0)
            break;
        if (n < 0 && errno == EINTR)
            continue;
        // The file has already lost its name, so a failed read or an oversized message cannot be
        // taken again.
        if (n < 0) {
            IpcFail(error, "cannot read IPC object " + Describe(fileName) + ": " + SystemError(errno));
            return std::nullopt;
        }
        length += static_cast<std::size_t>(n);
    }
    if (length > maxBytes) {
        IpcFail(error, "IPC object " + Describe(fileName) + " is too long");
        return std::nullopt;
    }
    text.resize(length);
    return text;
}

bool IpcDir::PutFile(std::string_view fileName, std::string_view data, std::string* error) const
{
    if (!IsObjectName(fileName))
        return IpcFail(error, "invalid IPC object name \"" + std::string(fileName) + "\"");
    // Message durability skips the wait for the disk, as the data matters only while both
    // processes run.
    const WriteResult written =
        WriteFileAt(m_dir.Get(), std::string(fileName), data.data(), data.size(), Durability::Message);
    if (written)
        return true;
    const std::string reason = WriteFailureReason(written);
    return IpcFail(error,
                   "cannot write IPC object " + Describe(fileName) + (reason.empty() ? "" : ": " + reason));
}

std::optional<IpcDir> IpcDir::Duplicate() const
{
    // A plain dup would leave the copy open across exec. The copy refers to the same open folder,
    // so it is not judged again, and either IpcDir may be destroyed first.
    UniqueFd fd(::fcntl(m_dir.Get(), F_DUPFD_CLOEXEC, 0));
    if (!fd.Valid())
        return std::nullopt;
    return IpcDir(std::move(fd), m_path);
}

} // namespace plat
