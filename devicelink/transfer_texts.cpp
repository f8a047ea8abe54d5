// The universal texts of a transfer: finding a text in its directory, the
// number of a new one, and the display title.
#include "devicelink/displaytransfer.h"
#include "devicelink/transfersteps.h"
#include "hostapi/parset.h"
#include "model/displaypage.h"
#include "model/quobject.h"
#include "platform/codepage.h"

#include <algorithm>

namespace {

constexpr int kTitleRefField = 1;

} // namespace

std::vector<std::uint16_t> UniTextNumbers::Taken(int dir) const
{
    const auto taken = m_taken.find(dir);
    return taken == m_taken.end() ? std::vector<std::uint16_t>()
                                  : std::vector<std::uint16_t>(taken->second.begin(), taken->second.end());
}

std::string transfer::WithoutTrailingBlanks(std::string text)
{
    // For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so everything is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::uint16_t CDisplayTransfer::FindFreeTextNumber(const std::vector<std::uint16_t>& arrUsed)
{
    // Counts down from 0xFFFF: with 0xFFFF and 0xFFFE used, the result is 0xFFFD. Used numbers
    // below 0x8000 play no part.
    for (std::uint32_t number = transfer::kFirstNewTextNumber; number >= transfer::kLastNewTextNumber;
         --number) {
        if (std::find(arrUsed.begin(), arrUsed.end(), number) == arrUsed.end())
            return static_cast<std::uint16_t>(number);
    }
    return 0;
}

// True means the text is in the directory and nNumber is its number. False with a nonzero nNumber
// is a proposal only: nothing is stored or reserved, so the caller must set the text and call Take
// before the next search.
bool CDisplayTransfer::FindUniText(CPSet& set, const UniTextNumbers& numbers, std::uint16_t& nNumber,
                                   const std::string& strText, int nDir, bool bCreate)
{
    nNumber = 0;
    // Only a search of the static texts can go without creating the directory; others ask for it
    // even when bCreate is false.
    const bool create = bCreate || nDir != parid::DirStaticTexts;
    const CUniTextDir* dir = set.GetUniTextDirEntry(nDir, create);
    if (dir == nullptr)
        return false;
    if (!numbers.IsEmpty())
        set.UniTeLiSync();

    std::vector<std::uint16_t> used = numbers.Taken(nDir);
    const plat::CodePage& codePage = plat::CodePage::Current();
    for (const auto& [number, text] : dir->GetTexts()) {
        if (codePage.FromUtf16(text) == strText) {
            nNumber = number;
            return true;
        }
        used.push_back(number);
    }
    nNumber = FindFreeTextNumber(used);
    CPar::SetPcOnlyDataChangeable(true, false);
    return false;
}

void CDisplayTransfer::ExportDisplayTitle(CPSet& set, CPListWHead& list, UniTextNumbers& numbers) const
{
    CPSidStruc* head = list.GetHead();
    const CDisplayPage* page = m_pages.GetPage(0);
    const CQuObject* line = page != nullptr ? page->GetObjectAt(0) : nullptr;
    if (head == nullptr || !head->IsClass(parid::ClassDisplayHead) || line == nullptr)
        return;
    const std::string title = transfer::WithoutTrailingBlanks(line->GetText());
    const tTextRef present = head->GetTextRefField(kTitleRefField);
    const plat::CodePage& codePage = plat::CodePage::Current();
    // A reference to no stored text counts as an empty title, so a blank line then changes
    // nothing.
    if (title == (set.ExistUniText(present) ? codePage.FromUtf16(set.GetUniText(present)) : std::string()))
        return;

    constexpr int kDir = parid::DirTitles;
    std::uint16_t number = 0;
    if (!FindUniText(set, numbers, number, title, kDir, true)) {
        // The number for a new title comes from the set, in place of the one FindUniText proposed.
        number = set.GetFreeUniTextNr(kDir);
        // A directory without a free number keeps the old title.
        if (number == 0)
            return;
        set.SetUniText({kDir, number}, codePage.ToUtf16(title));
        numbers.Take(kDir, number);
    }
    // Set last, so the head refers to a text already in the directory.
    head->SetTextRefField(kTitleRefField, {kDir, number});
}
