#pragma once
// Finding a level's display list and its objects, as the editor's loader
// does, for the tools that work on the parameter file.
#include "hostapi/objectrecords.h"
#include "hostapi/parset.h"
#include "hostsim/dolistfile.h"

#include <cstdint>
#include <vector>

namespace hostsim {

// The list whose head (class 41) holds level, found through its background
// records; nullptr when there is none.
CPListWHead* FindDisplayList(const CPSet& set, int level);

// The data and symbol object records of a display list, in the order the
// editor counts them.
std::vector<const CBP_LinkedRecord*> LinkedObjects(const CPListWHead& display);

// The host's link list for a level: object n -> the handle of the first data
// object of that level whose address is the object's link; 0 when none.
std::vector<std::uint32_t> BuildLinkList(const CPSet& set, int level, const std::vector<DoEntry>& objects);

} // namespace hostsim
