// The frame's data-object questions, answered by the cache and the link service.
#include "app/mainframe.h"

#include "devicelink/dolinks.h"
#include "editview/view/viewedit.h"

bool CMainFrame::ReadDOList()
{
    return CDOLinks(DeviceParts()).ReadDOList();
}

bool CMainFrame::UpdateLinks()
{
    const bool updated = CDOLinks(DeviceParts()).UpdateLinks();
    if (updated && m_pEditView != nullptr)
        m_pEditView->viewport()->update();
    return updated;
}

bool CMainFrame::IsObjectCompatible(unsigned nInfoArt, unsigned nInfoType, const CQuObject* pObject) const
{
    return CDOCache::IsObjectCompatible(nInfoArt, nInfoType, pObject, m_env.m_geometry.charWidth,
                                        m_env.m_geometry.charHeight);
}

bool CMainFrame::HasCompatibleDO(const CQuObject* pObject) const
{
    return m_doCache.HasCompatibleDO(pObject, m_env.m_geometry.charWidth, m_env.m_geometry.charHeight);
}
