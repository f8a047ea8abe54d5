#pragma once
// The data-object list read from the host into the cache, and every page's
// links checked against the device's routing.
#include "devicelink/deviceparts.h"
#include "hostapi/dolist.h"

class CQuObject;

#include <cstdint>
#include <optional>
#include <vector>

// A link the routing check set to 0: where its object lies (page, row and
// column counted from 1) and the data object it named.
struct RemovedLink
{
    int page = 0;
    int row = 0;
    int column = 0;
    std::uint32_t address = 0;

    bool operator==(const RemovedLink&) const = default;
};

// One message naming every removed link; nothing when none was removed.
void ReportRemovedLinks(const std::vector<RemovedLink>& removed);

class CDOLinks : public CDeviceService
{
  public:
    explicit CDOLinks(const CDeviceParts& parts) : CDeviceService(parts) {}

    // False, and nothing changed, when the host's list cannot be read.
    bool ReadDOList();
    // Checks against the list this service read last, else reads it.
    bool UpdateLinks();
    // The links the last UpdateLinks set to 0.
    const std::vector<RemovedLink>& RemovedLinks() const { return m_removed; }

  private:
    void NoteRemoved(int page, const CQuObject& object, std::uint32_t link);

    // A load reads the list once for the cache and for the links' routing.
    std::optional<CDeDOList> m_list;
    std::vector<RemovedLink> m_removed;
};
