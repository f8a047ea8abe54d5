// Where objects may go: a rectangle is free when it lies on the display and
// meets none of the page objects it is tested against.
#include "app/mainframe.h"

#include "editview/viewedit.h"
#include "model/displaypage.h"
#include "model/quobject.h"

namespace {

bool Overlaps(const CQuObject* object, const plat::Rect& rect)
{
    plat::Rect common;
    return object != nullptr && common.IntersectRect(object->GetRect(), rect);
}

// Indexes that name no object of the page (a stale list) are skipped.
bool IsFreeOnPage(const CDisplayPage& page, const plat::Rect& rect, const std::vector<std::uint32_t>* indexes)
{
    if (indexes != nullptr) {
        for (const std::uint32_t index : *indexes) {
            if (index < static_cast<std::uint32_t>(page.GetObjectCount()) &&
                Overlaps(page.GetObjectAt(static_cast<int>(index)), rect))
                return false;
        }
        return true;
    }
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        if (Overlaps(page.GetObjectAt(i), rect))
            return false;
    }
    return true;
}

} // namespace

bool CMainFrame::IsSymbolObject(const CQuObject* object, bool includeStateTexts)
{
    if (object == nullptr)
        return false;
    const unsigned kind = object->GetKind();
    return kind == OBJ_KIND_SYMBOL || kind == OBJ_KIND_SYMBOL2 ||
           (includeStateTexts && kind == OBJ_KIND_ANWTEXT);
}

bool CMainFrame::IsRectFree(plat::Rect rect, const std::vector<std::uint32_t>* indexes) const
{
    if (m_pEditView == nullptr)
        return false;
    return IsRectFreeOnPage(rect, m_pEditView->m_nCurPage, indexes);
}

bool CMainFrame::IsRectFreeOnPage(plat::Rect rect, int page, const std::vector<std::uint32_t>* indexes) const
{
    if (rect.left < 0 || rect.top < 0 || rect.right > m_nLcdWidth || rect.bottom > m_nLcdHeight)
        return false;
    const CDisplayPage* target = m_pEditView != nullptr ? m_pEditView->GetPage(page) : nullptr;
    return target != nullptr && IsFreeOnPage(*target, rect, indexes);
}
