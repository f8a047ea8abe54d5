#pragma once
// Makes the record a file names: the typed record when its structure id and
// class are those of one, else a plain record. It comes without fields, for
// the reader to fill.
#include "hostapi/parnode.h"

#include <memory>

namespace hostsim {

std::unique_ptr<CPSidStruc> MakeRecord(int sid, int classId);

} // namespace hostsim
