// The frame's placement tests, made on the document's pages.
#include "app/mainframe.h"

#include "model/placement.h"

bool CMainFrame::IsSymbolObject(const CQuObject* object, bool includeStateTexts)
{
    // The leading :: selects the free function; without it the call would find this member again
    // and recurse without end.
    return ::IsSymbolObject(object, includeStateTexts);
}

bool CMainFrame::IsRectFree(plat::Rect rect, const std::vector<std::uint32_t>* indexes) const
{
    return IsRectFreeOnPage(rect, m_doc.GetPages().GetCurrentPageIndex(), indexes);
}

bool CMainFrame::IsRectFreeOnPage(plat::Rect rect, int page, const std::vector<std::uint32_t>* indexes) const
{
    // Pages outlive no call here: the free function gets the document's pages and the device's
    // current width and height.
    return ::IsRectFreeOnPage(m_doc.GetPages(), {m_env.m_geometry.width, m_env.m_geometry.height}, rect, page,
                              indexes);
}
