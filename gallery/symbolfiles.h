#pragma once
// The files of one symbol changed together: a symbol is its picture (".bmp"
// or ".bml") and its text file, and each change either makes both, changes
// the one it changes whole, or leaves the gallery as it was. New files never
// take the place of anything that stands in the folder. Folders and file
// names come from the library's listings and numbers, never from typed names.
// The two files are written in an order that leaves, when a change is killed
// part way, at most one half no gallery shows: a new symbol's picture before
// its text, a deleted symbol's picture gone before its text. No read removes
// such a half (nothing proves it the program's rather than the user's); its
// number stays taken.
#include "gallery/symbolversion.h"
#include "model/bmlfile.h"
#include "platform/bmpfile.h"
#include "platform/files.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// No file of a symbol is larger: a picture of either kind, or its text file.
inline constexpr std::uint64_t kMaxSymbolFileBytes = std::max(plat::kBmpMaxFileBytes, kBmlMaxFileSize);

// The steps on disk the changes and the gallery's reads are made of. The
// program takes the platform's; a test puts in one that fails part way, or
// acts as another editor between a listing and the read of what it named.
struct SymbolFileSteps
{
    // Reads a file of at most the given bytes with its version; null when it cannot be read.
    std::function<std::optional<VersionedBytes>(const std::filesystem::path&, std::uint64_t)> read;
    // Writes a new file whole; a failure when anything stands at the path.
    std::function<plat::WriteResult(const std::filesystem::path&, std::span<const std::uint8_t>)> create;
    // Writes a file whole over the old one, or leaves the old one; a
    // symbolic link at the path is refused.
    std::function<plat::WriteResult(const std::filesystem::path&, std::span<const std::uint8_t>)> replace;
    std::function<bool(const std::filesystem::path&)> remove;

    static SymbolFileSteps Platform();
};

// Where a symbol's files are: its gallery folder and the names of its files there.
struct SymbolFilePlace
{
    std::filesystem::path folder;
    std::string picture;
    std::string text;
};

// The files of a new symbol numbered base, in lower case: base + extension and base + ".txt".
SymbolFilePlace NewSymbolPlace(const std::filesystem::path& folder, const std::string& base,
                               std::string_view extension);

// Makes both files of a new symbol; on failure neither stays.
plat::WriteResult CreateSymbolFiles(const SymbolFileSteps& steps, const SymbolFilePlace& place,
                                    std::span<const std::uint8_t> picture, std::string_view name);

// Gives the symbol a new name in every language.
plat::WriteResult RenameSymbolFiles(const SymbolFileSteps& steps, const SymbolFilePlace& place,
                                    std::string_view name);

// Removes the picture, then the text file; false (and both kept) when the
// picture stays.
bool DeleteSymbolFiles(const SymbolFileSteps& steps, const SymbolFilePlace& place);

// Writes the picture file anew, whole or not at all.
plat::WriteResult ReplaceSymbolPicture(const SymbolFileSteps& steps, const SymbolFilePlace& place,
                                       std::span<const std::uint8_t> picture);
