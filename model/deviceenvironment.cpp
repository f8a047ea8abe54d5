#include "model/deviceenvironment.h"

#include "hostapi/evchardeftable.h"

namespace {

// Characters of the ANSI code page that the device keeps under codes of its own.
constexpr std::uint8_t kNationalChars[][2] = {
    {0xC4, 0x80}, {0xD6, 0x81}, {0xDC, 0x82}, {0xDF, 0x83}, {0xE4, 0x84}, {0xF6, 0x85}, {0xFC, 0x86},
};

} // namespace

CDeviceEnvironment::CDeviceEnvironment()
{
    FillNationalChars();
}

CDeviceEnvironment::~CDeviceEnvironment() = default;

// The table ends with a zero pair; the rest of it stays zero.
void CDeviceEnvironment::FillNationalChars()
{
    int i = 0;
    for (const auto& pair : kNationalChars) {
        m_abNationalChars[i][0] = pair[0];
        m_abNationalChars[i][1] = pair[1];
        ++i;
    }
    m_abNationalChars[i][0] = 0;
    m_abNationalChars[i][1] = 0;
}
