// Which information kinds a display object may be linked to.
#include "model/linkrules.h"

#include "model/objectkind.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool IsOneOf(unsigned value, std::initializer_list<unsigned> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool HasHighBit(unsigned infoType)
{
    return (infoType & kLinkHighBit) != 0;
}

} // namespace

// infoType counts only where infoArt is 6 and the kind is OBJ_KIND_MDTEXT or OBJ_KIND_TSWERT;
// elsewhere it is ignored.
bool IsInfoCompatible(unsigned kind, bool oneCell, unsigned infoArt, unsigned infoType)
{
    switch (kind) {
    case OBJ_KIND_SYMBOL:
    case OBJ_KIND_SYMBOL2:
        // One cell adds the information kinds 6, 18 and 19 to those a larger symbol takes.
        if (oneCell)
            return IsOneOf(infoArt, {2, 3, 4, 5, 6, 18, 19});
        return IsOneOf(infoArt, {2, 3, 4, 5});
    case OBJ_KIND_MDTEXT:
        // Information kind 6 is settled here by its type and is absent from the list below: type
        // 21 passes, type 2 does not, though OBJ_KIND_TSWERT takes it.
        if (infoArt == 6)
            return HasHighBit(infoType) || infoType == 7 || infoType == 21;
        return IsOneOf(infoArt, {1, 2, 3, 4, 5, 14, 16, 18, 19});
    case OBJ_KIND_TSWERT:
        return infoArt == 6 && (HasHighBit(infoType) || infoType == 2 || infoType == 7);
    case OBJ_KIND_WERT:
        return IsOneOf(infoArt, {7, 8, 13, 15, 16});
    case OBJ_KIND_ZEIT:
        return IsOneOf(infoArt, {7, 8});
    case OBJ_KIND_BMWERT:
        return IsOneOf(infoArt, {9, 10, 11});
    case OBJ_KIND_STATUS:
    case OBJ_KIND_VERRIEGELUNG:
        return true;
    case OBJ_KIND_ANWTEXT:
        return IsOneOf(infoArt, {2, 3, 4, 5, 6, 18, 19});
    // Texts, bitmaps and values above 11 take no link.
    default:
        return false;
    }
}
