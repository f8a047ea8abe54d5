#include "hostsim/hostfolder.h"

#include "platform/files.h"
#include "platform/ipcfd.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace hostsim {

std::filesystem::path HostFolder(const std::string& folder)
{
    if (const char* dir = std::getenv("DISPLAYEDITOR_HOST_DIR"); dir && *dir)
        return dir;
    return folder;
}

std::filesystem::path ResolveInHostFolder(const std::filesystem::path& hostFolder, const std::string& path)
{
    if (path.empty())
        return hostFolder;
    const std::filesystem::path p(path);
    return p.is_absolute() ? p : hostFolder / p;
}

std::optional<std::string> ReadHostFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    auto data = plat::ReadFileBounded(path, maxBytes);
    if (!data)
        return std::nullopt;
    return std::string(data->begin(), data->end());
}

bool WriteHostFile(const std::filesystem::path& path, std::string_view data)
{
    return plat::WriteFileAtomic(path, data.data(), data.size()).Ok();
}

namespace {

std::string Quoted(const std::filesystem::path& path)
{
    return "\"" + path.string() + "\"";
}

// A group of this user's alone: the user's own group that names no member,
// as systems that give each user a group of their own make it.
bool IsOwnGroup(gid_t gid)
{
    if (gid != ::getegid())
        return false;
    std::vector<char> buffer(16384);
    group entry{};
    group* found = nullptr;
    return ::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
           (found->gr_mem == nullptr || found->gr_mem[0] == nullptr);
}

// Why another user could change what stands in the folder; empty when none can.
std::string OpenToOthers(const struct stat& st)
{
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        return "belongs to user " + std::to_string(st.st_uid);
    if ((st.st_mode & S_IWOTH) == 0 && ((st.st_mode & S_IWGRP) == 0 || IsOwnGroup(st.st_gid)))
        return {};
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    return std::string("can be written by other users (mode ") + mode + ")";
}

std::string Reason(const plat::WriteResult& result)
{
    switch (result.fault) {
    case plat::WriteFault::SymbolicLink:
        return "a symbolic link stands at its name";
    case plat::WriteFault::NotRegularFile:
        return "it is not a regular file";
    case plat::WriteFault::NoPermission:
        return "no permission to write it";
    case plat::WriteFault::DiskFull:
        return "the disk is full";
    case plat::WriteFault::TooLarge:
        return "it would be larger than the editor reads back";
    case plat::WriteFault::None:
    case plat::WriteFault::System:
        break;
    }
    return result.error != 0 ? std::strerror(result.error) : "the write failed";
}

} // namespace

std::string WriteGuardedHostFile(const std::filesystem::path& path, std::string_view data)
{
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const std::string file = "cannot write " + Quoted(path) + ": ";
    const plat::UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st
    {
    };
    if (!dir.Valid() || ::fstat(dir.Get(), &st) != 0)
        return file + "its folder " + Quoted(folder) + " cannot be opened: " + std::strerror(errno);
    if (const std::string open = OpenToOthers(st); !open.empty())
        return file + "its folder " + Quoted(folder) + " " + open;
    const plat::WriteResult written =
        plat::WriteFileAt(dir.Get(), path.filename().string(), data.data(), data.size());
    return written ? std::string() : file + Reason(written);
}

} // namespace hostsim
