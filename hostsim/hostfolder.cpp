#include "hostsim/hostfolder.h"

#include "platform/files.h"

#include <cstdlib>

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

} // namespace hostsim
