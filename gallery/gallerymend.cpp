#include "gallery/gallerymend.h"

#include "gallery/symbolfiles.h"
#include "gallery/symbolrecord.h"
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <unordered_set>

namespace {

struct FolderNames
{
    // Every name, with A to Z folded, as the loader pairs them.
    std::unordered_set<std::string> folded;
    std::vector<std::string> records;
};

FolderNames ReadNames(int folder)
{
    FolderNames names;
    // A descriptor of its own: one shared with folder would leave folder's
    // place in the listing at its end.
    const int listFd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* list = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (list == nullptr) {
        if (listFd >= 0)
            ::close(listFd);
        return names;
    }
    while (const dirent* entry = ::readdir(list)) {
        if (names.folded.size() >= kMaxFolderEntries)
            break;
        const std::string name = entry->d_name;
        names.folded.insert(FoldCase(name));
        if (IsSymbolRecordName(name))
            names.records.push_back(name);
    }
    ::closedir(list);
    return names;
}

// The regular file of this user at name in folder, never through a link;
// not valid otherwise.
plat::UniqueFd OpenOwnFile(int folder, const std::string& name, struct stat& st)
{
    plat::UniqueFd fd(
        ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return plat::UniqueFd();
    return fd;
}

// All size bytes of the opened file, or null when it holds other than that.
std::optional<std::vector<std::uint8_t>> ReadExactly(int fd, std::uint64_t size)
{
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size) + 1);
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t got = ::pread(fd, data.data() + done, data.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    if (done != size)
        return std::nullopt;
    data.pop_back();
    return data;
}

// True when the record's loose file stands as its writer made it and the
// other half is missing.
bool IsLeftHalf(int folder, const SymbolRecord& record, const std::unordered_set<std::string>& names)
{
    if (names.contains(FoldCase(record.other)))
        return false;
    struct stat st
    {
    };
    const plat::UniqueFd file = OpenOwnFile(folder, record.loose, st);
    if (!file.Valid() || static_cast<std::uint64_t>(st.st_size) != record.size ||
        record.size > kMaxSymbolFileBytes)
        return false;
    const auto bytes = ReadExactly(file.Get(), record.size);
    struct stat now
    {
    };
    // Still the file that was checked when it goes.
    return bytes && SymbolRecordDigest(*bytes) == record.digest &&
           ::fstatat(folder, record.loose.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
           now.st_dev == st.st_dev && now.st_ino == st.st_ino;
}

// Ends what the killed writer of the record at name left: its half goes,
// then the record. The name of the half that went, if one did.
std::optional<std::string> MendRecord(int folder, const std::string& name,
                                      const std::unordered_set<std::string>& names)
{
    struct stat st
    {
    };
    const plat::UniqueFd file = OpenOwnFile(folder, name, st);
    // A writer at work holds its record.
    if (!file.Valid() || static_cast<std::uint64_t>(st.st_size) > kMaxSymbolRecordBytes ||
        ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0)
        return std::nullopt;
    const auto bytes = ReadExactly(file.Get(), static_cast<std::uint64_t>(st.st_size));
    const std::optional<SymbolRecord> record = bytes ? DecodeSymbolRecord(*bytes) : std::nullopt;
    if (!record)
        return std::nullopt;
    std::optional<std::string> removed;
    if (IsLeftHalf(folder, *record, names) && ::unlinkat(folder, record->loose.c_str(), 0) == 0)
        removed = record->loose;
    ::unlinkat(folder, name.c_str(), 0);
    return removed;
}

} // namespace

plat::UniqueFd OpenGalleryFolder(const std::filesystem::path& folder)
{
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    const plat::UniqueFd kind(::open(folder.parent_path().c_str(), kFlags));
    if (!kind.Valid())
        return plat::UniqueFd();
    return plat::UniqueFd(::openat(kind.Get(), folder.filename().c_str(), kFlags));
}

bool MendGalleryFolder(int folder, std::vector<FolderEntry>& entries)
{
    const FolderNames names = ReadNames(folder);
    std::unordered_set<std::string> removed;
    for (const std::string& record : names.records) {
        if (auto half = MendRecord(folder, record, names.folded))
            removed.insert(std::move(*half));
    }
    const bool temporaries = plat::RemoveStaleTemporaries(folder) > 0;
    std::erase_if(entries, [&](const FolderEntry& entry) { return removed.contains(entry.name); });
    return temporaries || !removed.empty();
}

bool MendGalleryFolder(GalleryListing& listing)
{
    const plat::UniqueFd folder = OpenGalleryFolder(listing.folder);
    return folder.Valid() && MendGalleryFolder(folder.Get(), listing.entries);
}
