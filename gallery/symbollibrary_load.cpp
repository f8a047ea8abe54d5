// Loading the symbols of one gallery.
#include "gallery/symbollibrary.h"

#include "gallery/symboltext.h"
#include "model/bmlfile.h"
#include "model/editorsettings.h"
#include "model/placement.h"
#include "model/quobject.h"
#include "platform/bmpfile.h"
#include "platform/files.h"
#include "platform/picturebudget.h"
#include "platform/stringconstants.h"
#include "platform/stringtable.h"
#include "res/galleryids.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

namespace {

std::unique_ptr<plat::MonoBitmap> ReadPicture(std::span<const std::uint8_t> bytes)
{
    std::optional<plat::MonoBitmap> bitmap = plat::ReadMonoBmp(bytes);
    return bitmap ? std::make_unique<plat::MonoBitmap>(std::move(*bitmap)) : nullptr;
}

bool ReadTemplate(std::span<const std::uint8_t> bytes, CQuObject& object)
{
    object.m_bArchiveOK = true;
    object.m_bArchiveOK = DecodeBml(bytes, object);
    return object.m_bArchiveOK;
}

// Black and white alone: a picture of one colour, which takes the gallery's ink.
bool IsOneColour(const QImage& image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb pixel = row[x] & RGB_MASK;
            if (pixel != (qRgb(0, 0, 0) & RGB_MASK) && pixel != (qRgb(255, 255, 255) & RGB_MASK))
                return false;
        }
    }
    return true;
}

// What an item's pictures hold: the shown one and a template's states.
std::size_t ItemPictureBytes(const CGalleryItem& item)
{
    std::size_t bytes = plat::PictureBudget::Bytes(item.pBitmap.get());
    if (item.pObject != nullptr) {
        for (unsigned state = 0; state < CQuObject::kStateCount; ++state)
            bytes += plat::PictureBudget::Bytes(item.pObject->GetStateBitmap(state));
    }
    return bytes;
}

} // namespace

TemplateFace MakeTemplateFace(const CQuObject& object)
{
    if (IsSymbolObject(&object, false))
        return {MakeTemplatePicture(object), {}};
    const std::optional<QImage> icon = object.CreateKindIcon();
    if (!icon)
        return {};
    // The one-colour picture serves the sort by size and the drag; the
    // gallery shows a colour icon as it stands.
    TemplateFace face{std::make_unique<plat::MonoBitmap>(plat::MonoBitmap::FromImage(*icon)), {}};
    if (!IsOneColour(*icon))
        face.colour = icon->convertToFormat(QImage::Format_RGB32);
    return face;
}

std::unique_ptr<plat::MonoBitmap> MakeTemplatePicture(const CQuObject& object)
{
    if (!IsSymbolObject(&object, false)) {
        const std::optional<QImage> icon = object.CreateKindIcon();
        return icon ? std::make_unique<plat::MonoBitmap>(plat::MonoBitmap::FromImage(*icon)) : nullptr;
    }
    if (const plat::MonoBitmap* current = object.GetCurrentBitmap())
        return std::make_unique<plat::MonoBitmap>(*current);
    // A template without a picture or an area could be neither seen nor placed;
    // one whose area alone is past the gallery's bound is never allocated.
    const plat::Rect rect = object.GetRect();
    const std::int64_t width = rect.WideWidth();
    const std::int64_t height = rect.WideHeight();
    if (width <= 0 || height <= 0 || width > INT_MAX ||
        (width + 15) / 16 * 2 * height > static_cast<std::int64_t>(CSymbolLibrary::kMaxPictureBytes))
        return nullptr;
    return std::make_unique<plat::MonoBitmap>(static_cast<int>(width), static_cast<int>(height));
}

bool CSymbolLibrary::LoadGallery()
{
    if (const int loaded = FindGallery(m_strLoadedGallery); loaded >= 0)
        m_arrGalleries[static_cast<std::size_t>(loaded)].nSel = m_nSel;
    ClearItems();
    m_strLoadedGallery.clear();
    m_bDynamicShown = false;

    // A gallery path that names no plain folder of the library cannot be listed.
    auto listing = ListGallery(DataDir(), m_settings.m_strSelGallery);
    if (!listing)
        return false;
    m_loadedFolder = listing->folder;
    m_bDynamicShown = listing->gallery.kind == GalleryKind::Dynamic;
    m_strLoadedGallery = m_settings.m_strSelGallery;
    m_strLastGallery = m_settings.m_strSelGallery;
    // After a failed file the symbols stay in the order of the folder, without a selection.
    if (LoadItems(*listing) > 0 || m_arrItems.empty())
        return false;

    SortItems();
    if (const int shown = FindGallery(m_settings.m_strSelGallery); shown >= 0)
        SetSel(m_arrGalleries[static_cast<std::size_t>(shown)].nSel);
    return true;
}

int CSymbolLibrary::LoadItems(const GalleryListing& listing)
{
    const bool dynamic = listing.gallery.kind == GalleryKind::Dynamic;
    const std::string wanted = dynamic ? csBml : csBmp;
    const FileIndex files(listing.entries);
    int failed = 0;
    plat::PictureBudget pictures(m_nMaxPictureBytes);
    for (const FolderEntry& entry : listing.entries) {
        const FileName name = SplitFileName(entry.name);
        if (!entry.isFile || name.extension != wanted || name.base.empty())
            continue;
        CGalleryItem item;
        try {
            const std::filesystem::path path = m_loadedFolder / entry.name;
            const auto file = m_fileSteps.read(path, dynamic ? kBmlMaxFileSize : plat::kBmpMaxFileBytes);
            if (!file) {
                if (!IsGoneSinceListing(path))
                    ++failed;
                continue;
            }
            item.pictureVersion = file->version;
            if (dynamic) {
                item.pObject = std::make_unique<CQuObject>();
                item.pObject->m_context = m_context;
                if (!ReadTemplate(file->bytes, *item.pObject)) {
                    ++failed;
                    continue;
                }
            } else if (!(item.pBitmap = ReadPicture(file->bytes))) {
                ++failed;
                continue;
            }
            if (GetItemCount() == kMaxItems) {
                plat::MessageBoxFormat(IDS_GAL_TOO_MANY_SYMBOLS, kMaxItems);
                break;
            }
            // A template that cannot be shown is as unreadable as a file that cannot be read.
            if (dynamic) {
                TemplateFace face = MakeTemplateFace(*item.pObject);
                item.pBitmap = std::move(face.picture);
                item.colourPicture = std::move(face.colour);
                if (!item.pBitmap) {
                    ++failed;
                    continue;
                }
            }
        } catch (const std::bad_alloc&) {
            // One file too large for the memory left; the others may still fit.
            ++failed;
            continue;
        }
        const std::string* textFile = files.Find(name.base + csExtTxt);
        const auto text =
            textFile ? m_fileSteps.read(m_loadedFolder / *textFile, kMaxSymbolTextBytes) : std::nullopt;
        item.strText = text ? SymbolTextFor(text->bytes, m_chLanguage) : std::string();
        if (item.strText.empty())
            continue;
        item.textVersion = text->version;
        if (!pictures.Admit(ItemPictureBytes(item), entry.name))
            continue;
        item.strName = name.base;
        item.strPictureFile = entry.name;
        item.strTextFile = *textFile;
        m_arrItems.push_back(std::move(item));
    }
    pictures.ReportLeftOut();
    if (failed > 0)
        plat::MessageBoxFormat(IDS_GAL_FILES_UNREADABLE, failed, failed + GetItemCount());
    return failed;
}
