/*
 * Tests a rectangle against the display's bounds and then against the objects of one page,
 * stopping at the first overlap; a separate test picks out objects by kind.
 */
#include "model/placement.h"

#include "model/displaypage.h"
#include "model/objectkind.h"
#include "model/pagelist.h"
#include "model/quobject.h"

namespace {

bool Overlaps(const CQuObject* object, const plat::Rect& rect)
{
    plat::Rect common;
    return object != nullptr && common.IntersectRect(object->GetRect(), rect);
}

bool IsFreeOnPage(const CDisplayPage& page, const plat::Rect& rect, const std::vector<std::uint32_t>* indexes)
{
    if (indexes != nullptr) {
        for (const std::uint32_t index : *indexes) {
            // Compared unsigned before the cast to int, so 0xFFFFFFFF fails the bound instead of
            // becoming index -1.
            if (index < static_cast<std::uint32_t>(page.GetObjectCount()) &&
                Overlaps(page.GetObjectAt(static_cast<int>(index)), rect))
                return false;
        }
        // An empty list leaves nothing to meet, so the rectangle is free; a null list tests the
        // whole page.
        return true;
    }
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        if (Overlaps(page.GetObjectAt(i), rect))
            return false;
    }
    return true;
}

} // namespace

bool IsSymbolObject(const CQuObject* object, bool includeStateTexts)
{
    if (object == nullptr)
        return false;
    const unsigned kind = object->GetKind();
    return kind == OBJ_KIND_SYMBOL || kind == OBJ_KIND_SYMBOL2 ||
           (includeStateTexts && kind == OBJ_KIND_ANWTEXT);
}

bool IsRectFreeOnPage(const CPageList& pages, plat::Size display, plat::Rect rect, int page,
                      const std::vector<std::uint32_t>* indexes)
{
    // The right and bottom edges may equal the size: with display.cx 240, right 240 passes and 241
    // fails.
    if (rect.left < 0 || rect.top < 0 || rect.right > display.cx || rect.bottom > display.cy)
        return false;
    const CDisplayPage* target = pages.GetPage(page);
    return target != nullptr && IsFreeOnPage(*target, rect, indexes);
}
