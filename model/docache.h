#pragma once
// The editor's copy of the device's data-object list, and the look-ups by
// object address and handle that the loader, the link dialog and the
// property dialogs make in it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CDeDOList;
class CQuObject;

struct CDOEntry
{
    std::string strGroup;
    std::string strText;
    std::string strType;
    std::uint32_t dwHObj = 0;
    std::uint32_t dwObjAdr = 0;
    std::uint32_t dwInfoArt = 0;
    std::uint32_t dwInfoType = 0;
    // Placeholders have none: they were never read from the device.
    std::optional<std::uint32_t> dwDisplayTypes;
    // Whether the device routes the data object to routing level 1 and 2, as
    // the load's check of the links asks it: by the object address's first
    // entry. A link to one that is not routed is removed at the next load.
    std::array<bool, 2> routed = {true, true};

    bool IsRoutedAt(int operatingLevel) const;
};

class CDOCache
{
  public:
    // Starts with the two placeholders that links made before the first read point at.
    CDOCache();

    // Replaces the entries with the list's; false, and nothing changed, when
    // the list is too long or an entry is missing.
    bool Fill(CDeDOList& list);

    const std::vector<CDOEntry>& GetEntries() const { return m_arrDOEntries; }
    // The entry of an object address; -1 when there is none.
    int FindDOIndex(std::uint32_t dwObjAdr) const;
    const CDOEntry* FindByHandle(std::uint32_t dwHObj) const;
    std::string GetLinkText(std::uint32_t dwObjAdr) const;
    std::uint32_t FindDisplayTypes(std::uint32_t dwObjAdr) const;

    // Whether a data object of this information kind and type may be linked
    // to pObject; oneCell sizes come from the display's cell.
    static bool IsObjectCompatible(unsigned nInfoArt, unsigned nInfoType, const CQuObject* pObject,
                                   int cellWidth, int cellHeight);
    bool HasCompatibleDO(const CQuObject* pObject, int cellWidth, int cellHeight) const;

    bool m_bDOListCurrent = false;

  private:
    std::vector<CDOEntry> m_arrDOEntries;
};
