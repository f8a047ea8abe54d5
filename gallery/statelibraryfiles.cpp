/*
 * Gives state mode its reads and writes in the symbol library. A gallery path is parsed and its
 * kind checked before a file is touched: static galleries supply pictures and their names, dynamic
 * ones templates. Reads go straight to the disk, while SaveTemplate hands the write to the
 * library, which must have that gallery loaded. After a save, TemplateSaved brings the item in the
 * shown gallery up to date and calls back. Refused paths give null, false, an empty string or a
 * failed result, not an exception.
 */
#include "gallery/statelibraryfiles.h"

#include "gallery/galleryfolder.h"
#include "gallery/gallerygeometry.h"
#include "gallery/symbollibrary.h"
#include "model/editorsettings.h"
#include "model/quobject.h"
#include "platform/bmpfile.h"
#include "platform/files.h"
#include "platform/stringconstants.h"
#include "platform/stringtable.h"
#include "platform/writefailure.h"
#include "res/resourceids.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <new>

namespace {

// The file of a gallery of kind; null unless galleryPath is a gallery path
// of that kind and file a plain name.
std::optional<std::filesystem::path> GalleryFile(const CEditorSettings& settings,
                                                 const std::string& galleryPath, GalleryKind kind,
                                                 const std::string& file)
{
    // The path is rebuilt from its parsed parts, and the raw string is not joined. A "bml\NAME"
    // path asked for as Static ends here with null.
    const std::optional<GalleryPath> gallery = ParseGalleryPath(galleryPath);
    if (!gallery || gallery->kind != kind)
        return std::nullopt;
    return plat::JoinPath(std::filesystem::path(settings.m_strDataDir),
                          {KindFolderName(kind), gallery->folder, file});
}

// Why a template file that did not read cannot be applied to: what stands
// at its name, the system's word on opening it, or a file that holds no
// template the editor reads.
std::string UnreadableReason(const std::filesystem::path& path)
{
    // lstat does not follow links, so a link is reported as such and not as the file it points to.
    struct stat info = {};
    if (::lstat(path.c_str(), &info) != 0)
        return plat::WriteFailureReason(plat::FailedWith(errno));
    // Must come before the test for a regular file, which a link would fail too and so get the
    // wrong reason.
    if (S_ISLNK(info.st_mode))
        return plat::WriteFailureReason({plat::WriteFault::SymbolicLink, 0});
    if (!S_ISREG(info.st_mode))
        return plat::WriteFailureReason({plat::WriteFault::NotRegularFile, 0});
    // Reached for a regular file alone; errno is read before another call can change it.
    if (::access(path.c_str(), R_OK) != 0)
        return plat::WriteFailureReason(plat::FailedWith(errno));
    // The file is there, regular and readable, so its content is the reason left.
    return plat::LoadResString(IDS_TEMPLATE_UNREADABLE);
}

} // namespace

// Library and settings are held by reference and must outlive this object. The callback may be
// empty; TemplateSaved tests it.
CStateLibraryFiles::CStateLibraryFiles(CSymbolLibrary& library, const CEditorSettings& settings,
                                       std::function<void()> galleryChanged)
    : m_library(library), m_settings(settings), m_galleryChanged(std::move(galleryChanged))
{
}

std::optional<std::vector<StatePictureFile>>
CStateLibraryFiles::ListPictures(const std::string& galleryPath) const
{
    const std::optional<GalleryPath> gallery = ParseGalleryPath(galleryPath);
    // Null means there is no such gallery to list; a gallery without pictures gives an empty
    // vector.
    if (!gallery || gallery->kind != GalleryKind::Static)
        return std::nullopt;
    const auto listing = ListGallery(std::filesystem::path(m_settings.m_strDataDir), galleryPath);
    if (!listing)
        return std::nullopt;
    // Built once for the folder, so that finding a picture's text file needs no further pass over
    // the entries.
    const FileIndex files(listing->entries);
    std::vector<StatePictureFile> pictures;
    for (const FolderEntry& entry : listing->entries) {
        const FileName name = SplitFileName(entry.name);
        if (!entry.isFile || name.extension != csBmp)
            continue;
        const std::string* textFile = files.Find(name.base + csExtTxt);
        // A picture without a text file stays in the list, with an empty text file name.
        pictures.push_back({entry.name, textFile != nullptr ? *textFile : std::string()});
    }
    return pictures;
}

std::optional<plat::MonoBitmap> CStateLibraryFiles::ReadPicture(const std::string& galleryPath,
                                                                const std::string& fileName) const
{
    const auto path = GalleryFile(m_settings, galleryPath, GalleryKind::Static, fileName);
    if (!path)
        return std::nullopt;
    // The size limit keeps a huge file under a picture's name from being taken into memory whole.
    const auto bytes = plat::ReadFileBounded(*path, plat::kBmpMaxFileBytes);
    if (!bytes)
        return std::nullopt;
    return plat::ReadMonoBmp(*bytes);
}

bool CStateLibraryFiles::IsGone(const std::string& galleryPath, const std::string& fileName) const
{
    const auto path = GalleryFile(m_settings, galleryPath, GalleryKind::Static, fileName);
    // A refused path counts as not gone, since nothing is known of a file there.
    return path && IsGoneSinceListing(*path);
}

std::string CStateLibraryFiles::ReadName(const std::string& galleryPath, const std::string& textFile) const
{
    const auto path = GalleryFile(m_settings, galleryPath, GalleryKind::Static, textFile);
    // A refused path gives the same empty name as a missing text would show.
    return path ? m_library.ReadSymbolText(*path) : std::string();
}

int CStateLibraryFiles::ItemSize() const
{
    return GalleryGeometry::FromSettings(m_settings).ItemSize();
}

std::string CStateLibraryFiles::StaticGalleryPath(int n) const
{
    // The static galleries follow the dynamic ones in the list: with 2 dynamic galleries, n = 0 is
    // entry 2. A negative n needs its own test, because -1 would give entry 1, a valid index but a
    // dynamic gallery.
    const int i = n + m_library.m_nDynGalleries;
    if (n < 0 || i >= m_library.GetGalleryCount())
        return {};
    return m_library.m_arrGalleries[static_cast<std::size_t>(i)].strPath;
}

std::optional<std::filesystem::path> CStateLibraryFiles::TemplateFile(const std::string& galleryPath,
                                                                      const std::string& name) const
{
    // A template has a name: ".bml" alone would be a hidden file no gallery lists.
    const std::optional<GalleryPath> gallery = ParseGalleryPath(galleryPath);
    // The bare name is tested before the extension is added; afterwards an empty name would have
    // become the plain component ".bml".
    if (!gallery || gallery->kind != GalleryKind::Dynamic || !plat::IsPlainComponent(name))
        return std::nullopt;
    // The gallery's folder as the library lists it; the file keeps the
    // spelling it has on disk, so that "X.BML" is not joined by an "X.bml".
    const auto listing = ListGallery(std::filesystem::path(m_settings.m_strDataDir), galleryPath);
    if (!listing)
        return std::nullopt;
    const std::string wanted = name + csDot + csBml;
    const FileIndex index(listing->entries);
    const std::string* existing = index.Find(wanted);
    // The path may name a file that does not exist yet, so a result here does not mean the
    // template can be read.
    return plat::JoinPath(listing->folder, {existing != nullptr ? *existing : wanted});
}

TemplateRead CStateLibraryFiles::ReadTemplate(const std::string& galleryPath, const std::string& name,
                                              CQuObject& object) const
{
    const auto path = TemplateFile(galleryPath, name);
    // Covers a refused path, a refused name and a folder that could not be listed; the user gets
    // the system's text for a missing file.
    if (!path)
        return {false, plat::WriteFailureReason(plat::FailedWith(ENOENT))};
    if (object.LoadFromBml(path->string()))
        return {true, {}, false};
    struct stat info = {};
    // Asked before UnreadableReason, whose own calls may change errno. ENOENT alone counts as
    // gone: a file that is there but unreadable, or a folder that denies access, leaves it false.
    const bool gone = ::lstat(path->c_str(), &info) != 0 && errno == ENOENT;
    return {false, UnreadableReason(*path), gone};
}

// TemplateFile serves as a check of path and name here and its result is dropped; the library
// finds the file through the item's index.
plat::WriteResult CStateLibraryFiles::SaveTemplate(const std::string& galleryPath, const std::string& name,
                                                   CQuObject& object)
{
    // Only a template the gallery shows is written, and only while its files
    // are still the ones the gallery read.
    if (!TemplateFile(galleryPath, name) || !m_library.IsDynamicShown() ||
        m_library.GetLoadedGallery() != galleryPath)
        return plat::WriteResult::GivenUp();
    // Looked up by name at the time of the save, so the index fits the items as they stand now. A
    // name not in the gallery gives up without writing.
    const int i = m_library.FindItem(name);
    if (i < 0)
        return plat::WriteResult::GivenUp();
    return m_library.WriteTemplate(i, object);
}

// To be called once the file is written. It gives the shown item a copy of the saved object and a
// new picture, and does nothing when another gallery is selected.
void CStateLibraryFiles::TemplateSaved(const std::string& galleryPath, const std::string& name,
                                       const CQuObject& object)
{
    if (!m_library.IsDynamicShown() || m_settings.m_strSelGallery != galleryPath)
        return;
    for (CGalleryItem& item : m_library.m_arrItems) {
        if (item.strName != name || item.pObject == nullptr)
            continue;
        // The file is written; a gallery that cannot follow only shows the old face.
        try {
            // Copy and face are made before the item is touched, so running out of memory there
            // leaves it with its old object and picture.
            auto copy = std::make_unique<CQuObject>(object);
            // Without a new picture the item keeps the old one, but still takes the new object.
            if (TemplateFace face = MakeTemplateFace(*copy); face.picture) {
                item.pBitmap = std::move(face.picture);
                item.colourPicture = std::move(face.colour);
            }
            item.pObject = std::move(copy);
        } catch (const std::bad_alloc&) {
            return;
        }
        if (m_galleryChanged)
            m_galleryChanged();
        // The first match ends the search, so the items are not walked further after the callback,
        // which might have changed them.
        return;
    }
}
