#pragma once
// The host's link list: the object handle linked to the display's n-th data
// or symbol object, counted over all pages from 0.
#include "hostapi/hostfiledamage.h"
#include <cstdint>
#include <string>
#include <vector>

class CEVDeLinkList
{
  public:
    // false (and an empty list) when the list cannot be read.
    bool Read(const std::string& folder);
    // Writes back what was read; false when it cannot be written.
    bool Write(const std::string& folder) const;
    std::uint32_t GetHOBJ(int n) const; // 0 when there is none

    void SetHOBJ(int n, std::uint32_t handle); // grows the list as needed
    int GetCount() const { return static_cast<int>(m_handles.size()); }

    // Set when the file is there but could not be used.
    const HostFileDamage& GetDamage() const { return m_damage; }

  private:
    HostFileDamage m_damage;
    std::vector<std::uint32_t> m_handles;
};
