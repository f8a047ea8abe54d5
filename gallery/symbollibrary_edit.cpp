// Changes of the gallery shown: new symbols, names, copies, deletions and
// templates written anew.
#include "gallery/symbollibrary.h"

#include "gallery/gallerylock.h"
#include "gallery/symbolname.h"
#include "gallery/symboltext.h"
#include "model/bmlfile.h"
#include "model/placement.h"
#include "model/quobject.h"
#include "platform/bmpfile.h"
#include "platform/stringconstants.h"

#include <cerrno>
#include <new>

namespace {

// Numbers found taken at the write, one after another, before a New gives up:
// a program that takes no lock may write into the folder too.
constexpr int kNewSymbolAttempts = 8;

// A change refused because the view is stale, as the writers' result says it.
plat::WriteResult StaleResult()
{
    return plat::FailedWith(ESTALE);
}

// The template's file, or nothing, with the reason in refusal, when it cannot
// be stored or read back.
std::optional<std::vector<std::uint8_t>> TemplateBytes(CQuObject& object, plat::WriteResult& refusal)
{
    // The result goes into refusal on success as well, so a caller that passes m_lastWrite always
    // has the encoder's outcome there. It is copied before file.data is moved out.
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
    // Passing the check is not enough: CheckSymbolName also hands back a name of its own, and a
    // difference from the given one means the text would not survive unchanged, so it is refused.
    const SymbolNameCheck check = CheckSymbolName(codePage.ToQString(name).toStdU16String(), codePage);
    return check.IsOk() && check.name == name;
}

} // namespace

// The names are joined to m_loadedFolder, so this holds only for items of the gallery shown.
SymbolFilePlace CSymbolLibrary::ItemPlace(const CGalleryItem& item) const
{
    return {m_loadedFolder, item.strPictureFile, item.strTextFile};
}

// Compares strName, the base of the symbol's file names, and not strText, the name the user reads.
// Gives -1 when no item matches.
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
    // The new item is marked as selected before the sort, and SetSel then gets whatever m_nSel
    // holds after it. The old last index would be wrong once the order changes.
    m_nSel = GetItemCount() - 1;
    SortItems();
    SetSel(m_nSel);
}

// Finds a free number and creates both files under one lock, so editors that take the lock cannot
// pick the same number in between. On success the place is returned, and made, if given, receives
// the versions of the files just written.
std::optional<SymbolFilePlace> CSymbolLibrary::WriteNewSymbol(const std::string& galleryPath,
                                                              const std::filesystem::path& folder,
                                                              std::string_view extension,
                                                              std::span<const std::uint8_t> picture,
                                                              const std::string& name, CGalleryItem* made)
{
    const CGalleryLock lock(folder);
    m_lastWrite = lock.Result();
    if (!lock)
        return std::nullopt;
    int first = 0;
    for (int attempt = 0; attempt < kNewSymbolAttempts; ++attempt) {
        const std::string base = GetFreeSymbolName(galleryPath, first);
        if (base.empty())
            return std::nullopt;
        SymbolFilePlace place = NewSymbolPlace(folder, base, extension);
        m_lastWrite = CreateSymbolFiles(m_fileSteps, place, picture, name);
        if (m_lastWrite) {
            // Taken while the lock still keeps every other editor's change out.
            if (made != nullptr) {
                // VersionNow looks in m_loadedFolder, so made may be given only when folder is the
                // folder of the gallery shown. CopySymbol passes null for any other target.
                made->pictureVersion = VersionNow(place.picture);
                made->textVersion = VersionNow(place.text);
            }
            return place;
        }
        // Only a taken name is worth another try. Other errors end the search at once and stay in
        // m_lastWrite as the reason.
        if (m_lastWrite.error != EEXIST)
            return std::nullopt;
        // The next search starts past the number just refused: with base "12" taken, first becomes
        // 13. The base must begin with digits, since std::stoi throws otherwise.
        first = std::stoi(base) + 1;
    }
    return std::nullopt;
}

SymbolFileVersion CSymbolLibrary::VersionNow(const std::string& file) const
{
    // A file that cannot be read back counts as changed: the next change reads the gallery again.
    const auto read = ReadVersioned(m_loadedFolder / file, kMaxSymbolFileBytes);
    return read ? read->version : SymbolFileVersion{};
}

// Both files must match, so a new name written elsewhere also blocks a change of the picture, and
// the other way round.
bool CSymbolLibrary::IsItemCurrent(const CGalleryItem& item) const
{
    return IsStillVersion(m_loadedFolder / item.strPictureFile, item.pictureVersion, kMaxSymbolFileBytes) &&
           IsStillVersion(m_loadedFolder / item.strTextFile, item.textVersion, kMaxSymbolTextBytes);
}

// Has three outcomes: true when the change was made, false when the lock or the change failed, and
// nothing when the item is stale. The check and the change share one lock, so change must do its
// work before it returns. For a stale item m_lastWrite still holds the lock's success, and the
// caller has to replace it.
std::optional<bool> CSymbolLibrary::ChangeItemIfCurrent(CGalleryItem& item,
                                                        const std::function<plat::WriteResult()>& change,
                                                        SymbolOnDisk* seen)
{
    const CGalleryLock lock(m_loadedFolder);
    m_lastWrite = lock.Result();
    if (!lock)
        return false;
    if (!IsItemCurrent(item)) {
        // Looked up while the lock is held, so the name and the two versions in seen belong to the
        // same state of the files.
        if (seen != nullptr)
            *seen = LookOnDisk(item);
        return std::nullopt;
    }
    m_lastWrite = change();
    return m_lastWrite.Ok();
}

void CSymbolLibrary::RefuseStale(const CGalleryItem& item)
{
    // Said once the lock is let go: the other editors need not wait for the user.
    m_bStale = true;
    // The result and the flag are set before the callback runs, so a handler that asks the library
    // already finds the refusal.
    m_lastWrite = StaleResult();
    if (m_onStale)
        m_onStale(item.strText);
}

bool CSymbolLibrary::ChangeItemFiles(CGalleryItem& item, const std::function<plat::WriteResult()>& change)
{
    // The condition tests whether there is an answer, not whether it is true: a failed change
    // returns false here, and only a stale item goes on to RefuseStale. By then the lock has gone
    // with the call.
    if (const std::optional<bool> changed = ChangeItemIfCurrent(item, change, nullptr))
        return *changed;
    RefuseStale(item);
    return false;
}

// Reads the item's files anew without touching the item. If either file is missing or the text
// gives no name, the result stays as it was default-built.
SymbolOnDisk CSymbolLibrary::LookOnDisk(const CGalleryItem& item) const
{
    const auto picture = ReadVersioned(m_loadedFolder / item.strPictureFile, kMaxSymbolFileBytes);
    const auto text = ReadVersioned(m_loadedFolder / item.strTextFile, kMaxSymbolTextBytes);
    SymbolOnDisk disk;
    // As a read of the gallery finds it: a symbol is a picture with a name.
    if (!picture || !text)
        return disk;
    const std::string name = SymbolTextFor(text->bytes, m_chLanguage);
    if (name.empty())
        return disk;
    disk.name = name;
    disk.picture = picture->version;
    disk.text = text->version;
    // Renamed means the name alone differs. If the text went from "Valve" to "Pump" and the
    // picture is untouched, it is Renamed; if the picture was rewritten too, or the text file
    // changed but yields the same name, it is Changed.
    disk.now = picture->version.SameAs(item.pictureVersion) && name != item.strText ? SymbolNow::Renamed
                                                                                    : SymbolNow::Changed;
    return disk;
}

// Meant to run as the change inside ChangeItemIfCurrent, under its lock. The new version is taken
// at once, or the library's own write would make the item look stale at the next change.
plat::WriteResult CSymbolLibrary::ReplacePictureOf(CGalleryItem& item, std::span<const std::uint8_t> bytes)
{
    const plat::WriteResult written = ReplaceSymbolPicture(m_fileSteps, ItemPlace(item), bytes);
    if (written)
        item.pictureVersion = VersionNow(item.strPictureFile);
    return written;
}

CSymbolLibrary::EditedSave
CSymbolLibrary::SaveEdited(int i, std::span<const std::uint8_t> bytes,
                           const std::function<SymbolChange(const std::string&)>& saveAsNew)
{
    // Each answer to save over is asked about the files as they stood then,
    // and holds only while they still do: a further change asks again.
    for (;;) {
        // The index is not checked here; the callers make sure with GetItem that it names an item.
        CGalleryItem& item = m_arrItems[static_cast<std::size_t>(i)];
        SymbolOnDisk disk;
        const std::optional<bool> written = ChangeItemIfCurrent(
            item, [&] { return ReplacePictureOf(item, bytes); }, &disk);
        if (written)
            return *written ? EditedSave::Written : EditedSave::NotWritten;
        if (!m_askStaleSave) {
            RefuseStale(item);
            return EditedSave::NotWritten;
        }
        // The question is asked with no lock held, so the files may change again while the user
        // decides. That is why an answer to save over leads to another checked pass and not
        // straight to a write.
        switch (m_askStaleSave(item.strText, disk)) {
        case StaleChoice::SaveOver:
            // With the files gone there is no version to take over. The break leaves only the
            // switch and ends in the stale refusal below the cases.
            if (disk.now == SymbolNow::Deleted)
                break;
            // The item takes on the state the user agreed to overwrite, so the next pass finds it
            // current if nothing else has changed. The name on disk is kept as well, since only
            // the picture is written. The continue goes to the outer loop.
            item.pictureVersion = disk.picture;
            item.textVersion = disk.text;
            item.strText = disk.name;
            continue;
        case StaleChoice::SaveAsNew: {
            // A copy, because saveAsNew adds to m_arrItems and sorts it, after which item may
            // refer to another symbol or to freed memory.
            const std::string name = item.strText;
            if (saveAsNew(name) == SymbolChange::Done)
                return EditedSave::WrittenAsNew;
            // An add can fail without a write error, for example for want of memory. The callers
            // return m_lastWrite, so a success left in it would pass for a saved symbol.
            if (m_lastWrite)
                m_lastWrite = plat::WriteResult::GivenUp();
            return EditedSave::NotWritten;
        }
        case StaleChoice::GoOnEditing:
            break;
        }
        // The user has just answered the question, so the stale state is recorded without calling
        // m_onStale.
        m_bStale = true;
        m_lastWrite = StaleResult();
        return EditedSave::NotWritten;
    }
}

SymbolChange CSymbolLibrary::StoreNewItem(CGalleryItem item, const std::string& name,
                                          std::string_view extension, std::span<const std::uint8_t> bytes)
{
    // The files come first and the list after, so a failed write leaves the shown items as they
    // were. The versions arrive in item through the last argument.
    const auto place = WriteNewSymbol(m_strLoadedGallery, m_loadedFolder, extension, bytes, name, &item);
    if (!place)
        return SymbolChange::NotWritten;
    AddItem(std::move(item), SplitFileName(place->picture).base, name, *place);
    return SymbolChange::Done;
}

SymbolChange CSymbolLibrary::AddBitmapSymbol(const std::string& name, int width, int height)
{
    // A cell size not yet known gives no picture rather than an empty one.
    if (width <= 0 || height <= 0) {
        // AddPictureSymbol, which resets these two, is not reached on this path, so the outcome of
        // an earlier change would otherwise remain.
        m_lastWrite = {};
        m_bStale = false;
        return SymbolChange::NoPicture;
    }
    try {
        return AddPictureSymbol(name, plat::MonoBitmap(width, height));
    } catch (const std::bad_alloc&) {
        return SymbolChange::NoPicture;
    }
}

SymbolChange CSymbolLibrary::AddPictureSymbol(const std::string& name, const plat::MonoBitmap& picture)
{
    m_lastWrite = {};
    m_bStale = false;
    // A gallery of templates cannot take a bare picture, which has no object behind it.
    if (m_bDynamicShown)
        return SymbolChange::NoPicture;
    if (!IsStorableName(name))
        return SymbolChange::NotWritten;
    CGalleryItem item;
    try {
        item.pBitmap = std::make_unique<plat::MonoBitmap>(picture);
    } catch (const std::bad_alloc&) {
        return SymbolChange::NoPicture;
    }
    const std::vector<std::uint8_t> bytes = plat::WriteMonoBmp(*item.pBitmap);
    return StoreNewItem(std::move(item), name, csBmp, bytes);
}

SymbolChange CSymbolLibrary::AddTemplate(const std::string& name, const CQuObject& object)
{
    m_lastWrite = {};
    m_bStale = false;
    if (!m_bDynamicShown || m_strLoadedGallery.empty() || !IsStorableName(name))
        return SymbolChange::NotWritten;
    CGalleryItem item;
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        item.pObject = std::make_unique<CQuObject>(object);
        // The copy gets the library's own context, as the templates read by LoadItems do.
        item.pObject->m_context = m_context;
        TemplateFace face = MakeTemplateFace(*item.pObject);
        item.pBitmap = std::move(face.picture);
        item.colourPicture = std::move(face.colour);
        bytes = TemplateBytes(*item.pObject, m_lastWrite);
    } catch (const std::bad_alloc&) {
        return SymbolChange::NoPicture;
    }
    // Asked before the bytes, so a template with no face counts as NoPicture even if its encoding
    // was refused too.
    if (!item.pBitmap)
        return SymbolChange::NoPicture;
    if (!bytes)
        return SymbolChange::NotWritten;
    return StoreNewItem(std::move(item), name, csBml, *bytes);
}

// Only the text file is written. strName and the picture file keep their base, so the symbol stays
// the same one on disk under its new name.
bool CSymbolLibrary::RenameSymbol(int i, const std::string& name)
{
    m_lastWrite = {};
    m_bStale = false;
    if (GetItem(i) == nullptr || !IsStorableName(name))
        return false;
    CGalleryItem& item = m_arrItems[static_cast<std::size_t>(i)];
    const bool renamed = ChangeItemFiles(item, [&] {
        const plat::WriteResult written = RenameSymbolFiles(m_fileSteps, ItemPlace(item), name);
        // Taken again under the lock, so that the rename does not make the item stale for the next
        // change.
        if (written)
            item.textVersion = VersionNow(item.strTextFile);
        return written;
    });
    if (!renamed)
        return false;
    item.strText = name;
    // The sort may move the item, so the reference and the index i should not be used after it.
    SortItems();
    return true;
}

SymbolChange CSymbolLibrary::CopySymbol(int i, const std::string& name, const std::string& targetPath)
{
    m_lastWrite = {};
    m_bStale = false;
    if (GetItem(i) == nullptr)
        return SymbolChange::NotWritten;
    CGalleryItem& source = m_arrItems[static_cast<std::size_t>(i)];
    // An empty path stands for the gallery shown.
    const std::string target = targetPath.empty() ? m_strLoadedGallery : targetPath;
    const auto listing = ListGallery(DataDir(), target);
    // A copy goes only to a gallery of the same kind, where it can be shown.
    if (!listing || !IsStorableName(name) ||
        (listing->gallery.kind == GalleryKind::Dynamic) != m_bDynamicShown)
        return SymbolChange::NotWritten;
    const bool here = target == m_strLoadedGallery;

    CGalleryItem copy;
    // The copy's face is made before any file is written, so running out of memory here leaves
    // nothing behind on disk. A copy to another gallery is not shown now and needs no face.
    if (here) {
        try {
            if (source.pObject) {
                copy.pObject = std::make_unique<CQuObject>(*source.pObject);
                if (IsSymbolObject(copy.pObject.get(), false)) {
                    copy.pBitmap = std::make_unique<plat::MonoBitmap>(*source.pBitmap);
                } else {
                    TemplateFace face = MakeTemplateFace(*copy.pObject);
                    copy.pBitmap = std::move(face.picture);
                    copy.colourPicture = std::move(face.colour);
                }
            } else {
                copy.pBitmap = std::make_unique<plat::MonoBitmap>(*source.pBitmap);
            }
        } catch (const std::bad_alloc&) {
            return SymbolChange::NoPicture;
        }
        if (!copy.pBitmap)
            return SymbolChange::NoPicture;
    }

    // The picture copied is the one shown, read under the lock of its gallery;
    // the lock of the target is taken only after, so two copies the other way
    // round never wait for each other.
    std::optional<std::vector<std::uint8_t>> picture;
    // The returned bool is not needed: picture is filled only when the lock, the check and the
    // read all succeeded. Nothing is written to the source.
    ChangeItemFiles(source, [&] {
        auto read = ReadVersioned(m_loadedFolder / source.strPictureFile, kMaxSymbolFileBytes);
        // The earlier check read the file separately, and a program that takes no lock may have
        // written since. Comparing the version that came with these bytes makes sure they are the
        // picture shown.
        if (!read || !read->version.SameAs(source.pictureVersion))
            return plat::WriteResult::GivenUp();
        picture = std::move(read->bytes);
        return plat::WriteResult{};
    });
    if (!picture)
        return SymbolChange::NotWritten;
    const auto place = WriteNewSymbol(target, listing->folder, m_bDynamicShown ? csBml : csBmp, *picture,
                                      name, here ? &copy : nullptr);
    if (!place)
        return SymbolChange::NotWritten;

    if (!here) {
        SetSel(-1);
        // The stored selection is a position in the sorted list, and the new symbol may shift it.
        // LoadGallery passes nSel to SetSel, so it is set to -1 to keep a wrong symbol from being
        // selected.
        if (const int shown = FindGallery(target); shown >= 0)
            m_arrGalleries[static_cast<std::size_t>(shown)].nSel = -1;
        return SymbolChange::Done;
    }
    AddItem(std::move(copy), SplitFileName(place->picture).base, name, *place);
    return SymbolChange::Done;
}

bool CSymbolLibrary::DeleteSymbol(int i)
{
    m_lastWrite = {};
    m_bStale = false;
    if (GetItem(i) == nullptr)
        return false;
    CGalleryItem& item = m_arrItems[static_cast<std::size_t>(i)];
    const bool deleted = ChangeItemFiles(item, [&] {
        // DeleteSymbolFiles is used only as a yes or no here, so a failure is passed on as given
        // up, without an error number.
        return DeleteSymbolFiles(m_fileSteps, ItemPlace(item)) ? plat::WriteResult{}
                                                               : plat::WriteResult::GivenUp();
    });
    if (!deleted)
        return false;
    // The edit view lets go of the symbol before it goes.
    SetSel(-1);
    // From here item refers to the next symbol or past the end, and the later indices drop by one.
    m_arrItems.erase(m_arrItems.begin() + i);
    return true;
}

// Needs a valid index, which SaveTemplate checks first. The bool can be dropped because
// m_lastWrite tells a failed lock, a stale item and a failed write alike.
plat::WriteResult CSymbolLibrary::ReplaceItemPicture(int i, std::span<const std::uint8_t> bytes)
{
    CGalleryItem& item = m_arrItems[static_cast<std::size_t>(i)];
    ChangeItemFiles(item, [&] { return ReplacePictureOf(item, bytes); });
    return m_lastWrite;
}

// Writes the object held by the item itself. If encoding or writing fails, the record in backup is
// put back, so the gallery does not show a state its file lacks. When the index names no template,
// backup is left alone.
bool CSymbolLibrary::SaveTemplate(int i, CQuObject& backup)
{
    m_lastWrite = {};
    m_bStale = false;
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
    if (bytes && ReplaceItemPicture(i, *bytes))
        return true;
    object.TakeRecord(backup);
    return false;
}

plat::WriteResult CSymbolLibrary::WriteTemplate(int i, CQuObject& object)
{
    m_lastWrite = {};
    m_bStale = false;
    const CGalleryItem* item = GetItem(i);
    // The item's object is only asked for to prove that i names a template; what gets written is
    // the caller's object.
    if (item == nullptr || !item->pObject)
        return plat::WriteResult::GivenUp();
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = TemplateBytes(object, m_lastWrite);
    } catch (const std::bad_alloc&) {
        return plat::FailedWith(ENOMEM);
    }
    // The kind of save is not needed, since m_lastWrite also covers a symbol saved as new through
    // AddTemplate. Without bytes it holds the encoder's reason.
    if (bytes)
        SaveEdited(i, *bytes, [&](const std::string& name) { return AddTemplate(name, object); });
    return m_lastWrite;
}

plat::WriteResult CSymbolLibrary::SaveSymbolPicture(int i, const plat::MonoBitmap& picture)
{
    m_lastWrite = {};
    m_bStale = false;
    const CGalleryItem* item = GetItem(i);
    if (item == nullptr || item->pObject)
        return plat::WriteResult::GivenUp();
    const std::vector<std::uint8_t> bytes = plat::WriteMonoBmp(picture);
    // Only a save over the item itself goes on to change its bitmap. After WrittenAsNew the
    // picture already has an item of its own, and the sort may have put another symbol at i.
    if (SaveEdited(i, bytes, [&](const std::string& name) { return AddPictureSymbol(name, picture); }) !=
        EditedSave::Written)
        return m_lastWrite;
    // In place: what points at the gallery's picture keeps pointing at it.
    CGalleryItem& shown = m_arrItems[static_cast<std::size_t>(i)];
    try {
        if (shown.pBitmap)
            *shown.pBitmap = picture;
        else
            shown.pBitmap = std::make_unique<plat::MonoBitmap>(picture);
    } catch (const std::bad_alloc&) {
        // The file is written; the gallery shows the old face until it is read again.
    }
    return m_lastWrite;
}
