#pragma once
// One of the device's two user-defined character sets: 200 holds the page
// backgrounds, 201 the symbol states. The main frame owns both.
#include <cstdint>

class CUserCharSet
{
  public:
    CUserCharSet(int width, int height, int setNumber)
        : m_nWidth(static_cast<std::uint16_t>(width)), m_nHeight(static_cast<std::uint16_t>(height)),
          m_nSetNumber(static_cast<std::uint16_t>(setNumber))
    {
    }

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetSetNumber() const { return m_nSetNumber; }

  private:
    std::uint16_t m_nWidth;
    std::uint16_t m_nHeight;
    std::uint16_t m_nSetNumber;
};
