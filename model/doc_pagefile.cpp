// The document's page files: the current page written to a ".vpl" file and
// a ".vpl" file read into the current page.
#include "model/deviceenvironment.h"
#include "model/displaypage.h"
#include "model/doc.h"
#include "model/pagetransaction.h"
#include "model/quobject.h"
#include "platform/files.h"
#include "platform/stringtable.h"
#include "platform/writefailure.h"
#include "res/resourceids.h"

#include <new>

namespace {

std::string FileName(const std::filesystem::path& path)
{
    return path.filename().string();
}

// ImportPage calls this only for a refusal other than None; the geometry shown is the one read
// from the file.
void ShowRefusal(const VplReadResult& result, const std::string& name)
{
    const plat::DisplayGeometry& g = result.fileGeometry;
    switch (result.refusal) {
    case VplRefusal::NotPageFile:
        plat::MessageBoxFormat(IDS_PAGE_FILE_UNKNOWN, name);
        break;
    case VplRefusal::OtherGeometry:
        plat::MessageBoxFormat(IDS_PAGE_FILE_GEOMETRY, name, g.width, g.height, g.charWidth, g.charHeight);
        break;
    case VplRefusal::Unreadable:
    case VplRefusal::None:
        plat::MessageBoxFormat(IDS_PAGE_FILE_NOT_READ, name);
        break;
    }
}

} // namespace

std::string CDoc::GetPageFolder(const std::string& templatesDir) const
{
    return m_strLastDir.empty() ? templatesDir : m_strLastDir;
}

void CDoc::SetLastPageFile(const std::filesystem::path& path)
{
    // Only the folder is kept. A bare file name has no parent, so m_strLastDir becomes empty and
    // GetPageFolder falls back to the templates folder.
    m_strLastDir = path.parent_path().string();
}

// A file that is not whole is no page: nothing is left on disk unless all
// of it could be written.
bool CDoc::ExportPage(const std::filesystem::path& path,
                      std::span<const std::unique_ptr<plat::MonoBitmap>> glyphs)
{
    // Stays empty without a current page and when encoding runs out of memory; both are then
    // reported as a write that was given up.
    std::optional<std::vector<std::uint8_t>> data;
    if (const CDisplayPage* page = m_pages.GetCurrentPage()) {
        try {
            data = EncodeVpl(m_env.m_docGeometry, *page, glyphs);
        } catch (const std::bad_alloc&) {
            data.reset();
        }
    }
    const plat::WriteResult written =
        data ? plat::WriteFileAtomic(path, *data) : plat::WriteResult::GivenUp();
    if (!written) {
        plat::MessageBoxWriteFailed(written, IDS_PAGE_FILE_NOT_WRITTEN, FileName(path));
        return false;
    }
    return true;
}

std::optional<GlyphList> CDoc::ImportPage(const std::filesystem::path& path, int undoLevels)
{
    const std::string name = FileName(path);
    const auto data = plat::ReadFileBounded(path, kVplMaxFileSize);
    // ReplaceCurrentPage uses the current page without a test, so a missing page has to end the
    // import here.
    if (!data || m_pages.GetCurrentPage() == nullptr) {
        plat::MessageBoxFormat(IDS_PAGE_FILE_NOT_READ, name);
        return std::nullopt;
    }
    VplReadResult result;
    try {
        result = DecodeVpl(*data, m_env.m_geometry);
    } catch (const std::bad_alloc&) {
        result = {};
        result.refusal = VplRefusal::Unreadable;
    }
    if (result.refusal != VplRefusal::None) {
        ShowRefusal(result, name);
        return std::nullopt;
    }
    // Opened only once the file is accepted, so the refusals above return without touching the
    // page or its undo steps.
    CPageTransaction edit(m_pages, undoLevels);
    ReplaceCurrentPage(result.content);
    // The first object of the imported page is now its title; the other pages must take it over,
    // since all share one title.
    m_pages.CopyTitleToAllPages();
    edit.Commit();
    // ReplaceCurrentPage moved out the background and the objects but left the glyphs, which go to
    // the caller here.
    return std::move(result.content.glyphs);
}

void CDoc::ReplaceCurrentPage(VplContent& content)
{
    CDisplayPage& page = *m_pages.GetCurrentPage();
    page.DeselectAll();
    page.SetBackground(std::move(content.background));
    page.RemoveAllObjects();
    // The order is kept, because CPageList takes the first object as the title and the second as
    // the bottom line.
    for (auto& object : content.objects)
        page.AddObject(std::move(object));
}
