#pragma once
// The edited display as the device draws it: every page's static picture and
// every symbol state cut into tiles and mapped to the codes of the user
// character sets 200 and 201.
#include "devicelink/deviceparts.h"

#include <cstdint>
#include <span>

class CCodeConverter : public CDeviceService
{
  public:
    explicit CCodeConverter(const CDeviceParts& parts) : CDeviceService(parts) {}

    // 0 on success, 1 when a set would pass its 255 patterns, 2 when a
    // picture or buffer could not be made. A failed conversion takes back
    // the patterns it added.
    int ConvertGraphicsToCodes(bool bQuiet);
    bool MapTilesToCodes(std::span<const std::uint8_t> tiles, std::span<std::uint8_t> codes, int setNumber);
    void FreePageCodes();
    void FreeSymbolStateCodes();
};
