#pragma once
// The stamp that CPar::SetToolInfo left for the next write.
#include "hostapi/parset.h"

#include <optional>

namespace hostsim {

// The pending stamp with its time filled in, once; nullopt when none is pending.
std::optional<ParToolStamp> TakePendingToolStamp();

} // namespace hostsim
