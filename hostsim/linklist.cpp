// The host's link list in the host folder.
#include "hostapi/linklist.h"

#include "hostsim/hostfolder.h"
#include "hostsim/smallhostfiles.h"

// Loads, saves and edits a list of object handles kept in one host file. Read clears the handles
// and the damage first. A false result thus leaves the list empty, with the damage filled only if
// the file was read but did not parse.
bool CEVDeLinkList::Read(const std::string& folder)
{
    m_handles.clear();
    m_damage = {};
    auto data = hostsim::ReadHostFile(hostsim::HostFolder(folder) / hostsim::kLinkListFile,
                                      hostsim::kMaxLinkListBytes);
    std::string error;
    if (data && !hostsim::ParseLinkList(*data, m_handles, error)) {
        m_damage = {hostsim::kLinkListFile, error};
        m_handles.clear();
        return false;
    }
    return data.has_value();
}

bool CEVDeLinkList::Write(const std::string& folder) const
{
    return hostsim::WriteHostFile(hostsim::HostFolder(folder) / hostsim::kLinkListFile,
                                  hostsim::FormatLinkList(m_handles));
}

std::uint32_t CEVDeLinkList::GetHOBJ(int n) const
{
    if (n < 0 || n >= GetCount())
        return 0;
    return m_handles[static_cast<std::size_t>(n)];
}

void CEVDeLinkList::SetHOBJ(int n, std::uint32_t handle)
{
    if (n < 0 || n >= hostsim::kMaxLinkListObjects)
        return;
    // Slots between the old end and n become 0, the value GetHOBJ also gives for an index out of
    // range.
    if (n >= GetCount())
        m_handles.resize(static_cast<std::size_t>(n) + 1, 0);
    m_handles[static_cast<std::size_t>(n)] = handle;
}
