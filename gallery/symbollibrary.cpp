// The gallery list and the selection.
#include "gallery/symbollibrary.h"

#include "gallery/gallerysort.h"
#include "gallery/symboltext.h"
#include "model/editorsettings.h"
#include "model/quobject.h"
#include "platform/files.h"
#include "platform/stringconstants.h"
#include "platform/stringtable.h"
#include "res/galleryids.h"

#include <algorithm>
#include <new>

// These are defaulted here because the header only declares CQuObject, and the unique_ptr to it
// needs the whole type to delete it.
CGalleryItem::CGalleryItem() = default;
CGalleryItem::CGalleryItem(CGalleryItem&&) noexcept = default;
CGalleryItem& CGalleryItem::operator=(CGalleryItem&&) noexcept = default;
CGalleryItem::~CGalleryItem() = default;

// The settings are kept by reference and must outlive the library. The context has no device until
// SetEnvironment gives one.
CSymbolLibrary::CSymbolLibrary(const CEditorSettings& settings, char language)
    : m_settings(settings), m_context{nullptr, &settings}, m_chLanguage(language)
{
}

CSymbolLibrary::~CSymbolLibrary() = default;

std::filesystem::path CSymbolLibrary::DataDir() const
{
    return std::filesystem::path(m_settings.m_strDataDir);
}

std::string CSymbolLibrary::ReadSymbolText(const std::filesystem::path& path) const
{
    // The leading :: reaches the free function, which the member of the same name hides.
    return ::ReadSymbolText(path, m_chLanguage);
}

bool CSymbolLibrary::ScanGalleries()
{
    // A scan builds the entries anew, so the selections remembered in them are lost, and indexes
    // taken earlier no longer hold.
    m_arrGalleries.clear();
    m_nDynGalleries = 0;
    const std::string prefix = plat::LoadResString(IDS_GAL_DYNAMIC_PREFIX);
    // A library without both kinds' folders shows no gallery at all, not half of one.
    if (!ScanKind(GalleryKind::Dynamic, prefix) || !ScanKind(GalleryKind::Static, {}) ||
        m_arrGalleries.empty()) {
        m_arrGalleries.clear();
        m_nDynGalleries = 0;
        return false;
    }
    SortGalleries();
    return true;
}

// Appends the kind's galleries to the list. A folder counts as one only when the text file beside
// it gives a title that is not empty. False means the kind's folder could not be listed; finding
// no gallery in it is still true.
bool CSymbolLibrary::ScanKind(GalleryKind kind, const std::string& prefix)
{
    const std::filesystem::path folder = DataDir() / KindFolderName(kind);
    const auto entries = ListKindFolder(DataDir(), kind);
    if (!entries)
        return false;
    const FileIndex files(*entries);
    for (const FolderEntry& entry : *entries) {
        if (!entry.isFolder)
            continue;
        const std::string* titleFile = files.Find(entry.name + csExtTxt);
        const std::string title = titleFile ? ReadSymbolText(folder / *titleFile) : std::string();
        if (title.empty())
            continue;
        const std::string* button = files.Find(entry.name + "." + csBmp);
        m_arrGalleries.push_back(
            {GalleryPath{kind, entry.name}.ToString(), prefix + title, -1, button ? *button : std::string()});
        if (kind == GalleryKind::Dynamic)
            ++m_nDynGalleries;
    }
    return true;
}

bool CSymbolLibrary::SortGalleries()
{
    try {
        auto byTitle = [](const CGalleryEntry& a, const CGalleryEntry& b) {
            return CompareTextAsc({SortKey(a.strTitle)}, {SortKey(b.strTitle)}) < 0;
        };
        // The blocks are sorted apart so that titles never mix the kinds: with 3 dynamic galleries
        // of 5, entries 0 to 2 and 3 to 4 are sorted. Equal titles keep their order.
        const auto firstStatic = m_arrGalleries.begin() + m_nDynGalleries;
        std::stable_sort(m_arrGalleries.begin(), firstStatic, byTitle);
        std::stable_sort(firstStatic, m_arrGalleries.end(), byTitle);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

int CSymbolLibrary::FindGallery(const std::string& path) const
{
    for (int i = 0; i < GetGalleryCount(); ++i) {
        if (m_arrGalleries[static_cast<std::size_t>(i)].strPath == path)
            return i;
    }
    return -1;
}

std::optional<std::filesystem::path> CSymbolLibrary::GetGalleryButtonPath(int i) const
{
    if (i < 0 || i >= GetGalleryCount())
        return std::nullopt;
    const CGalleryEntry& entry = m_arrGalleries[static_cast<std::size_t>(i)];
    const auto gallery = ParseGalleryPath(entry.strPath);
    if (!gallery || entry.strButtonFile.empty())
        return std::nullopt;
    // The button lies beside the gallery's folder, in the folder of its kind, not inside the
    // gallery.
    return plat::JoinPath(DataDir(), {KindFolderName(gallery->kind), entry.strButtonFile});
}

const CGalleryItem* CSymbolLibrary::GetItem(int i) const
{
    // An index of -1 gives null, which GetSelectedItem relies on when nothing is selected. The
    // pointer holds only until the symbols are next sorted, added to or cleared.
    return i >= 0 && i < GetItemCount() ? &m_arrItems[static_cast<std::size_t>(i)] : nullptr;
}

std::optional<std::filesystem::path> CSymbolLibrary::GetItemPicturePath(int i) const
{
    const CGalleryItem* item = GetItem(i);
    if (item == nullptr)
        return std::nullopt;
    return plat::JoinPath(m_loadedFolder, {item->strPictureFile});
}

void CSymbolLibrary::SetSel(int nSel)
{
    // Any index outside the list becomes -1. The callback runs even when the selection stays the
    // same.
    m_nSel = nSel >= 0 && nSel < GetItemCount() ? nSel : -1;
    if (m_onSelectionChanged)
        m_onSelectionChanged();
}

void CSymbolLibrary::ClearItems()
{
    // Deselecting comes first, so the callback runs while the symbols still exist.
    SetSel(-1);
    m_arrItems.clear();
}

bool CSymbolLibrary::SortItems()
{
    if (m_arrItems.empty())
        return true;
    try {
        // Small records are sorted in place of the symbols, so each sort key is made once; index
        // tells where the symbol stood before.
        struct Record
        {
            SortRecord sort;
            std::size_t index;
        };
        std::vector<Record> records;
        records.reserve(m_arrItems.size());
        for (std::size_t i = 0; i < m_arrItems.size(); ++i) {
            // Every symbol must have its picture by now, since the pointer is followed unchecked.
            const plat::MonoBitmap& picture = *m_arrItems[i].pBitmap;
            // The size compared is the area, 32 x 16 giving 512, widened before multiplying so
            // that a large picture does not overflow an int.
            records.push_back(
                {{SortKey(m_arrItems[i].strText), static_cast<long long>(picture.Width()) * picture.Height()},
                 i});
        }
        const ItemOrder order = ItemOrderFor(m_settings.m_bGalByName, m_settings.m_bGalAscending);
        std::stable_sort(records.begin(), records.end(), [order](const Record& a, const Record& b) {
            return CompareRecords(order, a.sort, b.sort) < 0;
        });
        std::vector<CGalleryItem> sorted;
        // All memory is taken before the first symbol is moved, so running out of it leaves the
        // list and the selection as they were.
        sorted.reserve(m_arrItems.size());
        int nSel = -1;
        for (const Record& record : records) {
            // Follows the selected symbol to its new place: with m_nSel 2 and the records in the
            // order 2, 0, 1, nSel becomes 0.
            if (static_cast<int>(record.index) == m_nSel)
                nSel = static_cast<int>(sorted.size());
            sorted.push_back(std::move(m_arrItems[record.index]));
        }
        m_arrItems = std::move(sorted);
        // Set directly and not through SetSel: the same symbol stays selected, only its index
        // moves, and the callback does not run.
        m_nSel = nSel;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
