#pragma once
// The device's fixed 8 x 8 font: n patterns of 8 row bytes (bit 7 = left
// pixel, 1 = ink) for the codes offset to offset + n - 1.
#include "hostapi/hostfiledamage.h"
#include <cstdint>
#include <string>
#include <vector>

class CEVDevFixedCharSet
{
  public:
    // Reads the font from the host folder; a font that cannot be read has no
    // characters.
    explicit CEVDevFixedCharSet(const std::string& folder);
    int GetOffset() const { return m_nOffset; }
    int GetNumberOfCharacters() const { return static_cast<int>(m_patterns.size() / 8); }
    const std::uint8_t* GetCharacterPatternArray() const { return m_patterns.data(); }

    // Set when the file is there but could not be used.
    const HostFileDamage& GetDamage() const { return m_damage; }

  private:
    HostFileDamage m_damage;
    int m_nOffset = 0;
    std::vector<std::uint8_t> m_patterns;
};
