#pragma once
// Tells one version of a file from another without reading it.
#include <cstdint>
#include <filesystem>
#include <optional>

struct stat;

namespace plat {

struct FileStamp
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    // When the stamp was taken, on the clock of the file times.
    std::int64_t takenNs = 0;

    // The same version of the same file; when each stamp was taken does not count.
    bool SameVersion(const FileStamp& other) const;
    // The file was written too close to when the stamp was taken to tell a
    // later write from this version: the system keeps file times in coarse
    // ticks, so a write in the same tick leaves them as they were.
    bool IsRacy() const;
};

// The stamp of the regular file at path; nothing when it is not one or
// cannot be asked.
std::optional<FileStamp> StampFile(const std::filesystem::path& path);
// The stamp of the file info describes, taken now.
FileStamp StampOf(const struct stat& info);

} // namespace plat
