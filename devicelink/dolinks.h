#pragma once
// The data-object list read from the host into the cache, and every page's
// links checked against the device's routing.
#include "devicelink/deviceparts.h"
#include "hostapi/dolist.h"

#include <optional>

class CDOLinks : public CDeviceService
{
  public:
    explicit CDOLinks(const CDeviceParts& parts) : CDeviceService(parts) {}

    // False, and nothing changed, when the host's list cannot be read.
    bool ReadDOList();
    // Checks against the list this service read last, else reads it.
    bool UpdateLinks();

  private:
    // A load reads the list once for the cache and for the links' routing.
    std::optional<CDeDOList> m_list;
};
