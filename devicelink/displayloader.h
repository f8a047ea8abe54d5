#pragma once
// Loading the display of the operating level from the device parameter set
// into the document: titles, backgrounds, objects and links of every page.
#include "devicelink/deviceparts.h"
#include "devicelink/dolinks.h"

#include <optional>
#include <string>
#include <vector>

class CEVDeLinkList;
class CPListWHead;
class CPSet;

class CDisplayLoader : public CDeviceService
{
  public:
    enum class Result {
        Loaded,
        NotLoaded, // nothing to show; the editor goes on
        Unusable,  // the device's data cannot be shown: the editor closes
    };
    struct Outcome
    {
        Result result = Result::NotLoaded;
        // The window title once the level is known.
        std::optional<std::string> title;
        // The links the level's routing removed, for the frame to name.
        std::vector<RemovedLink> removedLinks;
    };

    explicit CDisplayLoader(const CDeviceParts& parts) : CDeviceService(parts) {}

    // The display of the given operating level, or with -1 of the level the
    // host's editor parameters name.
    Outcome LoadDisplay(int level);
    static CPListWHead* FindDisplayList(const CPSet& set, int level);
    bool BuildPageObjects(const CPSet& set, const CPListWHead& list, int& nFailed, int nPage, int& nChild,
                          int& nObjectCounter);

  private:
    // The host's link list, read once for every page of a load; null outside one.
    const CEVDeLinkList* m_pLinks = nullptr;
};
