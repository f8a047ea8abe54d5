#pragma once
// What the link dialog decides, without any widget: which of the device's
// data objects an object may be linked to, which of them it is linked to now,
// and what linking it to one of them does to the object.
#include "platform/geometry.h"
#include "platform/monobitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDOCache;
class CQuObject;

// A BM value's field in cells for the data object's information kind; the
// narrow choice (parameter 1 not 0) is a quarter of the wide one, and no
// field is wider than the display's columns.
int BmValueWidth(unsigned infoArt, std::uint32_t widthChoice, int columns);

// The rows offered: the cache's entries that fit the object, in cache order.
struct LinkRows
{
    std::vector<int> entries; // the cache index of each row
    // The row of the object's current link (the last when several have it);
    // -1 when the link is not offered.
    int preselected = -1;
};
LinkRows ListLinkRows(const CDOCache& cache, const CQuObject& object, plat::Size cell);

// What linking needs besides the cache entry.
struct LinkTarget
{
    // The display's width in cells: no field grows beyond it.
    int columns = 0;
    // Draws a device text; empty uses the object's own context.
    std::function<std::unique_ptr<plat::MonoBitmap>(const std::string&)> renderText;
};

// Links the object to the cache's entry entryIndex (which must exist): the
// link, its text, and what the entry's information kind asks of the object
// of its kind.
void ApplyLink(CQuObject& object, const CDOCache& cache, int entryIndex, const LinkTarget& target);
