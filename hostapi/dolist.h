#pragma once
// The device's data objects (DOs) of one operating level, with their routing.
#include "hostapi/hostfiledamage.h"
#include <cstdint>
#include <string>
#include <vector>

class CDeDOListEntry
{
  public:
    // Texts in the run's code page.
    std::string GetGruppe() const { return m_strGroup; }
    std::string GetDisplayText() const { return m_strDisplayText; }
    std::string GetTyp() const { return m_strType; }
    std::uint32_t GetHObj() const { return m_dwHObj; }
    std::uint16_t GetObjAdr() const { return m_wObjAdr; }
    unsigned GetInfoArt() const { return m_nInfoArt; }
    unsigned GetInfoType() const { return m_nInfoType; }
    std::uint16_t GetDisplayTypes() const { return m_wDisplayTypes; }

  private:
    friend class CDeDOList;
    std::string m_strGroup;
    std::string m_strDisplayText;
    std::string m_strType;
    std::uint32_t m_dwHObj = 0;
    std::uint16_t m_wObjAdr = 0;
    unsigned m_nInfoArt = 0;
    unsigned m_nInfoType = 0;
    std::uint16_t m_wDisplayTypes = 0;
    bool m_bRouted[2] = {false, false};
};

class CDeDOList
{
  public:
    // Reads the list of operatingLevel from the host folder; false (and an
    // empty list) when the list cannot be read.
    bool Read(const std::string& folder, int operatingLevel);
    int GetSize() const { return static_cast<int>(m_entries.size()); }
    CDeDOListEntry* GetAt(int index); // nullptr when out of range
    // Non-zero when the first entry with objAdr is routed to routingLevel
    // (1 or 2); 0 when it is not, or there is no such entry.
    int IsRangierbarToBedienEbene(std::uint16_t objAdr, int routingLevel) const;

    // Set when the file is there but could not be used.
    const HostFileDamage& GetDamage() const { return m_damage; }

  private:
    HostFileDamage m_damage;
    std::vector<CDeDOListEntry> m_entries;
};
