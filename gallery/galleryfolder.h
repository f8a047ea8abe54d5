#pragma once
// Where the symbol library lies on disk. A gallery is named by its gallery
// path, "bml\FOLDER" (dynamic) or "bmp\FOLDER" (static), relative to the data
// folder; FOLDER is one plain name, so no gallery path leads out of the data
// folder. Listings hold real files and folders only, sorted by name, so what
// the library loads does not depend on the order the file system keeps.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum class GalleryKind { Dynamic, Static };

struct GalleryPath
{
    GalleryKind kind = GalleryKind::Static;
    std::string folder;

    std::string ToString() const;
    // The folder below dataDir.
    std::filesystem::path Folder(const std::filesystem::path& dataDir) const;
};

// The kind's folder below the data folder: "bml" or "bmp".
const char* KindFolderName(GalleryKind kind);

// Null unless path is "bml\" or "bmp\" followed by one plain folder name.
std::optional<GalleryPath> ParseGalleryPath(std::string_view path);

struct FolderEntry
{
    std::string name;
    bool isFolder = false;
    // A regular file. An entry that is neither (a link, a device) is listed
    // only so that its name counts as taken.
    bool isFile = false;
};

// More entries than a library folder ever holds; the rest are not listed.
inline constexpr std::size_t kMaxFolderEntries = 100000;

// The entries of folder whose names are plain names, ordered by
// FileNameLess; null when the folder cannot be listed.
std::optional<std::vector<FolderEntry>> ListFolder(const std::filesystem::path& folder);

// The folder of a kind, "bml" or "bmp"; null when it is not a real folder
// of the data folder (a link is not) or cannot be listed.
std::optional<std::vector<FolderEntry>> ListKindFolder(const std::filesystem::path& dataDir,
                                                       GalleryKind kind);

// A gallery's folder and what it holds.
struct GalleryListing
{
    GalleryPath gallery;
    std::filesystem::path folder;
    std::vector<FolderEntry> entries;
};
// Null when galleryPath is no gallery path, or its folder is not a real
// folder of the data folder or cannot be listed.
std::optional<GalleryListing> ListGallery(const std::filesystem::path& dataDir, std::string_view galleryPath);

// True when nothing stands any more at path, which a listing named: another
// editor removed it since, so it is simply not in the gallery rather than a
// file that failed. Whatever still stands there is not gone.
bool IsGoneSinceListing(const std::filesystem::path& path);

// Names ordered with the letters A to Z folded, then byte by byte.
bool FileNameLess(std::string_view a, std::string_view b);

// The name and extension of a file: split at the last '.', the extension
// lower-cased (letters A to Z). No '.' gives no extension.
struct FileName
{
    std::string base;
    std::string extension;
};
FileName SplitFileName(std::string_view name);

// The files of one listing by their names with A to Z folded, so that
// "X.TXT" serves as the text of "X.bmp". Of names equal but for case the one
// listed first is found.
class FileIndex
{
  public:
    explicit FileIndex(const std::vector<FolderEntry>& entries);
    // The name of the file as it is on disk; null when there is none.
    const std::string* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

  private:
    std::unordered_map<std::string, std::string> m_files;
};

// name with the letters A to Z lower-cased.
std::string FoldCase(std::string_view name);
