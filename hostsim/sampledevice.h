#pragma once
// The sample device: a host folder with the editor's parameters, the
// parameter file, the data-object list, the link list and the fonts. Made by
// "devhost sample" so that it can be made again; the tests compare it with
// the committed sample.
#include "hostapi/parset.h"
#include "hostsim/dolistfile.h"
#include "hostsim/editorparamsfile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace hostsim {

struct SampleOptions
{
    // 99 pages of 240 x 128 pixels full of distinct pictures, for benchmarks.
    bool large = false;
    // The large display's page count (1 to 99), for benchmarks that show its growth.
    int largePages = 99;
    int parFileFormat = 0; // 0 or 1: byte mode, else text mode
    // Each level links one object to a data object that the level does not
    // route, so that a load clears it: the test device of the loader and
    // the transfer. The sample itself loads without a word.
    bool unroutedLinks = false;
};

inline constexpr const char* kSampleParFile = "device.dps";

// The sample's parameter set: geometry, user character sets 200 and 201 (and
// sets 1, 2 and 100 of the host, which the editor leaves alone), display lists
// for levels 1 and 3 with pages using every object kind, universal texts and
// records of the host that the editor does not know.
void BuildSampleSet(CPSet& set, const SampleOptions& options);
// The data objects of levels 1 and 3, covering every row of the link rules.
std::vector<DoEntry> SampleDoList();
EditorParams SampleEditorParams(const SampleOptions& options);

// Writes the sample into folder; the fonts are copied from fontFolder (its
// fixedcharset.txt and catalog/chardefs.txt). false and the reason on failure.
bool WriteSampleDevice(const std::filesystem::path& folder, const std::filesystem::path& fontFolder,
                       const SampleOptions& options, std::string& error);

} // namespace hostsim
