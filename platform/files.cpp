#include "platform/files.h"

#include "platform/ipcfd.h"
#include "platform/randomname.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace plat {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr int kMaxLinks = 40; // as the kernel's own limit on a chain of links

// ".NAME.<random digits>.tmp" beside NAME: hidden, and by its name ours and
// for that file alone.
std::string TemporaryName(const std::string& name)
{
    return "." + name + "." + RandomNameDigits() + std::string(kTemporarySuffix);
}

// An empty name stands for the temporaries of any file.
bool IsTemporaryOf(std::string_view entry, const std::string& name)
{
    const std::size_t tail = 1 + kRandomNameDigits + kTemporarySuffix.size();
    if (entry.size() < 2 + tail || entry.front() != '.' || !entry.ends_with(kTemporarySuffix) ||
        entry[entry.size() - tail] != '.')
        return false;
    if (!name.empty() && entry.substr(1, entry.size() - 1 - tail) != name)
        return false;
    return IsRandomNameDigits(entry.substr(entry.size() - tail + 1, kRandomNameDigits));
}

// The file a chain of symbolic links ends at, which is what gets replaced;
// nullopt for a loop.
std::optional<fs::path> FinalTarget(fs::path path)
{
    for (int i = 0; i < kMaxLinks; ++i) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec)))
            return path;
        const fs::path to = fs::read_symlink(path, ec);
        if (ec)
            return std::nullopt;
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    return std::nullopt;
}

// Temporaries of name left by a writer that was killed. A writer at work
// holds a lock on its own, so that one stays. Returns how many went.
int RemoveStaleTemporaries(int dir, const std::string& name)
{
    int removed = 0;
    // A descriptor of its own, so the listing starts at the top however often dir was listed.
    const int listFd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* list = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!list) {
        if (listFd >= 0)
            ::close(listFd);
        return 0;
    }
    while (const dirent* entry = ::readdir(list)) {
        if (!IsTemporaryOf(entry->d_name, name))
            continue;
        const int fd =
            ::openat(dir, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st
        {
        };
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlinkat(dir, entry->d_name, 0) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(list);
    return removed;
}

// 0 when the temporary holds the data, else the error of the failed step.
int WriteTemporary(int fd, const void* data, std::size_t size, std::optional<mode_t> mode,
                   Durability durability)
{
    const bool ok = ::flock(fd, LOCK_EX) == 0 && WriteAll(fd, static_cast<const std::uint8_t*>(data), size) &&
                    (!mode || ::fchmod(fd, *mode) == 0) &&
                    (durability == Durability::Message || ::fsync(fd) == 0);
    return ok ? 0 : errno;
}

// A second descriptor of the temporary that keeps its lock after the first
// is closed, until the temporary has its final name: else another editor's
// clean-up could take it in between. Sets error when there is none.
UniqueFd HoldLock(int fd, int& error)
{
    UniqueFd held(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (!held.Valid() && error == 0)
        error = errno;
    return held;
}

// What stands at name before it is replaced: nothing, or a regular file this
// user may write, whose permissions the new one keeps.
struct Replaced
{
    WriteResult refusal;
    std::optional<mode_t> mode;
};

Replaced CheckReplaced(int dir, const std::string& name)
{
    struct stat old
    {
    };
    if (::fstatat(dir, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0)
        return {errno == ENOENT ? WriteResult{} : FailedWith(errno), std::nullopt};
    if (S_ISLNK(old.st_mode))
        return {{WriteFault::SymbolicLink, ELOOP}, std::nullopt};
    if (!S_ISREG(old.st_mode))
        return {{WriteFault::NotRegularFile, 0}, std::nullopt};
    if (!MayWrite(dir, name, old))
        return {{WriteFault::NoPermission, EACCES}, std::nullopt};
    return {{}, old.st_mode & 0777};
}

// Why a new file could not take name: what stands there.
WriteResult Occupied(int dir, const std::string& name, int error)
{
    struct stat st
    {
    };
    if (error == EEXIST && ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode))
            return {WriteFault::SymbolicLink, ELOOP};
        if (!S_ISREG(st.st_mode))
            return {WriteFault::NotRegularFile, 0};
    }
    return FailedWith(error);
}

std::optional<UniqueFd> OpenFolderOf(const fs::path& path)
{
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.Valid())
        return std::nullopt;
    return dir;
}

int OpenTemporary(int dir, const std::string& tmp)
{
    return ::openat(dir, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

} // namespace

WriteResult FailedWith(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return {WriteFault::NoPermission, error};
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return {WriteFault::DiskFull, error};
    case ELOOP:
        return {WriteFault::SymbolicLink, error};
    default:
        return {WriteFault::System, error};
    }
}

namespace {

// The folder that a write to path goes through, open, and the name in it;
// the refusal when path cannot name a file there.
struct TargetInFolder
{
    WriteResult refusal;
    std::optional<UniqueFd> dir;
    std::string name;
};

TargetInFolder OpenTarget(const std::filesystem::path& path, Links links)
{
    const std::optional<fs::path> target = links == Links::Follow ? FinalTarget(path) : path;
    if (!target)
        return {{WriteFault::SymbolicLink, ELOOP}, {}, {}};
    if (!target->has_filename())
        return {{WriteFault::System, EINVAL}, {}, {}};
    std::optional<UniqueFd> dir = OpenFolderOf(*target);
    if (!dir)
        return {FailedWith(errno), {}, {}};
    return {{}, std::move(dir), target->filename().string()};
}

} // namespace

WriteResult WriteFileAtomic(const std::filesystem::path& path, const void* data, std::size_t size,
                            Durability durability, Links links)
{
    const TargetInFolder target = OpenTarget(path, links);
    if (!target.dir)
        return target.refusal;
    return WriteFileAt(target.dir->Get(), target.name, data, size, durability);
}

WriteResult WriteFileAt(int dir, const std::string& name, const void* data, std::size_t size,
                        Durability durability)
{
    if (!IsPlainComponent(name))
        return {WriteFault::System, EINVAL};
    const Replaced old = CheckReplaced(dir, name);
    if (!old.refusal)
        return old.refusal;
    RemoveStaleTemporaries(dir, name);
    const std::string tmp = TemporaryName(name);
    const int fd = OpenTemporary(dir, tmp);
    if (fd < 0)
        return FailedWith(errno);
    int error = WriteTemporary(fd, data, size, old.mode, durability);
    const UniqueFd held = HoldLock(fd, error);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::renameat(dir, tmp.c_str(), dir, name.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlinkat(dir, tmp.c_str(), 0);
        return FailedWith(error);
    }
    // The rename is only lasting once the folder is on disk too.
    if (durability == Durability::Lasting && ::fsync(dir) != 0 && errno != EINVAL)
        return FailedWith(errno);
    return {};
}

WriteResult CheckWriteTarget(const std::filesystem::path& path, Links links)
{
    const TargetInFolder target = OpenTarget(path, links);
    if (!target.dir)
        return target.refusal;
    return CheckReplaced(target.dir->Get(), target.name).refusal;
}

WriteResult WriteFileAtomic(const std::filesystem::path& path, const std::vector<std::uint8_t>& data,
                            Links links)
{
    return WriteFileAtomic(path, data.data(), data.size(), Durability::Lasting, links);
}

WriteResult CreateFileExclusive(const std::filesystem::path& path, const void* data, std::size_t size)
{
    if (!path.has_filename())
        return {WriteFault::System, EINVAL};
    const std::string name = path.filename().string();
    const std::optional<UniqueFd> dir = OpenFolderOf(path);
    if (!dir)
        return FailedWith(errno);
    RemoveStaleTemporaries(dir->Get(), name);
    const std::string tmp = TemporaryName(name);
    const int fd = OpenTemporary(dir->Get(), tmp);
    if (fd < 0)
        return FailedWith(errno);
    int error = WriteTemporary(fd, data, size, std::nullopt, Durability::Lasting);
    const UniqueFd held = HoldLock(fd, error);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    WriteResult result = error != 0 ? FailedWith(error) : WriteResult{};
    // A hard link is made only where no name stands, a link's target
    // included; a file system without hard links renames without replacing.
    if (result && ::linkat(dir->Get(), tmp.c_str(), dir->Get(), name.c_str(), 0) != 0) {
        int linkError = errno;
        if (linkError == EPERM || linkError == EOPNOTSUPP)
            linkError = ::renameat2(dir->Get(), tmp.c_str(), dir->Get(), name.c_str(), RENAME_NOREPLACE) == 0
                            ? 0
                            : errno;
        if (linkError != 0)
            result = Occupied(dir->Get(), name, linkError);
    }
    ::unlinkat(dir->Get(), tmp.c_str(), 0);
    if (result && ::fsync(dir->Get()) != 0 && errno != EINVAL) {
        result = FailedWith(errno);
        ::unlinkat(dir->Get(), name.c_str(), 0);
    }
    return result;
}

int RemoveStaleTemporaries(int folder)
{
    return RemoveStaleTemporaries(folder, std::string());
}

std::optional<std::vector<std::uint8_t>> ReadFileBounded(const std::filesystem::path& path,
                                                         std::uint64_t maxBytes, struct stat* opened)
{
    // One open, one size query and whole reads: the galleries read hundreds
    // of small files at start, where a stream's set-up would cost more than
    // the reading.
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat own = {};
    struct stat& info = opened != nullptr ? *opened : own;
    if (!fd.Valid() || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return std::nullopt;
    std::vector<std::uint8_t> data(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t got = ::read(fd.Get(), data.data() + done, data.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        // A file that shrank meanwhile is not read whole.
        if (got <= 0)
            return std::nullopt;
        done += static_cast<std::size_t>(got);
    }
    return data;
}

bool IsPlainComponent(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::filesystem::path> JoinPath(const std::filesystem::path& folder,
                                              std::initializer_list<std::string_view> components)
{
    std::filesystem::path result = folder;
    for (std::string_view c : components) {
        if (!IsPlainComponent(c))
            return std::nullopt;
        result /= std::filesystem::path(std::string(c));
    }
    return result;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool MayWrite(int dir, const std::string& name, const struct stat& st)
{
    // Root may write any file, so its refusal of a file without any write
    // bit is the program's own: a file made read-only stays so, whoever runs.
    if (::geteuid() == 0)
        return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return ::faccessat(dir, name.c_str(), W_OK, AT_EACCESS) == 0;
}

} // namespace plat
