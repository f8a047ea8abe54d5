#pragma once
// The edited display as the device draws it: every page's static picture and
// every symbol state cut into tiles and mapped to the codes of the user
// character sets 200 and 201.
#include "devicelink/deviceparts.h"
#include "devicelink/usercharset_tiles.h"

class CCodeConverter : public CDeviceService
{
  public:
    explicit CCodeConverter(const CDeviceParts& parts) : CDeviceService(parts) {}

    // 0 on success, 1 when a set would pass its 255 patterns, 2 when a
    // picture or buffer could not be made. New patterns take the codes of
    // patterns nothing uses any more before a set grows; the codes the other
    // level's display uses are kept. A failed conversion leaves the sets as
    // they were.
    int ConvertGraphicsToCodes(bool bQuiet);
    // How the set's tiles are mapped; a set that starts empty first gets
    // the empty pattern that its code 0 stands for.
    TileMapping MappingOf(CUserCharSet& set) const;
    void FreePageCodes();
    void FreeSymbolStateCodes();
};
