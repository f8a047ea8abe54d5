#include "gallery/gallerymend.h"

#include "platform/files.h"
#include "platform/stringconstants.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_set>
#include <vector>

namespace {

bool IsHalfSymbol(const FolderEntry& entry, const std::string& picture,
                  const std::unordered_set<std::string>& names)
{
    if (!entry.isFile)
        return false;
    const FileName name = SplitFileName(entry.name);
    if (name.base.empty())
        return false;
    // Anything that stands at the other name, a link or a folder too, keeps the file.
    const std::string base = FoldCase(name.base);
    if (name.extension == picture)
        return !names.contains(base + csExtTxt);
    if ("." + name.extension == csExtTxt)
        return !names.contains(base + "." + csBmp) && !names.contains(base + "." + csBml);
    return false;
}

} // namespace

bool MendGalleryFolder(GalleryListing& listing)
{
    bool removed = plat::RemoveStaleTemporaries(listing.folder) > 0;
    std::unordered_set<std::string> names;
    for (const FolderEntry& entry : listing.entries)
        names.insert(FoldCase(entry.name));
    const std::string picture = listing.gallery.kind == GalleryKind::Dynamic ? csBml : csBmp;
    std::erase_if(listing.entries, [&](const FolderEntry& entry) {
        if (!IsHalfSymbol(entry, picture, names))
            return false;
        std::error_code ec;
        // Only a regular file goes: what stands there now may no longer be the one listed.
        const auto status = std::filesystem::symlink_status(listing.folder / entry.name, ec);
        if (ec || !std::filesystem::is_regular_file(status) ||
            !std::filesystem::remove(listing.folder / entry.name, ec))
            return false;
        removed = true;
        return true;
    });
    return removed;
}
