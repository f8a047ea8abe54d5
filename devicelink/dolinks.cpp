// The host's data-object list into the cache, and every page's links
// validated against the device's routing.
#include "devicelink/dolinks.h"

#include "devicelink/hostfilereport.h"
#include "hostapi/dolist.h"
#include "model/displaypage.h"
#include "model/linkrules.h"
#include "model/quobject.h"
#include "platform/format.h"
#include "platform/stringconstants.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <cstddef>
#include <string>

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
    m_removed.clear();
    const CDeDOList& list = *m_list;
    const int routingLevel = RoutingLevelFor(m_env.m_nOperatingLevel);
    for (int p = 0; p < m_pages.GetPageCount(); ++p) {
        const CDisplayPage* page = m_pages.GetPage(p);
        for (int i = 0; i < page->GetObjectCount(); ++i) {
            CQuObject* object = page->GetObjectAt(i);
            const std::uint32_t link = object->GetLink();
            if ((link & kLinkHighBit) != 0) {
                NoteRemoved(p, *object, link);
                object->SetLink(0);
            } else if (link != 0) {
                if (list.IsRangierbarToBedienEbene(static_cast<std::uint16_t>(link & 0xFFFFu),
                                                   routingLevel) == 0) {
                    NoteRemoved(p, *object, link);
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

void CDOLinks::NoteRemoved(int page, const CQuObject& object, std::uint32_t link)
{
    const plat::Rect rect = object.GetRect();
    const int cellWidth = m_env.m_geometry.charWidth > 0 ? m_env.m_geometry.charWidth : 1;
    const int cellHeight = m_env.m_geometry.charHeight > 0 ? m_env.m_geometry.charHeight : 1;
    m_removed.push_back({page + 1, rect.top / cellHeight + 1, rect.left / cellWidth + 1, link});
}

// A removed link would reach the device as 0 with the next transfer, made
// perhaps for an edit on another page, so the user hears of each one.
void ReportRemovedLinks(const std::vector<RemovedLink>& removed)
{
    if (removed.empty())
        return;
    // A box of a few dozen lines still fits the screen.
    constexpr std::size_t kShownLines = 30;
    const std::string lineFormat = plat::LoadResString(IDS_REMOVED_LINK_LINE);
    std::string lines;
    for (std::size_t i = 0; i < removed.size() && i < kShownLines; ++i) {
        const RemovedLink& link = removed[i];
        if (!lines.empty())
            lines += '\n';
        lines +=
            plat::Format(lineFormat, link.page, link.row, link.column, plat::Format("0x%04X", link.address));
    }
    if (removed.size() > kShownLines)
        lines += "\n...";
    plat::MessageBoxFormat(IDS_LINKS_REMOVED, lines);
}
