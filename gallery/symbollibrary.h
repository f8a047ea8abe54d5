#pragma once
// The symbol library on disk as the gallery shows it: the list of galleries
// below the data folder, the symbols of the gallery shown with their names
// and pictures, the selected symbol, and the text font's glyphs. Widget-free:
// the gallery view draws it and the frame and edit view read it.
#include "gallery/galleryfolder.h"
#include "gallery/stalesave.h"
#include "gallery/symbolfiles.h"
#include "gallery/symbolversion.h"
#include "model/modelcontext.h"
#include "platform/monobitmap.h"
#include "platform/picturebudget.h"

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CQuObject;
struct CEditorSettings;

// One gallery of the list.
struct CGalleryEntry
{
    std::string strPath;  // gallery path, "bml\FOLDER" or "bmp\FOLDER"
    std::string strTitle; // a dynamic gallery's title starts with string 3015
    int nSel = -1;        // the symbol selected when the gallery was left
    // The button picture beside the folder as the disk spells it; empty when there is none.
    std::string strButtonFile;
};

// One symbol of the gallery shown.
struct CGalleryItem
{
    std::string strName;        // base file name
    std::string strText;        // symbol name in the run's language
    std::string strPictureFile; // ".bml" or ".bmp" file as the disk spells it
    std::string strTextFile;    // ".txt" file as the disk spells it
    std::unique_ptr<plat::MonoBitmap> pBitmap;
    // A template's kind icon in colour, drawn as it stands; null for a
    // picture of one colour, which the gallery draws in its ink.
    QImage colourPicture;
    std::unique_ptr<CQuObject> pObject; // dynamic galleries only
    // The files as the gallery read them; a change acts only while they are still these.
    SymbolFileVersion pictureVersion;
    SymbolFileVersion textVersion;

    CGalleryItem();
    CGalleryItem(CGalleryItem&&) noexcept;
    CGalleryItem& operator=(CGalleryItem&&) noexcept;
    ~CGalleryItem();
};

// The picture a template shows in the gallery: a four-state object's
// current state (white of its size when it has none), any other kind's icon.
// Null when there is none: a kind without an icon, or a four-state object
// with neither a picture nor an area.
std::unique_ptr<plat::MonoBitmap> MakeTemplatePicture(const CQuObject& object);

// The face of a template in the gallery: its picture, and a colour kind icon as it stands.
struct TemplateFace
{
    std::unique_ptr<plat::MonoBitmap> picture;
    QImage colour;
};
// As MakeTemplatePicture, with the kind icon's colours kept.
TemplateFace MakeTemplateFace(const CQuObject& object);

// What stands on disk at the number of a symbol whose files changed since
// the gallery read them, with the versions of its files then.
struct SymbolOnDisk
{
    SymbolNow now = SymbolNow::Deleted;
    std::string name; // its name in the run's language; empty when deleted
    SymbolFileVersion picture;
    SymbolFileVersion text;
};

// How a change of the library's symbols ended.
enum class SymbolChange {
    Done,
    NoPicture,  // no picture or object could be made; nothing was written
    NotWritten, // no free number, or the files could not be written; the library is as it was
};

class CSymbolLibrary
{
  public:
    static constexpr int kMaxItems = 500;
    // The decoded pictures of one gallery together; a hostile data folder
    // (one huge picture under many names) cannot take more.
    static constexpr std::size_t kMaxPictureBytes = plat::PictureBudget::kMaxBytes;
    static constexpr int kFirstFontCode = 32;
    static constexpr int kFontGlyphs = 128;

    // language: the run's letter, 'a' to 'l'.
    CSymbolLibrary(const CEditorSettings& settings, char language);
    ~CSymbolLibrary();
    CSymbolLibrary(const CSymbolLibrary&) = delete;
    CSymbolLibrary& operator=(const CSymbolLibrary&) = delete;

    // The device whose cell size the templates' kind icons take; none gives
    // the device's usual cells.
    void SetEnvironment(const CDeviceEnvironment* env) { m_context.m_pEnv = env; }

    // Runs after every change of m_nSel: the edit view takes the selection.
    std::function<void()> m_onSelectionChanged;

    // The galleries below the data folder, dynamic ones first, each block by
    // title; false (and no gallery) when "bml" or "bmp" cannot be listed or
    // holds no gallery.
    bool ScanGalleries();
    bool SortGalleries();

    // The symbols of the gallery "SelGallery" names, sorted, with the
    // selection it had when it was left; false when a file failed, none was
    // loaded, or the gallery cannot be listed.
    bool LoadGallery();
    void ClearItems();
    // The order of the settings; the selected symbol stays selected.
    bool SortItems();

    // The glyphs of codes 32 to 159 from the gallery galleryPath names; each
    // glyph must be cellWidth x cellHeight. national: pairs of ANSI
    // character and device code, ended by a device code of 0. False when a
    // glyph file could not be used or the gallery cannot be listed.
    bool LoadFontBitmaps(const std::string& galleryPath, const std::uint8_t (&national)[256][2],
                         int cellWidth, int cellHeight);
    // The same glyphs, read when FontBitmaps() first asks for them: at start
    // the device's own glyphs mostly take their place unseen. Glyphs set or
    // loaded before then take the place of these.
    void LoadFontBitmapsOnUse(const std::string& galleryPath, const std::uint8_t (&national)[256][2],
                              int cellWidth, int cellHeight);
    void SetFontBitmaps(std::vector<std::unique_ptr<plat::MonoBitmap>> glyphs);
    // m_arrFontBitmaps, read first when a read is still waiting.
    std::vector<std::unique_ptr<plat::MonoBitmap>>& FontBitmaps();
    void FreeFontBitmaps();

    // The first "%08d" number from first to 499 that no text, ".bmp" or
    // ".bml" file of the gallery holds; empty when none is free.
    std::string GetFreeSymbolName(const std::string& galleryPath, int first = 0) const;
    // True when a symbol of the gallery on disk has that name in the run's language.
    bool IsSymbolTextUsed(const std::string& galleryPath, const std::string& name) const;

    // A symbol text file's text in the run's language.
    std::string ReadSymbolText(const std::filesystem::path& path) const;

    // Changes of the gallery shown: each changes its files on disk and its
    // symbols together, or neither. A new or copied symbol takes the first
    // free number, becomes the selected symbol and the symbols are sorted.
    // Every change takes the gallery folder's lock (gallery/gallerylock.h);
    // one of an existing symbol first checks that its files are still the
    // ones the gallery read, and when they are not it changes nothing, says
    // so through m_onStale and WasStale(), and its result is a failure of
    // ESTALE (a save of edits asks instead, below). New and Copy choose their
    // number under the lock.

    // A white static symbol of width x height pixels named name.
    SymbolChange AddBitmapSymbol(const std::string& name, int width, int height);
    // A copy of object as a template named name.
    SymbolChange AddTemplate(const std::string& name, const CQuObject& object);
    // Symbol i named name in every language; the symbols are sorted again.
    bool RenameSymbol(int i, const std::string& name);
    // A copy of symbol i named name in the gallery targetPath of the shown
    // one's kind; an empty path or the shown gallery's own adds it here,
    // another gallery is left with no remembered selection.
    SymbolChange CopySymbol(int i, const std::string& name, const std::string& targetPath);
    // Removes symbol i with its files; false (and nothing removed) when its picture file stays.
    bool DeleteSymbol(int i);
    // Writes template i's file anew; on failure the template takes backup's
    // record again, so that it stays as its file holds it.
    bool SaveTemplate(int i, CQuObject& backup);
    // The saves of what the user edited: object as template i's file, and
    // picture as static symbol i's file, each shown as that symbol. When the
    // symbol's files changed on disk, m_askStaleSave chooses: the edits go
    // over the files as they now stand, or become a new symbol (selected),
    // or nothing is written and the result is a failure of ESTALE.
    plat::WriteResult WriteTemplate(int i, CQuObject& object);
    plat::WriteResult SaveSymbolPicture(int i, const plat::MonoBitmap& picture);
    // Asked outside the gallery's lock, with the name the user knows; without
    // it such a save is refused as every other change is.
    std::function<StaleChoice(const std::string& name, const SymbolOnDisk& now)> m_askStaleSave;
    // The last change was refused because its symbol's files changed on disk.
    bool WasStale() const { return m_bStale; }
    // Runs when a change was refused so, with the symbol's name: the gallery
    // says so and is read again, once the change has returned.
    std::function<void(const std::string&)> m_onStale;
    // Why the last of these changes failed to write its files; no fault when
    // it wrote them or failed before writing.
    const plat::WriteResult& GetLastWrite() const { return m_lastWrite; }
    // The gallery whose symbols are shown; empty when none could be listed.
    const std::string& GetLoadedGallery() const { return m_strLoadedGallery; }
    // The symbol whose base file name is name; -1 when there is none.
    int FindItem(const std::string& name) const;

    // The selection; -1 or a symbol index. Changing it tells the edit view.
    void SetSel(int nSel);
    int GetItemCount() const { return static_cast<int>(m_arrItems.size()); }
    const CGalleryItem* GetItem(int i) const;
    const CGalleryItem* GetSelectedItem() const { return GetItem(m_nSel); }
    bool IsDynamicShown() const { return m_bDynamicShown; }

    int GetGalleryCount() const { return static_cast<int>(m_arrGalleries.size()); }
    // Index of the gallery with exactly that path; -1 when it is not listed.
    int FindGallery(const std::string& path) const;
    // The button picture of gallery i; null when it has none.
    std::optional<std::filesystem::path> GetGalleryButtonPath(int i) const;
    // The picture file of symbol i of the gallery shown; null outside the symbols.
    std::optional<std::filesystem::path> GetItemPicturePath(int i) const;

    std::vector<CGalleryEntry> m_arrGalleries;
    int m_nDynGalleries = 0;
    std::vector<CGalleryItem> m_arrItems;
    int m_nSel = -1;
    // The gallery loaded last; the special-gallery toggle keeps its way back
    // in the view, since this is the special gallery itself while it is shown.
    std::string m_strLastGallery;
    // The steps the changes take on disk.
    SymbolFileSteps m_fileSteps = SymbolFileSteps::Platform();
    // The bound LoadGallery keeps on its pictures; a harness lowers it so
    // that each input costs less.
    std::size_t m_nMaxPictureBytes = kMaxPictureBytes;

  private:
    // What a waiting font read will read.
    struct FontSource
    {
        std::string galleryPath;
        std::uint8_t national[256][2];
        int cellWidth;
        int cellHeight;
    };

    bool ScanKind(GalleryKind kind, const std::string& prefix);
    // The number of files that failed.
    int LoadItems(const GalleryListing& listing);
    std::filesystem::path DataDir() const;
    SymbolFilePlace ItemPlace(const CGalleryItem& item) const;
    // Appends item under its new number base, with the text name and the
    // files of place, selects it and sorts.
    void AddItem(CGalleryItem item, const std::string& base, const std::string& name,
                 const SymbolFilePlace& place);
    // Makes a new symbol's files from picture under the next free number of
    // the gallery at galleryPath, lying in folder, under that folder's lock;
    // the place written, or null with m_lastWrite saying why. made, when the
    // folder is the one shown, takes the versions of the files written.
    std::optional<SymbolFilePlace> WriteNewSymbol(const std::string& galleryPath,
                                                  const std::filesystem::path& folder,
                                                  std::string_view extension,
                                                  std::span<const std::uint8_t> picture,
                                                  const std::string& name, CGalleryItem* made);
    // Whether item's files are still those it was read from; asked under the
    // lock of the gallery shown.
    bool IsItemCurrent(const CGalleryItem& item) const;
    // Runs change on item's files under the lock when they are current, and
    // otherwise makes the refusal known; the result is m_lastWrite.
    bool ChangeItemFiles(CGalleryItem& item, const std::function<plat::WriteResult()>& change);
    // The same without a word on a refusal: null when the files changed,
    // and then seen (unless null) takes what stands there now.
    std::optional<bool> ChangeItemIfCurrent(CGalleryItem& item,
                                            const std::function<plat::WriteResult()>& change,
                                            SymbolOnDisk* seen);
    // Says that a change of item was refused as its files changed on disk.
    void RefuseStale(const CGalleryItem& item);
    // Writes bytes as item's picture file and keeps the version written.
    plat::WriteResult ReplacePictureOf(CGalleryItem& item, std::span<const std::uint8_t> bytes);
    // Replaces symbol i's picture file with bytes when it is current.
    plat::WriteResult ReplaceItemPicture(int i, std::span<const std::uint8_t> bytes);
    // The version of a file of the gallery shown now, after this editor wrote it.
    SymbolFileVersion VersionNow(const std::string& file) const;
    // What stands at item's number now; asked under the gallery's lock.
    SymbolOnDisk LookOnDisk(const CGalleryItem& item) const;
    // How a save of edits ended.
    enum class EditedSave { Written, WrittenAsNew, NotWritten };
    // Writes bytes as symbol i's picture while its files are those read, or
    // as m_askStaleSave chooses when they are not; saveAsNew makes the new
    // symbol under the name given. m_lastWrite says why nothing was written.
    EditedSave SaveEdited(int i, std::span<const std::uint8_t> bytes,
                          const std::function<SymbolChange(const std::string&)>& saveAsNew);
    // A static symbol of picture named name, as New makes one.
    SymbolChange AddPictureSymbol(const std::string& name, const plat::MonoBitmap& picture);
    // Writes a new symbol's two files under the next free number of the
    // gallery shown and adds it; nothing is written when a file fails.
    SymbolChange StoreNewItem(CGalleryItem item, const std::string& name, std::string_view extension,
                              std::span<const std::uint8_t> bytes);

    const CEditorSettings& m_settings;
    plat::WriteResult m_lastWrite;
    bool m_bStale = false;
    // What the templates read from the data folder belong to.
    CModelContext m_context;
    char m_chLanguage;
    bool m_bDynamicShown = false;
    // The gallery whose symbols are in the list, under which its selection is remembered.
    std::string m_strLoadedGallery;
    // The folder the symbols were loaded from.
    std::filesystem::path m_loadedFolder;
    // Entry i holds the glyph of code i + 32; empty entries are null. Only
    // FontBitmaps() reads it, so that a waiting read is never missed.
    std::vector<std::unique_ptr<plat::MonoBitmap>> m_arrFontBitmaps;
    std::unique_ptr<FontSource> m_pFontOnUse;
};
