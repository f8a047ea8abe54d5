#pragma once
// The large sample for benchmarks: a level-1 display of 99 pages whose
// backgrounds are all different arrangements of a full set 200, each page with
// a symbol, data objects and its own text.
#include "hostapi/parset.h"
#include "hostsim/sampledisplay.h"
#include "hostsim/samplepatterns.h"

#include <array>
#include <vector>

namespace hostsim {

// The cell codes of the two sample symbols' four states.
struct SymbolCodes
{
    std::array<std::vector<int>, 4> indicator; // 1 x 1 cell
    std::array<std::vector<int>, 4> lamp;      // 2 x 2 cells
};

SymbolCodes MapSymbols(SamplePatterns& set201);

inline constexpr int kLargePages = 99;

// Pages 1 to pages (at most kLargePages) of the large level-1 display.

void BuildLargeLevel1(CPSet& set, const plat::DisplayGeometry& g, SamplePatterns& set200,
                      const SymbolCodes& symbols, int pages);

} // namespace hostsim
