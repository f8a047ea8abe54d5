// The data, symbol and text objects of one page written into the display list.
#include "devicelink/displaytransfer.h"
#include "devicelink/pageobjectwriter.h"
#include "devicelink/transfersteps.h"
#include "hostapi/objectrecords.h"
#include "hostapi/parset.h"
#include "model/displaypage.h"
#include "model/objectkind.h"
#include "model/quobject.h"
#include "platform/codepage.h"

namespace {

// The title and the bottom line are written with the display list's head.
constexpr int kFirstUserObject = 2;

} // namespace

// A refused object is reported and counted but does not stop the loop, so the rest are still
// tried; the result is true only when nothing was refused.
bool CDisplayTransfer::ExportDataObjects(CPListWHead& list, int nPage, int& nFailed, int& nChild) const
{
    nFailed = 0;
    const CDisplayPage* page = m_pages.GetPage(nPage);
    // A page that does not exist has nothing to write and counts as success.
    if (page == nullptr)
        return true;
    const objwriter::CellSize cells{m_env.m_geometry.charWidth, m_env.m_geometry.charHeight};
    for (const int i : objwriter::ObjectOrder(*page)) {
        const CQuObject& object = *page->GetObjectAt(i);
        // Text objects are left to ExportStaticTexts.
        if (object.GetKind() == OBJ_KIND_TEXT || object.GetKind() == OBJ_KIND_BITMAP)
            continue;
        if (const objwriter::Refusal refusal =
                objwriter::WriteDataObject(list, nChild, object, cells, m_spareRecords);
            refusal != objwriter::Refusal::None) {
            objwriter::ReportRefusal(refusal, object, cells, nPage);
            ++nFailed;
        }
    }
    return nFailed == 0;
}

bool CDisplayTransfer::ExportStaticTexts(CPSet& set, CPListWHead& list, int nPage, int& nFailed, int& nChild,
                                         UniTextNumbers& numbers) const
{
    nFailed = 0;
    const CDisplayPage* page = m_pages.GetPage(nPage);
    if (page == nullptr)
        return true;
    constexpr int kDir = parid::DirStaticTexts;
    constexpr std::uint16_t kLastHostNumber = 0x7FFF;
    for (int i = kFirstUserObject; i < page->GetObjectCount(); ++i) {
        const CQuObject& object = *page->GetObjectAt(i);
        if (object.GetKind() != OBJ_KIND_TEXT)
            continue;
        // Trimmed before the search, so a text with two blanks at its end and the same text
        // without them share one number.
        const std::string text = transfer::WithoutTrailingBlanks(object.GetText());
        std::uint16_t number = 0;
        const bool found = FindUniText(set, numbers, number, text, kDir, false);
        // A number from 1 to 0x7FFE is taken at once. Otherwise the second search may create the
        // directory: it returns a stored text with its number, even 0x8000 or above, or proposes a
        // free number for a new one, with 0 when there is none.
        if (!(found && number > 0 && number < kLastHostNumber) &&
            !FindUniText(set, numbers, number, text, kDir, true) && number == 0) {
            // Every number of the range is in use: the text cannot be stored.
            ++nFailed;
            continue;
        }
        // Written only once the number is settled, so a text that fails leaves no position behind.
        objwriter::WritePosition(list, nChild, object,
                                 {m_env.m_geometry.charWidth, m_env.m_geometry.charHeight}, 0,
                                 m_spareRecords);
        set.SetUniText({kDir, number}, plat::CodePage::Current().ToUtf16(text));
        // Later searches in this run then treat the number as used.
        numbers.Take(kDir, number);
        m_spareRecords.RecordAt<CBP_StaticText>(list, nChild++)->SetTextRef({kDir, number});
    }
    return nFailed == 0;
}
