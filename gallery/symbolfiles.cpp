/*
 * Builds each change of a symbol from the steps the caller hands in, so the order of writes and
 * the undoing are decided here and the disk work behind the steps. Both paths come from the one
 * SymbolFilePlace, and no state is kept between calls. Nothing here takes a lock or compares file
 * versions.
 */
#include "gallery/symbolfiles.h"

#include "gallery/symboltext.h"
#include "platform/files.h"
#include "platform/stringconstants.h"

namespace {

namespace fs = std::filesystem;

fs::path PicturePath(const SymbolFilePlace& place)
{
    return place.folder / place.picture;
}

fs::path TextPath(const SymbolFilePlace& place)
{
    return place.folder / place.text;
}

} // namespace

SymbolFileSteps SymbolFileSteps::Platform()
{
    SymbolFileSteps steps;
    steps.read = ReadVersioned;
    steps.create = [](const fs::path& path, std::span<const std::uint8_t> data) {
        return plat::CreateFileExclusive(path, data.data(), data.size());
    };
    steps.replace = [](const fs::path& path, std::span<const std::uint8_t> data) {
        return plat::WriteFileAtomic(path, data.data(), data.size(), plat::Durability::Lasting,
                                     plat::Links::Refuse);
    };
    // A file already gone is as removed as one removed now.
    steps.remove = [](const fs::path& path) {
        std::error_code ec;
        fs::remove(path, ec);
        // A missing file makes fs::remove return false without setting ec, so the answer comes
        // from ec and not from that return value.
        return !ec;
    };
    return steps;
}

SymbolFilePlace NewSymbolPlace(const fs::path& folder, const std::string& base, std::string_view extension)
{
    // The extension comes without its dot: base "00000012" with "bmp" gives "00000012.bmp".
    return {folder, base + "." + std::string(extension), base + csExtTxt};
}

plat::WriteResult CreateSymbolFiles(const SymbolFileSteps& steps, const SymbolFilePlace& place,
                                    std::span<const std::uint8_t> picture, std::string_view name)
{
    // A refused picture ends the change here with nothing to undo.
    if (const plat::WriteResult made = steps.create(PicturePath(place), picture); !made)
        return made;
    const plat::WriteResult made = steps.create(TextPath(place), EncodeSymbolText(name));
    // The picture is this change's own: nothing stood at its place.
    if (!made)
        steps.remove(PicturePath(place));
    // The caller gets the text file's failure even when taking the picture back fails too.
    return made;
}

plat::WriteResult RenameSymbolFiles(const SymbolFileSteps& steps, const SymbolFilePlace& place,
                                    std::string_view name)
{
    return steps.replace(TextPath(place), EncodeSymbolText(name));
}

bool DeleteSymbolFiles(const SymbolFileSteps& steps, const SymbolFilePlace& place)
{
    // A picture already gone counts as removed, so the text file still goes.
    if (!steps.remove(PicturePath(place)))
        return false;
    // A text file left behind shows nothing and only keeps its number taken.
    steps.remove(TextPath(place));
    return true;
}

plat::WriteResult ReplaceSymbolPicture(const SymbolFileSteps& steps, const SymbolFilePlace& place,
                                       std::span<const std::uint8_t> picture)
{
    return steps.replace(PicturePath(place), picture);
}
