#pragma once
// The data-object list read from the host into the cache, and every page's
// links checked against the device's routing.
#include "devicelink/deviceparts.h"

class CDOLinks : public CDeviceService
{
  public:
    explicit CDOLinks(const CDeviceParts& parts) : CDeviceService(parts) {}

    // False, and nothing changed, when the host's list cannot be read.
    bool ReadDOList();
    bool UpdateLinks();
};
