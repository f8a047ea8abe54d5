#pragma once
// The document: the pages of the display being edited, the save query asked
// before the display is replaced or the editor closes, and the page files
// that carry one page with the glyphs its texts were drawn with.
#include "model/pagelist.h"
#include "model/question.h"
#include "model/vplfile.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

class CDeviceEnvironment;

class CDoc
{
  public:
    // The transfer that a Yes to the save query runs: true when the device
    // took the display.
    using ExportToDevice = std::function<bool()>;
    // The page export that a Yes offers when there is no device display to
    // transfer to: true when the page was written.
    using ExportPageFile = std::function<bool()>;

    CDoc(const CDeviceEnvironment& env, ExportToDevice exportToDevice);

    // What decides whether a new document loads the device's display.
    struct StartupLoad
    {
        bool startImport = false;     // the configuration asks for the load at start
        bool initialized = false;     // the frame has read the device
        bool startupDocument = false; // this is the run's first document
    };
    // One empty page, not modified. True when the device's display is to be
    // loaded now: only for the run's first document, when asked for.
    bool OnNewDocument(const StartupLoad& load);

    // What to ask before the document is dropped; none when nothing changed.
    // Its answer is true when the caller may go on: the user said No, or Yes
    // and the display was kept elsewhere. False keeps the document.
    std::optional<CQuestion> SaveModifiedQuestion();
    void SetExportPageFile(ExportPageFile exportPageFile) { m_exportPageFile = std::move(exportPageFile); }

    // The page files. Each command tells the user what went wrong itself.
    // Export writes the current page whole or not at all; true when written.
    bool ExportPage(const std::filesystem::path& path,
                    std::span<const std::unique_ptr<plat::MonoBitmap>> glyphs);
    // Import replaces the current page by the file's, after an undo
    // snapshot, and gives every page its title; the file's glyphs come back
    // for the gallery. A file that is refused changes nothing.
    std::optional<GlyphList> ImportPage(const std::filesystem::path& path, int undoLevels);
    // The folder a page file dialog opens in: the last page file's, else templatesDir.
    std::string GetPageFolder(const std::string& templatesDir) const;
    // The folder of a chosen page file, for the next dialog.
    void SetLastPageFile(const std::filesystem::path& path);

    CPageList& GetPages() { return m_pages; }
    const CPageList& GetPages() const { return m_pages; }

    std::string m_strLastDir;

  private:
    bool OnSaveModifiedAnswer(plat::MsgAnswer answer, bool loaded);
    void ReplaceCurrentPage(VplContent& content);

    const CDeviceEnvironment& m_env;
    ExportToDevice m_exportToDevice;
    ExportPageFile m_exportPageFile;
    CPageList m_pages;
};
