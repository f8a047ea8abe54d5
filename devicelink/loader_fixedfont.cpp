// The device's fixed font, copied into the environment's character patterns
// by the display load.
#include "devicelink/loadersteps.h"
#include "hostapi/fixedcharset.h"
#include "model/deviceenvironment.h"

#include <algorithm>
#include <cstring>

void loader::CopyFixedCharPatterns(CDeviceEnvironment& env, const CEVDevFixedCharSet& font)
{
    // Clearing comes before the range check, so a refused font leaves zeroed patterns, not those
    // of an earlier load.
    std::memset(env.m_abCharPatterns, 0, sizeof(env.m_abCharPatterns));
    const int offset = font.GetOffset();
    const int count = font.GetNumberOfCharacters();
    // Subtracting the positive count cannot overflow, as offset + count could: with count 96,
    // offset 32 fits and 33 is refused.
    if (count <= 0 || offset < 0 || offset > kFixedFontCodes - count)
        return;
    const std::uint8_t* rows = font.GetCharacterPatternArray();
    for (int i = 0; i < count; ++i)
        std::copy_n(rows + static_cast<std::ptrdiff_t>(i) * 8, 8, env.m_abCharPatterns[offset + i]);
}
