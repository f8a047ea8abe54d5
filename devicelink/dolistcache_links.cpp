// Validation of every page's links against the device's routing.
#include "app/mainframe.h"
#include "app/stringconstants.h"
#include "devicelink/linkrules.h"
#include "editview/viewedit.h"
#include "hostapi/dolist.h"
#include "model/displaypage.h"
#include "model/quobject.h"

bool CMainFrame::UpdateLinks()
{
    CDeDOList list;
    // An unreadable list routes nothing; taking that as the answer would
    // clear every link on every page, and the next transfer would send that.
    if (!list.Read(m_strExeDir, m_nOperatingLevel))
        return false;
    if (m_pEditView == nullptr)
        return true;

    const int routingLevel = RoutingLevelFor(m_nOperatingLevel);
    for (int p = 0; p < m_pEditView->GetPageCount(); ++p) {
        const CDisplayPage* page = m_pEditView->GetPage(p);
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
                    object->SetLinkText(GetLinkText(link));
                }
            }
        }
    }
    m_pEditView->viewport()->update();
    return true;
}
