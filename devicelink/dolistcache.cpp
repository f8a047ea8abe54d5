// The main frame's copy of the device's data-object list, and the look-ups
// by object address that the link dialog, the property dialogs and the
// display loader make in it.
#include "app/mainframe.h"
#include "app/stringconstants.h"
#include "hostapi/dolist.h"

#include <algorithm>

namespace {

// One entry per 16-bit object address at most.
constexpr int kMaxDOEntries = 0x10000;

constexpr std::uint32_t kNoAddress = 0xFFFFFFFFu;

// The six arrays of the cache, filled completely before any replaces the frame's.
struct DOCache
{
    std::vector<std::string> texts;
    std::vector<std::uint32_t> hObj;
    std::vector<std::uint32_t> objAdr;
    std::vector<std::uint32_t> infoArt;
    std::vector<std::uint32_t> infoType;
    std::vector<std::uint32_t> displayTypes;

    bool Fill(CDeDOList& list)
    {
        const int n = list.GetSize();
        if (n < 0 || n > kMaxDOEntries)
            return false;
        const auto count = static_cast<std::size_t>(n);
        texts.reserve(3 * count);
        for (auto* array : {&hObj, &objAdr, &infoArt, &infoType, &displayTypes})
            array->reserve(count);
        for (int i = 0; i < n; ++i) {
            const CDeDOListEntry* entry = list.GetAt(i);
            if (entry == nullptr)
                return false;
            texts.push_back(entry->GetGruppe());
            texts.push_back(entry->GetDisplayText());
            texts.push_back(entry->GetTyp());
            hObj.push_back(entry->GetHObj());
            objAdr.push_back(entry->GetObjAdr());
            infoArt.push_back(entry->GetInfoArt());
            infoType.push_back(entry->GetInfoType());
            displayTypes.push_back(entry->GetDisplayTypes());
        }
        return true;
    }
};

} // namespace

bool CMainFrame::ReadDOList()
{
    // A list that cannot be read leaves the cache of the last good read, so
    // link texts and the link dialog do not lose every entry at once.
    CDeDOList list;
    if (!list.Read(m_strExeDir, m_nOperatingLevel))
        return false;
    DOCache cache;
    if (!cache.Fill(list))
        return false;
    m_arrDOTexts = std::move(cache.texts);
    m_arrDOHObj = std::move(cache.hObj);
    m_arrDOObjAdr = std::move(cache.objAdr);
    m_arrDOInfoArt = std::move(cache.infoArt);
    m_arrDOInfoType = std::move(cache.infoType);
    m_arrDODisplayTypes = std::move(cache.displayTypes);
    return true;
}

int CMainFrame::FindDOIndex(std::uint32_t dwObjAdr) const
{
    const auto it = std::find(m_arrDOObjAdr.begin(), m_arrDOObjAdr.end(), dwObjAdr);
    return it == m_arrDOObjAdr.end() ? -1 : static_cast<int>(it - m_arrDOObjAdr.begin());
}

std::string CMainFrame::GetLinkText(std::uint32_t dwObjAdr) const
{
    if (dwObjAdr == 0)
        return csNoLinkText;
    const int i = FindDOIndex(dwObjAdr);
    const auto first = static_cast<std::size_t>(i) * 3;
    if (i < 0 || first + 2 >= m_arrDOTexts.size())
        return csNoLinkText;
    return m_arrDOTexts[first] + ", " + m_arrDOTexts[first + 1] + ", " + m_arrDOTexts[first + 2];
}

std::uint32_t CMainFrame::FindDisplayTypes(std::uint32_t dwObjAdr) const
{
    if (dwObjAdr == 0 || dwObjAdr == kNoAddress)
        return 0;
    const int i = FindDOIndex(dwObjAdr);
    // Before the first read the display types have no entries at all.
    if (i < 0 || static_cast<std::size_t>(i) >= m_arrDODisplayTypes.size())
        return 0;
    return m_arrDODisplayTypes[static_cast<std::size_t>(i)];
}
