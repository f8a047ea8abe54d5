// The data-object list of one operating level, read from the host folder.
#include "hostapi/dolist.h"

#include "hostsim/dolistfile.h"
#include "hostsim/hostfolder.h"
#include "platform/codepage.h"

// Entries and damage of an earlier read go first, so a failed read leaves an empty list. A file
// that cannot be read gives false without damage; a malformed one also records its name and the
// fault.
bool CDeDOList::Read(const std::string& folder, int operatingLevel)
{
    m_entries.clear();
    m_damage = {};
    auto data =
        hostsim::ReadHostFile(hostsim::HostFolder(folder) / hostsim::kDoListFile, hostsim::kMaxDoListBytes);
    std::vector<hostsim::DoEntry> all;
    std::string error;
    if (!data)
        return false;
    // The whole file is parsed before the level is looked at, so a bad line for level 3 also fails
    // a read for level 1.
    if (!hostsim::ParseDoList(*data, all, error)) {
        m_damage = {hostsim::kDoListFile, error};
        return false;
    }
    const plat::CodePage& codePage = plat::CodePage::Current();
    for (const hostsim::DoEntry& e : all) {
        if (e.level != operatingLevel)
            continue;
        CDeDOListEntry entry;
        entry.m_strGroup = codePage.FromUtf16(e.group);
        entry.m_strDisplayText = codePage.FromUtf16(e.displayText);
        entry.m_strType = codePage.FromUtf16(e.type);
        entry.m_dwHObj = e.hobj;
        entry.m_wObjAdr = e.objAdr;
        entry.m_nInfoArt = e.infoArt;
        entry.m_nInfoType = e.infoType;
        entry.m_wDisplayTypes = e.displayTypes;
        entry.m_bRouted[0] = e.routed[0];
        entry.m_bRouted[1] = e.routed[1];
        m_entries.push_back(std::move(entry));
    }
    return true;
}

CDeDOListEntry* CDeDOList::GetAt(int index)
{
    if (index < 0 || index >= GetSize())
        return nullptr;
    // The pointer leads into m_entries, so it must not be used after the next Read.
    return &m_entries[static_cast<std::size_t>(index)];
}

// Routing levels 1 and 2 select m_bRouted[0] and m_bRouted[1]; another level or an unknown address
// gives 0. The first entry with the address decides, whatever later ones with the same address
// hold.
int CDeDOList::IsRangierbarToBedienEbene(std::uint16_t objAdr, int routingLevel) const
{
    if (routingLevel != 1 && routingLevel != 2)
        return 0;
    for (const CDeDOListEntry& entry : m_entries)
        if (entry.m_wObjAdr == objAdr)
            return entry.m_bRouted[routingLevel - 1] ? 1 : 0;
    return 0;
}
