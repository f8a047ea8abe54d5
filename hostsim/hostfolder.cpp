/*
 * Locates the host's folder and does the reading and writing of its files. HostFolder gives the
 * base and ResolveInHostFolder the paths that depend on it. RefusedHostFolder and
 * WriteGuardedHostFile answer with a text, where empty means no objection or success. The first
 * judges a folder by its path before use, the second judges the folder it has already opened.
 */
#include "hostsim/hostfolder.h"

#include "platform/files.h"
#include "platform/ipcfd.h"
#include "platform/writefailure.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace hostsim {

std::filesystem::path HostFolder(const std::string& folder)
{
    // A variable that is set but empty counts as not set.
    if (const char* dir = std::getenv("DISPLAYEDITOR_HOST_DIR"); dir && *dir)
        return dir;
    return folder;
}

std::filesystem::path ResolveInHostFolder(const std::filesystem::path& hostFolder, const std::string& path)
{
    if (path.empty())
        return hostFolder;
    const std::filesystem::path p(path);
    // With the host folder /h, catalog becomes /h/catalog, while /c stays /c.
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

std::string QuotedPath(const std::filesystem::path& path)
{
    return "\"" + path.string() + "\"";
}

std::string RefusedHostFolder(const std::filesystem::path& folder, std::string_view what,
                              const plat::AccountBook& accounts)
{
    // A link on the path is looked for first, and its reason is given instead of the folder's own.
    if (const std::string link = plat::ForeignLinkOnPath(folder, accounts); !link.empty())
        return std::string(what) + " " + QuotedPath(folder) + " " + link;
    return plat::CheckFolder(folder, plat::MissingFolder::Passes, plat::FolderAccess::Write, accounts)
        .Refusal(what);
}

std::string WriteGuardedHostFile(const std::filesystem::path& path, std::string_view data,
                                 const plat::AccountBook& accounts)
{
    // A bare file name has no parent path; "." stands in because an empty path cannot be opened.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const std::string file = "cannot write " + QuotedPath(path);
    // The folder is judged and written through this one descriptor, so the file lands in the
    // folder that passed the check even if the path is changed in between.
    const plat::UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.Valid())
        return file + ": its folder " + QuotedPath(folder) + " cannot be opened: " + std::strerror(errno);
    if (const plat::FolderVerdict verdict =
            plat::JudgeOpenFolder(dir.Get(), plat::FolderAccess::Write, accounts);
        !verdict.IsOwn())
        return file + ": its folder " + QuotedPath(folder) + " " + verdict.reason;
    // The name is relative to the open folder, so only the last part of the path is passed.
    const plat::WriteResult written =
        plat::WriteFileAt(dir.Get(), path.filename().string(), data.data(), data.size());
    if (written)
        return {};
    const std::string reason = plat::WriteFailureReason(written);
    return reason.empty() ? file : file + ": " + reason;
}

} // namespace hostsim
