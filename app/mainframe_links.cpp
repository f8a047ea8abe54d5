// The frame's data-object questions, answered by the cache and the link service.
#include "app/mainframe.h"

#include "devicelink/dolinks.h"
#include "editview/view/viewedit.h"
#include "model/doc.h"

bool CMainFrame::ReadDOList()
{
    return CDOLinks(DeviceParts()).ReadDOList();
}

bool CMainFrame::UpdateLinks()
{
    CDOLinks links(DeviceParts());
    if (!links.UpdateLinks())
        return false;
    // The device keeps a removed link until the next transfer, so the
    // display counts as changed until then, whatever the undo does.
    if (!links.RemovedLinks().empty())
        m_doc.GetPages().SetDocModified();
    if (m_pEditView != nullptr)
        m_pEditView->viewport()->update();
    ReportRemovedLinks(links.RemovedLinks());
    return true;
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
