/*
 * Holds a flat copy of the host's data-object list, so that links can be resolved and checked
 * without asking the host again. Fill reads the list into a new vector, adds the routing of each
 * address and replaces the old vector only when every entry was read. The look-ups then search
 * that vector from the front, by object address or handle, and the compatibility tests pass an
 * entry's information kind and type on to the link rules. Until the first successful Fill, two
 * placeholders stand in for the list.
 */
#include "model/docache.h"

#include "hostapi/dolist.h"
#include "model/linkrules.h"
#include "model/quobject.h"
#include "platform/stringconstants.h"

#include <algorithm>
#include <unordered_map>

namespace {

// One entry per 16-bit object address at most.
constexpr int kMaxDOEntries = 0x10000;

constexpr std::uint32_t kNoAddress = 0xFFFFFFFFu;

CDOEntry Placeholder(const char* text, std::uint32_t handle, std::uint32_t address)
{
    CDOEntry entry;
    entry.strGroup = entry.strText = entry.strType = text;
    entry.dwHObj = handle;
    entry.dwObjAdr = address;
    entry.dwInfoArt = 1;
    entry.dwInfoType = 1;
    return entry;
}

// The routing of each address, asked once per address: the list answers by
// the address's first entry, walking the list each time.
class RoutingOf
{
  public:
    explicit RoutingOf(const CDeDOList& list) : m_list(list) {}

    std::array<bool, 2> operator()(std::uint16_t address)
    {
        const auto [it, added] = m_known.try_emplace(address);
        if (added) {
            // Level 1 is stored at index 0 and level 2 at index 1, the order IsRoutedAt reads.
            for (int level = 1; level <= 2; ++level)
                it->second[static_cast<std::size_t>(level - 1)] =
                    m_list.IsRangierbarToBedienEbene(address, level) != 0;
        }
        return it->second;
    }

  private:
    const CDeDOList& m_list;
    std::unordered_map<std::uint16_t, std::array<bool, 2>> m_known;
};

} // namespace

// Operating level 1 reads index 0; any other, such as 3, maps to routing level 2 and reads index
// 1.
bool CDOEntry::IsRoutedAt(int operatingLevel) const
{
    return routed[static_cast<std::size_t>(RoutingLevelFor(operatingLevel) - 1)];
}

CDOCache::CDOCache()
{
    m_arrDOEntries = {Placeholder(csPlaceholderA, 100, 10), Placeholder(csPlaceholderB, 101, 11)};
}

bool CDOCache::Fill(CDeDOList& list)
{
    // A list that cannot be read leaves the entries of the last good read, so
    // link texts and the link dialog do not lose every entry at once.
    const int n = list.GetSize();
    // An empty list is accepted and empties the cache; 65536 entries are still allowed, 65537 are
    // not.
    if (n < 0 || n > kMaxDOEntries)
        return false;
    std::vector<CDOEntry> entries;
    entries.reserve(static_cast<std::size_t>(n));
    RoutingOf routing(list);
    for (int i = 0; i < n; ++i) {
        const CDeDOListEntry* source = list.GetAt(i);
        if (source == nullptr)
            return false;
        CDOEntry& entry = entries.emplace_back();
        entry.strGroup = source->GetGruppe();
        entry.strText = source->GetDisplayText();
        entry.strType = source->GetTyp();
        entry.dwHObj = source->GetHObj();
        entry.dwObjAdr = source->GetObjAdr();
        entry.dwInfoArt = source->GetInfoArt();
        entry.dwInfoType = source->GetInfoType();
        entry.dwDisplayTypes = source->GetDisplayTypes();
        entry.routed = routing(source->GetObjAdr());
    }
    m_arrDOEntries = std::move(entries);
    return true;
}

// With several entries of one address the first one wins, the same one the list's routing test
// answers by.
int CDOCache::FindDOIndex(std::uint32_t dwObjAdr) const
{
    const auto it = std::find_if(m_arrDOEntries.begin(), m_arrDOEntries.end(),
                                 [dwObjAdr](const CDOEntry& entry) { return entry.dwObjAdr == dwObjAdr; });
    return it == m_arrDOEntries.end() ? -1 : static_cast<int>(it - m_arrDOEntries.begin());
}

// The pointer leads into m_arrDOEntries and is void after the next successful Fill.
const CDOEntry* CDOCache::FindByHandle(std::uint32_t dwHObj) const
{
    const auto it = std::find_if(m_arrDOEntries.begin(), m_arrDOEntries.end(),
                                 [dwHObj](const CDOEntry& entry) { return entry.dwHObj == dwHObj; });
    return it == m_arrDOEntries.end() ? nullptr : &*it;
}

std::string CDOCache::GetLinkText(std::uint32_t dwObjAdr) const
{
    if (dwObjAdr == 0)
        return csNoLinkText;
    const int i = FindDOIndex(dwObjAdr);
    if (i < 0)
        return csNoLinkText;
    const CDOEntry& entry = m_arrDOEntries[static_cast<std::size_t>(i)];
    return entry.strGroup + ", " + entry.strText + ", " + entry.strType;
}

std::uint32_t CDOCache::FindDisplayTypes(std::uint32_t dwObjAdr) const
{
    if (dwObjAdr == 0 || dwObjAdr == kNoAddress)
        return 0;
    const int i = FindDOIndex(dwObjAdr);
    if (i < 0)
        return 0;
    // A placeholder has no display types and gives 0, as an address without an entry does.
    return m_arrDOEntries[static_cast<std::size_t>(i)].dwDisplayTypes.value_or(0);
}

bool CDOCache::IsObjectCompatible(unsigned nInfoArt, unsigned nInfoType, const CQuObject* pObject,
                                  int cellWidth, int cellHeight)
{
    if (pObject == nullptr)
        return false;
    const plat::Rect rect = pObject->GetRect();
    // Both sides must match: with a cell of 8 by 16, an object of 16 by 16 is not one cell.
    const bool oneCell = rect.Width() == cellWidth && rect.Height() == cellHeight;
    return IsInfoCompatible(pObject->GetKind(), oneCell, nInfoArt, nInfoType);
}

// False for an empty list, and for a null object, which IsObjectCompatible refuses for each entry.
bool CDOCache::HasCompatibleDO(const CQuObject* pObject, int cellWidth, int cellHeight) const
{
    return std::any_of(m_arrDOEntries.begin(), m_arrDOEntries.end(), [&](const CDOEntry& entry) {
        return IsObjectCompatible(entry.dwInfoArt, entry.dwInfoType, pObject, cellWidth, cellHeight);
    });
}
