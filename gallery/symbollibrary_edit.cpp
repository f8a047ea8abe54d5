// Changes of the gallery shown: new symbols, names, copies, deletions and
// templates written anew.
#include "gallery/symbollibrary.h"

#include "gallery/symbolname.h"
#include "model/bmlfile.h"
#include "model/placement.h"
#include "model/quobject.h"
#include "platform/bmpfile.h"
#include "platform/stringconstants.h"

#include <cerrno>
#include <new>

namespace {

// Numbers taken by another editor in the same moment, one after another, before a New gives up.
constexpr int kNewSymbolAttempts = 8;

// The template's file, or nothing, with the reason in refusal, when it cannot
// be stored or read back.
std::optional<std::vector<std::uint8_t>> TemplateBytes(CQuObject& object, plat::WriteResult& refusal)
{
    BmlFileBytes file = EncodeBmlToWrite(object);
    refusal = file.result;
    if (!file.result)
        return std::nullopt;
    return std::move(file.data);
}

// A name that comes back from its text file as it is and reads like no path;
// the dialogs refuse any other before it gets here.
bool IsStorableName(const std::string& name)
{
    const plat::CodePage& codePage = plat::CodePage::Current();
    const SymbolNameCheck check = CheckSymbolName(codePage.ToQString(name).toStdU16String(), codePage);
    return check.IsOk() && check.name == name;
}

} // namespace

SymbolFilePlace CSymbolLibrary::ItemPlace(const CGalleryItem& item) const
{
    return {m_loadedFolder, item.strPictureFile, item.strTextFile};
}

int CSymbolLibrary::FindItem(const std::string& name) const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        if (m_arrItems[static_cast<std::size_t>(i)].strName == name)
            return i;
    }
    return -1;
}

void CSymbolLibrary::AddItem(CGalleryItem item, const std::string& base, const std::string& name,
                             const SymbolFilePlace& place)
{
    item.strName = base;
    item.strText = name;
    item.strPictureFile = place.picture;
    item.strTextFile = place.text;
    m_arrItems.push_back(std::move(item));
    m_nSel = GetItemCount() - 1;
    SortItems();
    SetSel(m_nSel);
}

std::optional<SymbolFilePlace>
CSymbolLibrary::WriteNewSymbol(const std::string& galleryPath, const std::filesystem::path& folder,
                               std::string_view extension,
                               const std::function<plat::WriteResult(const SymbolFilePlace&)>& write)
{
    // Another editor on the same data folder may take the number between the
    // look and the write; the number free after it is taken then.
    for (int attempt = 0; attempt < kNewSymbolAttempts; ++attempt) {
        const std::string base = GetFreeSymbolName(galleryPath);
        if (base.empty())
            return std::nullopt;
        SymbolFilePlace place = NewSymbolPlace(folder, base, extension);
        m_lastWrite = write(place);
        if (m_lastWrite)
            return place;
        if (m_lastWrite.error != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

SymbolChange CSymbolLibrary::StoreNewItem(CGalleryItem item, const std::string& name,
                                          std::string_view extension, std::span<const std::uint8_t> bytes)
{
    const auto place =
        WriteNewSymbol(m_strLoadedGallery, m_loadedFolder, extension, [&](const SymbolFilePlace& at) {
            return CreateSymbolFiles(m_fileSteps, at, bytes, name);
        });
    if (!place)
        return SymbolChange::NotWritten;
    AddItem(std::move(item), SplitFileName(place->picture).base, name, *place);
    return SymbolChange::Done;
}

SymbolChange CSymbolLibrary::AddBitmapSymbol(const std::string& name, int width, int height)
{
    m_lastWrite = {};
    // A cell size not yet known gives no picture rather than an empty one.
    if (width <= 0 || height <= 0 || m_bDynamicShown)
        return SymbolChange::NoPicture;
    if (!IsStorableName(name))
        return SymbolChange::NotWritten;
    CGalleryItem item;
    try {
        item.pBitmap = std::make_unique<plat::MonoBitmap>(width, height);
    } catch (const std::bad_alloc&) {
        return SymbolChange::NoPicture;
    }
    const std::vector<std::uint8_t> bytes = plat::WriteMonoBmp(*item.pBitmap);
    return StoreNewItem(std::move(item), name, csBmp, bytes);
}

SymbolChange CSymbolLibrary::AddTemplate(const std::string& name, const CQuObject& object)
{
    m_lastWrite = {};
    if (!m_bDynamicShown || m_strLoadedGallery.empty() || !IsStorableName(name))
        return SymbolChange::NotWritten;
    CGalleryItem item;
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        item.pObject = std::make_unique<CQuObject>(object);
        item.pObject->m_context = m_context;
        item.pBitmap = MakeTemplatePicture(*item.pObject);
        bytes = TemplateBytes(*item.pObject, m_lastWrite);
    } catch (const std::bad_alloc&) {
        return SymbolChange::NoPicture;
    }
    if (!item.pBitmap)
        return SymbolChange::NoPicture;
    if (!bytes)
        return SymbolChange::NotWritten;
    return StoreNewItem(std::move(item), name, csBml, *bytes);
}

bool CSymbolLibrary::RenameSymbol(int i, const std::string& name)
{
    m_lastWrite = {};
    if (GetItem(i) == nullptr || !IsStorableName(name))
        return false;
    CGalleryItem& item = m_arrItems[static_cast<std::size_t>(i)];
    m_lastWrite = RenameSymbolFiles(m_fileSteps, ItemPlace(item), name);
    if (!m_lastWrite)
        return false;
    item.strText = name;
    SortItems();
    return true;
}

SymbolChange CSymbolLibrary::CopySymbol(int i, const std::string& name, const std::string& targetPath)
{
    m_lastWrite = {};
    const CGalleryItem* source = GetItem(i);
    const std::string target = targetPath.empty() ? m_strLoadedGallery : targetPath;
    const auto listing = ListGallery(DataDir(), target);
    // A copy goes only to a gallery of the same kind, where it can be shown.
    if (source == nullptr || !listing || !IsStorableName(name) ||
        (listing->gallery.kind == GalleryKind::Dynamic) != m_bDynamicShown)
        return SymbolChange::NotWritten;
    const bool here = target == m_strLoadedGallery;

    CGalleryItem copy;
    if (here) {
        try {
            if (source->pObject) {
                copy.pObject = std::make_unique<CQuObject>(*source->pObject);
                copy.pBitmap = IsSymbolObject(copy.pObject.get(), false)
                                   ? std::make_unique<plat::MonoBitmap>(*source->pBitmap)
                                   : MakeTemplatePicture(*copy.pObject);
            } else {
                copy.pBitmap = std::make_unique<plat::MonoBitmap>(*source->pBitmap);
            }
        } catch (const std::bad_alloc&) {
            return SymbolChange::NoPicture;
        }
        if (!copy.pBitmap)
            return SymbolChange::NoPicture;
    }

    const auto place = WriteNewSymbol(target, listing->folder, m_bDynamicShown ? csBml : csBmp,
                                      [&](const SymbolFilePlace& at) {
                                          return CopySymbolFiles(m_fileSteps, ItemPlace(*source), at, name);
                                      });
    if (!place)
        return SymbolChange::NotWritten;

    if (!here) {
        SetSel(-1);
        if (const int shown = FindGallery(target); shown >= 0)
            m_arrGalleries[static_cast<std::size_t>(shown)].nSel = -1;
        return SymbolChange::Done;
    }
    AddItem(std::move(copy), SplitFileName(place->picture).base, name, *place);
    return SymbolChange::Done;
}

bool CSymbolLibrary::DeleteSymbol(int i)
{
    const CGalleryItem* item = GetItem(i);
    if (item == nullptr || !DeleteSymbolFiles(m_fileSteps, ItemPlace(*item)))
        return false;
    // The edit view lets go of the symbol before it goes.
    SetSel(-1);
    m_arrItems.erase(m_arrItems.begin() + i);
    return true;
}

bool CSymbolLibrary::SaveTemplate(int i, CQuObject& backup)
{
    m_lastWrite = {};
    const CGalleryItem* item = GetItem(i);
    if (item == nullptr || !item->pObject)
        return false;
    CQuObject& object = *item->pObject;
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = TemplateBytes(object, m_lastWrite);
    } catch (const std::bad_alloc&) {
        bytes.reset();
    }
    if (bytes) {
        m_lastWrite = ReplaceSymbolPicture(m_fileSteps, ItemPlace(*item), *bytes);
        if (m_lastWrite)
            return true;
    }
    object.TakeRecord(backup);
    return false;
}
