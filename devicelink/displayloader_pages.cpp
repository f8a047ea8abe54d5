// The pages of a device display: finding the display list of a level, and
// building each page's title, background and objects from it.
#include "devicelink/displayloader.h"
#include "devicelink/loadersteps.h"
#include "devicelink/usercharset.h"
#include "devicelink/usercharset_read.h"
#include "hostapi/parset.h"
#include "model/displaypage.h"
#include "model/quobject.h"
#include "platform/codepage.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <memory>
#include <optional>
#include <utility>

namespace {

// The title of every page, from the universal text that the head names; nothing
// when the list has no head of its kind, so the pages keep their own. A long
// title stays whole, so that a transfer gives the device back what it holds;
// only its picture is held to the title's cells.
std::optional<std::string> ReadTitle(const CPSet& set, const CPListWHead& list)
{
    const auto* head = list.GetHead();
    if (head == nullptr || !head->IsClass(parid::ClassDisplayHead))
        return std::nullopt;
    const tTextRef ref = head->GetTextRefField(1);
    std::string title;
    if (set.ExistUniText(ref))
        title = plat::CodePage::Current().FromUtf16(set.GetUniText(ref));
    if (title.size() > static_cast<std::size_t>(CDisplayPage::kTitleCells))
        return title;
    return CDisplayPage::FitLineText(title, CDisplayPage::kTitleCells);
}

// The title's picture, made once for every page of the display.
struct Title
{
    std::string text;
    std::unique_ptr<plat::MonoBitmap> picture;
};

void SetTitle(const CDisplayLoader& frame, CDisplayPage& page, const Title& title)
{
    CQuObject* line = page.GetObjectAt(0);
    if (line == nullptr || title.picture == nullptr)
        return;
    line->SetRect(0, 0, CDisplayPage::kTitleCells * frame.m_env.m_geometry.charWidth,
                  2 * frame.m_env.m_geometry.charHeight);
    line->SetText(title.text);
    line->SetCurrentBitmap(std::make_unique<plat::MonoBitmap>(*title.picture));
}

bool DrawBackground(const CDisplayLoader& frame, CDisplayPage& page, const CPar* record)
{
    const int columns = frame.m_env.m_geometry.width / frame.m_env.m_geometry.charWidth;
    const int rows = frame.m_env.m_geometry.height / frame.m_env.m_geometry.charHeight;
    const std::vector<std::uint8_t> codes =
        DecodeBackground(dynamic_cast<const CPStruc*>(record), columns, rows);
    const CUserCharSet* set200 = frame.m_codes.FindUserCharSet(CUserCharSet::kBackgroundSet);
    const std::unique_ptr<plat::MonoBitmap> picture = set200 ? set200->RenderCodes(codes, columns) : nullptr;
    plat::MonoBitmap* background = page.GetBackground();
    if (picture == nullptr || background == nullptr)
        return false;
    background->BitBlt(0, 0, picture->Width(), picture->Height(), picture.get(), 0, 0,
                       plat::RasterOp::SrcCopy);
    return true;
}

// New pages of a load, each as a new page is: copies of one, since copying
// its pictures costs less than rendering its lines again for every page. A
// new page whose lines could not be made is not copied, so each says so.
class NewPages
{
  public:
    std::unique_ptr<CDisplayPage> Make(const CPageList& pages)
    {
        if (m_blank == nullptr)
            m_blank = pages.NewPage(0, 0);
        if (m_blank->GetObjectCount() < 2)
            return std::exchange(m_blank, nullptr);
        return std::make_unique<CDisplayPage>(*m_blank);
    }

  private:
    std::unique_ptr<CDisplayPage> m_blank;
};

// Page 0 is the new document's first page, made here only when it has none.
CDisplayPage* PageFor(CPageList& pages, std::size_t m, NewPages& newPages)
{
    if (m > 0 || pages.GetPageCount() == 0)
        pages.AppendPage(newPages.Make(pages));
    return m == 0 ? pages.GetPage(0) : pages.GetPage(pages.GetPageCount() - 1);
}

} // namespace

CPListWHead* CDisplayLoader::FindDisplayList(const CPSet& set, int level)
{
    const auto isLevelsList = [level](const CPSidStruc& background) {
        const auto* list = dynamic_cast<const CPListWHead*>(background.GetParent());
        const auto* head = list != nullptr ? list->GetHead() : nullptr;
        return head != nullptr && head->IsClass(parid::ClassDisplayHead) && head->GetIntField(0) == level;
    };
    // The search ends at the level's first background, not at the end of the set.
    const CPSidStruc* background = set.FindPSidStruc(parid::SidBackground, isLevelsList);
    return background != nullptr ? dynamic_cast<CPListWHead*>(background->GetParent()) : nullptr;
}

loader::PagesResult loader::LoadPages(CDisplayLoader& frame, const CPSet& set, const CPListWHead& list)
{
    CPageList& view = frame.m_pages;
    std::vector<CPSidStruc*> backgrounds;
    list.GetPSidStrucList(parid::SidBackground, backgrounds, false);
    std::optional<Title> title;
    if (std::optional<std::string> text = ReadTitle(set, list)) {
        std::unique_ptr<plat::MonoBitmap> picture =
            frame.RenderText(CDisplayPage::FitLineText(*text, CDisplayPage::kTitleCells));
        title = Title{std::move(*text), std::move(picture)};
    }

    int child = 1;
    int counter = 0;
    NewPages newPages;
    for (std::size_t m = 0; m < backgrounds.size(); ++m) {
        if (m > 0 && view.GetPageCount() >= CPageList::kMaxPages)
            return PagesResult::TooManyPages;
        CDisplayPage* page = PageFor(view, m, newPages);
        const int number = static_cast<int>(m) + 1;
        const int index = m == 0 ? 0 : view.GetPageCount() - 1;
        if (title)
            SetTitle(frame, *page, *title);
        if (!DrawBackground(frame, *page, list.GetChild(child++)))
            plat::MessageBoxFormat(IDS_BACKGROUND_NOT_MADE, number);
        int failed = 0;
        if (!frame.BuildPageObjects(set, list, failed, index, child, counter))
            plat::MessageBoxFormat(IDS_OBJECTS_NOT_MADE, number, failed);
    }
    return PagesResult::Loaded;
}
