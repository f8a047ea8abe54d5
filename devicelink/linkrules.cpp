// The link rules, and the main frame's two questions about its cache.
#include "devicelink/linkrules.h"

#include "app/mainframe.h"
#include "model/objectkind.h"
#include "model/quobject.h"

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

// The object's kind picks the infoArt values it may link to; infoType matters only for infoArt 6,
// and only in the MDTEXT and TSWERT cases. An unlisted kind matches nothing.
bool IsInfoCompatible(unsigned kind, bool oneCell, unsigned infoArt, unsigned infoType)
{
    switch (kind) {
    case OBJ_KIND_SYMBOL:
    case OBJ_KIND_SYMBOL2:
        // Size decides here: infoArt 18 is accepted for a one-cell symbol but refused for a larger
        // one.
        if (oneCell)
            return IsOneOf(infoArt, {2, 3, 4, 5, 6, 18, 19});
        return IsOneOf(infoArt, {2, 3, 4, 5});
    case OBJ_KIND_MDTEXT:
        // The list below lacks 6, so infoType alone settles it: 21 passes, while 3 needs the high
        // bit.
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
    default:
        return false;
    }
}

bool CMainFrame::IsObjectCompatible(unsigned nInfoArt, unsigned nInfoType, const CQuObject* pObject) const
{
    if (pObject == nullptr)
        return false;
    const plat::Rect rect = pObject->GetRect();
    // Both sides must equal the current cell size exactly: with 8 x 16 cells, a 16 x 16 object is
    // not one cell.
    const bool oneCell = rect.Width() == m_nCharWidth && rect.Height() == m_nCharHeight;
    return IsInfoCompatible(pObject->GetKind(), oneCell, nInfoArt, nInfoType);
}

// Stops at the first cache entry that fits. An empty cache or a null object gives false, since
// IsObjectCompatible refuses null for every entry.
bool CMainFrame::HasCompatibleDO(const CQuObject* pObject) const
{
    // The dialogs count entries by the handles; the two info arrays are
    // always as long, but a reader never trusts that.
    const std::size_t n = std::min({m_arrDOHObj.size(), m_arrDOInfoArt.size(), m_arrDOInfoType.size()});
    for (std::size_t i = 0; i < n; ++i) {
        if (IsObjectCompatible(m_arrDOInfoArt[i], m_arrDOInfoType[i], pObject))
            return true;
    }
    return false;
}
