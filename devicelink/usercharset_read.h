#pragma once
// Reading the user character data of a display from the device parameter set:
// the sets 200 and 201, and the cell codes of a page background.
#include "devicelink/usercharset.h"

#include <cstdint>
#include <memory>
#include <vector>

class CPListWHead;
class CPSet;
class CPStruc;

// Sets 200 and 201, in that order, from the first record of each in the
// user-set structure. A set that is missing, or whose patterns are not
// 8 x 8 pixels, comes back empty; a set keeps at most its first 255
// characters. A character record that is not one, or whose number is not an
// integer, gives an empty pattern. The host's other sets are left alone.
// Each set keeps the codes that the display lists other than rewritten (the
// one a transfer will write anew; null for none) use: their backgrounds'
// runs in set 200, their symbols' states in set 201.
std::vector<std::unique_ptr<CUserCharSet>> ReadUserCharSets(const CPSet& set,
                                                            const CPListWHead* rewritten = nullptr);

// The columns x rows codes of a background record (class 36), row by row.
// Per row from row 0 the run list holds the row's codes from column 0, each
// code + 1, ended by a 0; a single 0 is an empty row. Codes beyond the grid
// and values that are no code (below 1 or above 256) leave their cells empty.
// A record of another class gives an empty grid.
std::vector<std::uint8_t> DecodeBackground(const CPStruc* record, int columns, int rows);
