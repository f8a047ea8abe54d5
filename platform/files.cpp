#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>

namespace plat {

namespace {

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

std::filesystem::path TemporaryBeside(const std::filesystem::path& path)
{
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(rng()));
    std::filesystem::path tmp = path;
    tmp += suffix;
    return tmp;
}

} // namespace

bool WriteFileAtomic(const std::filesystem::path& path, const void* data, std::size_t size)
{
    const std::filesystem::path tmp = TemporaryBeside(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, static_cast<const std::uint8_t*>(data), size) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(tmp.c_str());
    return ok;
}

bool WriteFileAtomic(const std::filesystem::path& path, const std::vector<std::uint8_t>& data)
{
    return WriteFileAtomic(path, data.data(), data.size());
}

std::optional<std::vector<std::uint8_t>> ReadFileBounded(const std::filesystem::path& path,
                                                         std::uint64_t maxBytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    if (length < 0 || static_cast<std::uint64_t>(length) > maxBytes)
        return std::nullopt;
    in.seekg(0, std::ios::beg);
    std::vector<std::uint8_t> data(static_cast<std::size_t>(length));
    if (length > 0 && !in.read(reinterpret_cast<char*>(data.data()), length))
        return std::nullopt;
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

} // namespace plat
