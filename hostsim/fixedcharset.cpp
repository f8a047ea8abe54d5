// The device's fixed font, read from the host folder.
#include "hostapi/fixedcharset.h"

#include "hostsim/hostfolder.h"
#include "hostsim/smallhostfiles.h"

// A constructor cannot return a failure: an unreadable file just ends it early, while a malformed
// one also fills m_damage.
CEVDevFixedCharSet::CEVDevFixedCharSet(const std::string& folder)
{
    auto data = hostsim::ReadHostFile(hostsim::HostFolder(folder) / hostsim::kFixedCharSetFile,
                                      hostsim::kMaxFixedCharSetBytes);
    hostsim::FixedCharSet set;
    std::string error;
    if (!data)
        return;
    if (!hostsim::ParseFixedCharSet(*data, set, error)) {
        m_damage = {hostsim::kFixedCharSetFile, error};
        return;
    }
    // Offset and patterns are taken over together after a complete parse, so they come from the
    // same file.
    m_nOffset = set.offset;
    m_patterns = std::move(set.patterns);
}
