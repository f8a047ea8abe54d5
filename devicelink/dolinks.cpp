// The host's data-object list into the cache, and every page's links
// validated against the device's routing.
#include "devicelink/dolinks.h"

#include "devicelink/hostfilereport.h"
#include "hostapi/dolist.h"
#include "model/displaypage.h"
#include "model/linkrules.h"
#include "model/quobject.h"
#include "platform/stringconstants.h"

bool CDOLinks::ReadDOList()
{
    CDeDOList list;
    if (!list.Read(m_env.m_strExeDir, m_env.m_nOperatingLevel)) {
        ReportHostFileDamage(list.GetDamage());
        return false;
    }
    if (!m_dos.Fill(list))
        return false;
    m_list = std::move(list);
    return true;
}

bool CDOLinks::UpdateLinks()
{
    if (!m_list) {
        CDeDOList read;
        // An unreadable list routes nothing; taking that as the answer would
        // clear every link on every page, and the next transfer would send that.
        if (!read.Read(m_env.m_strExeDir, m_env.m_nOperatingLevel))
            return false;
        m_list = std::move(read);
    }
    const CDeDOList& list = *m_list;
    const int routingLevel = RoutingLevelFor(m_env.m_nOperatingLevel);
    for (int p = 0; p < m_pages.GetPageCount(); ++p) {
        const CDisplayPage* page = m_pages.GetPage(p);
        for (int i = 0; i < page->GetObjectCount(); ++i) {
            CQuObject* object = page->GetObjectAt(i);
            const std::uint32_t link = object->GetLink();
            if ((link & kLinkHighBit) != 0) {
                object->SetLink(0);
            } else if (link != 0) {
                if (list.IsRangierbarToBedienEbene(static_cast<std::uint16_t>(link & 0xFFFFu),
                                                   routingLevel) == 0) {
                    object->SetLink(0);
                    object->SetLinkText(csNoLinkText);
                } else {
                    object->SetLinkText(m_dos.GetLinkText(link));
                }
            }
        }
    }
    return true;
}
