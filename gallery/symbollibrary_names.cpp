// Questions about galleries on disk, also galleries other than the one shown.
#include "gallery/symbollibrary.h"

#include "model/editorsettings.h"
#include "platform/format.h"
#include "platform/stringconstants.h"

#include <algorithm>
#include <unordered_set>

std::string CSymbolLibrary::GetFreeSymbolName(const std::string& galleryPath, int first) const
{
    const auto listing = ListGallery(DataDir(), galleryPath);
    if (!listing)
        return {};
    // Any file of the number takes it, so a picture left without its text is
    // never overwritten, whatever the case of its name, and nothing is ever
    // written through a link that stands in the gallery.
    std::unordered_set<std::string> taken;
    for (const FolderEntry& entry : listing->entries) {
        const FileName name = SplitFileName(entry.name);
        if (name.extension == "txt" || name.extension == csBmp || name.extension == csBml)
            taken.insert(FoldCase(name.base));
    }
    for (int n = std::max(first, 0); n < kMaxItems; ++n) {
        std::string name = plat::Format(csFmtNumber8, n);
        if (!taken.contains(name))
            return name;
    }
    return {};
}

bool CSymbolLibrary::IsSymbolTextUsed(const std::string& galleryPath, const std::string& name) const
{
    const auto listing = ListGallery(DataDir(), galleryPath);
    if (!listing)
        return false;
    const FileIndex files(listing->entries);
    for (const FolderEntry& entry : listing->entries) {
        const FileName file = SplitFileName(entry.name);
        if (!entry.isFile || file.base.empty() || (file.extension != csBml && file.extension != csBmp))
            continue;
        const std::string* textFile = files.Find(file.base + csExtTxt);
        if (textFile && ReadSymbolText(listing->folder / *textFile) == name)
            return true;
    }
    return false;
}
