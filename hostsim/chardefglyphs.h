#pragma once
// The glyph table made of parsed character definitions: every glyph becomes a
// bitmap of the device's text cell (CW x 2 CH, twice as wide for a
// double-byte character), the glyph at its top-left, cut or padded white to
// fit.
#include "hostsim/chardeffile.h"
#include "platform/geometry.h"

class CEVCharDefTable;
class CEVProgressInfo;

namespace hostsim {

// The cell of a geometry's character size; 8 x 8 for one that no device has.
plat::Size CharCell(int charWidth, int charHeight);

// Puts the glyph of every definition into table, reporting each pass and the
// progress within it.
void FillCharDefTable(const CharDefs& defs, plat::Size cell, CEVCharDefTable& table,
                      CEVProgressInfo& progress);

} // namespace hostsim
