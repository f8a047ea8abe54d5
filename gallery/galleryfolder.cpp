/*
 * Turns gallery paths into folders below the data folder and lists them in a fixed order, leaving
 * links unfollowed. ListGallery parses the path, checks the kind's folder and then the gallery's
 * own, and hands both path and entries back; ListFolder does the reading and sorting for it and
 * for ListKindFolder. A FileIndex built from such a listing then finds files whatever the case of
 * A to Z, using the same folding as the sort.
 */
#include "gallery/galleryfolder.h"

#include "platform/files.h"
#include "platform/stringconstants.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace {

// Only A to Z change, whatever the locale; bytes above 0x7F pass through as they are.
char Fold(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

} // namespace

std::string FoldCase(std::string_view name)
{
    std::string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(), Fold);
    return folded;
}

std::string GalleryPath::ToString() const
{
    return std::string(KindFolderName(kind)) + csBackslash + folder;
}

std::filesystem::path GalleryPath::Folder(const std::filesystem::path& dataDir) const
{
    return dataDir / KindFolderName(kind) / folder;
}

const char* KindFolderName(GalleryKind kind)
{
    return kind == GalleryKind::Dynamic ? csBml : csBmp;
}

std::optional<GalleryPath> ParseGalleryPath(std::string_view path)
{
    for (const GalleryKind kind : {GalleryKind::Dynamic, GalleryKind::Static}) {
        const std::string prefix = std::string(KindFolderName(kind)) + csBackslash;
        // The rest after the prefix must be one plain component, so "bmp\PUMPS" gives the static
        // gallery PUMPS, while a bare "bmp\PUMPS\X" is refused for its second separator.
        if (path.starts_with(prefix) && plat::IsPlainComponent(path.substr(prefix.size())))
            return GalleryPath{kind, std::string(path.substr(prefix.size()))};
    }
    return std::nullopt;
}

bool FileNameLess(std::string_view a, std::string_view b)
{
    const auto folded =
        std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            // Compared as unsigned, so bytes above 0x7F sort after ASCII even where char is
            // signed.
            return static_cast<unsigned char>(Fold(x)) < static_cast<unsigned char>(Fold(y));
        });
    // Names that differ only in case fall through to the plain comparison: "A.bmp" comes before
    // "a.bmp". Without that tie-break std::sort could leave them in either order.
    if (folded || FoldCase(a) != FoldCase(b))
        return folded;
    return a < b;
}

std::optional<std::vector<FolderEntry>> ListFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error)
        return std::nullopt;
    std::vector<FolderEntry> entries;
    for (; it != std::filesystem::directory_iterator() && entries.size() < kMaxFolderEntries;
         it.increment(error)) {
        // A link could lead out of the data folder; only what lies in it counts.
        // The listing mostly tells the kind already, without a look at each entry.
        const bool link = it->is_symlink(error);
        // Each test runs only if the one before it left no error, because a later call would
        // overwrite the error code.
        const bool isFolder = !error && !link && it->is_directory(error);
        const bool isFile = !error && !link && !isFolder && it->is_regular_file(error);
        if (error)
            break;
        std::string name = it->path().filename().string();
        if (plat::IsPlainComponent(name))
            entries.push_back({std::move(name), isFolder, isFile});
    }
    // Also catches a failed increment, which ends the loop by making the iterator the end one. A
    // listing that broke off is dropped whole, never returned in part.
    if (error)
        return std::nullopt;
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return FileNameLess(a.name, b.name); });
    return entries;
}

namespace {

bool IsRealFolder(const std::filesystem::path& path)
{
    std::error_code error;
    // symlink_status looks at the entry itself, so a link to a folder does not pass as one.
    return std::filesystem::is_directory(std::filesystem::symlink_status(path, error)) && !error;
}

} // namespace

std::optional<std::vector<FolderEntry>> ListKindFolder(const std::filesystem::path& dataDir, GalleryKind kind)
{
    const std::filesystem::path folder = dataDir / KindFolderName(kind);
    return IsRealFolder(folder) ? ListFolder(folder) : std::nullopt;
}

std::optional<GalleryListing> ListGallery(const std::filesystem::path& dataDir, std::string_view galleryPath)
{
    auto gallery = ParseGalleryPath(galleryPath);
    // The kind's folder needs its own check: the later one on the gallery's folder looks only at
    // the last component and would follow a link at this level.
    if (!gallery || !IsRealFolder(dataDir / KindFolderName(gallery->kind)))
        return std::nullopt;
    std::filesystem::path folder = gallery->Folder(dataDir);
    auto entries = IsRealFolder(folder) ? ListFolder(folder) : std::nullopt;
    if (!entries)
        return std::nullopt;
    return GalleryListing{std::move(*gallery), std::move(folder), std::move(*entries)};
}

bool IsGoneSinceListing(const std::filesystem::path& path)
{
    struct stat info = {};
    // lstat finds a link even when its target is missing, and any failure other than ENOENT, such
    // as a denied access, does not count as gone.
    return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

FileName SplitFileName(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return {std::string(name), {}};
    // "PUMP.01.BMP" gives base "PUMP.01" and extension "bmp"; the base keeps its case.
    return {std::string(name.substr(0, dot)), FoldCase(name.substr(dot + 1))};
}

FileIndex::FileIndex(const std::vector<FolderEntry>& entries)
{
    m_files.reserve(entries.size());
    for (const FolderEntry& entry : entries) {
        // emplace keeps the entry already there, so the order of entries decides: in a sorted
        // listing "A.TXT" wins over "a.txt".
        if (entry.isFile)
            m_files.emplace(FoldCase(entry.name), entry.name);
    }
}

const std::string* FileIndex::Find(std::string_view name) const
{
    const auto it = m_files.find(FoldCase(name));
    // The pointer leads into the index and must not outlive it.
    return it == m_files.end() ? nullptr : &it->second;
}
