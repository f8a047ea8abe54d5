#pragma once
// A small data-object list for the link dialog's tests, read into a cache
// the way the device's list is: through the host's list file.
#include "hostapi/dolist.h"
#include "hostsim/dolistfile.h"
#include "hostsim/hostfolder.h"
#include "model/docache.h"

#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

namespace detest {

inline hostsim::DoEntry LinkDO(const char* text, std::uint16_t adr, std::uint32_t infoArt,
                               std::uint32_t infoType = 0, std::uint16_t displayTypes = 0)
{
    hostsim::DoEntry e;
    e.group = u"Bay";
    for (const char* c = text; *c; ++c)
        e.displayText += static_cast<char16_t>(*c);
    e.type = u"Kind";
    e.hobj = 0x10000u + adr;
    e.objAdr = adr;
    e.infoArt = infoArt;
    e.infoType = infoType;
    e.displayTypes = displayTypes;
    // Routed at both levels unless a test says otherwise.
    e.routed[0] = e.routed[1] = true;
    return e;
}

// Two of each sort a kind can be linked to; "Shadow" shares its address
// with "Voltage" and comes after it.
inline const std::vector<hostsim::DoEntry> kLinkList = {
    LinkDO("Breaker", 0x0101, 2),
    LinkDO("Isolator", 0x0102, 3),
    LinkDO("Tap", 0x0103, 4),
    LinkDO("Current", 0x0201, 7, 0, 0x0004),
    LinkDO("Voltage", 0x0202, 7, 0, 0x0002),
    LinkDO("Shadow", 0x0202, 8),
    LinkDO("Energy", 0x0301, 10),
    LinkDO("Counter", 0x0302, 9),
    LinkDO("Hidden", 0x0401, 6, 7),
    LinkDO("Position", 0x0402, 6, 2),
};

// Fills cache with list as the device's list of operating level 1; false when that failed.
inline bool FillCache(CDOCache& cache, const std::vector<hostsim::DoEntry>& list = kLinkList)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return false;
    const std::string path = folder.path().toStdString();
    {
        std::ofstream file(path + "/" + hostsim::kDoListFile, std::ios::binary);
        file << hostsim::FormatDoList(list);
        if (!file)
            return false;
    }
    CDeDOList dos;
    return dos.Read(path, 1) && cache.Fill(dos);
}

} // namespace detest
