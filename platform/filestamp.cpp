#include "platform/filestamp.h"

#include <sys/stat.h>

#include <ctime>

namespace plat {

namespace {

// Far above any tick of the file times.
constexpr std::int64_t kRacyWindowNs = 100'000'000;

std::int64_t Nanoseconds(const timespec& t)
{
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

FileStamp FromStat(const struct stat& info, const timespec& taken)
{
    FileStamp stamp;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modifiedNs = Nanoseconds(info.st_mtim);
    stamp.changedNs = Nanoseconds(info.st_ctim);
    stamp.takenNs = Nanoseconds(taken);
    return stamp;
}

} // namespace

bool FileStamp::SameVersion(const FileStamp& other) const
{
    return device == other.device && inode == other.inode && size == other.size &&
           modifiedNs == other.modifiedNs && changedNs == other.changedNs;
}

bool FileStamp::IsRacy() const
{
    return takenNs - modifiedNs < kRacyWindowNs;
}

std::optional<FileStamp> StampFile(const std::filesystem::path& path)
{
    // Taken before the file is asked, so that a write in the same tick counts as racy.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return FromStat(info, now);
}

FileStamp StampOf(const struct stat& info)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return FromStat(info, now);
}

} // namespace plat
