#pragma once
// A parameter set in a stable, readable text form: the geometry, the user
// character sets, each display list page by page (background rows as cell
// codes, objects with their positions and fields), the texts and the records
// the editor does not know. Malformed records are shown as they are.
#include "hostapi/parset.h"

#include <string>

namespace hostsim {

// level 0 shows every display list; 1 or 3 only that level's.
std::string DumpParSet(const CPSet& set, int level = 0);

// One display list (a list whose head has class 41).
std::string DumpDisplayList(const CPSet& set, const CPListWHead& display);

} // namespace hostsim
