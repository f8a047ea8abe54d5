/*
 * Keeps one table row for each data-object kind and answers the questions about width, default
 * text and icon file from it. A kind outside 4 to 11 is turned away before the table is indexed
 * and gives 0 or an empty string.
 */
#include "model/objectkind.h"

#include "platform/stringconstants.h"
#include "res/resourceids.h"

#include <array>
#include <string_view>

namespace {

struct KindInfo
{
    std::uint16_t fieldWidth;
    int defaultTextId;
    std::string_view iconFile;
};

// Kinds 4 to 11 in order.
const std::array<KindInfo, 8>& DataObjectKinds()
{
    static const std::array<KindInfo, 8> kinds{{
        {4, 3120, csIconDOMdText},
        {5, 3121, csIconDOTsWert},
        {5, 3122, csIconDOWert},
        {8, 3123, csIconDOZeit},
        {8, 3124, csIconDOBmWert},
        {9, 3125, csIconDOStatus},
        {7, 3126, csIconDOVerriegelung},
        {2, 0, csIconDOAnwTxt},
    }};
    return kinds;
}

} // namespace

std::uint16_t KindFieldWidth(unsigned kind)
{
    // The first row belongs to kind 4, so kind 6 reads row 2 and gives width 5.
    return IsDataObjectKind(kind) ? DataObjectKinds()[kind - OBJ_KIND_MDTEXT].fieldWidth : 0;
}

int KindDefaultTextId(unsigned kind)
{
    return IsDataObjectKind(kind) ? DataObjectKinds()[kind - OBJ_KIND_MDTEXT].defaultTextId : 0;
}

int KindIconBitmapId(unsigned kind)
{
    // Needs the icon bitmaps numbered in kind order: kind 9 gets IDB_KIND_ICON_FIRST + 5.
    return IsDataObjectKind(kind) ? IDB_KIND_ICON_FIRST + static_cast<int>(kind - OBJ_KIND_MDTEXT) : 0;
}

std::string KindIconFileName(unsigned kind)
{
    return IsDataObjectKind(kind) ? std::string(DataObjectKinds()[kind - OBJ_KIND_MDTEXT].iconFile)
                                  : std::string();
}
