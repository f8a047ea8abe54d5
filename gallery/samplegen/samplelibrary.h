#pragma once
// The sample's symbol library: static galleries of arrows, pumps and valves,
// units, symbols for states, frames and lines, dynamic galleries of
// indicator and data-field templates, the font gallery, and one gallery of
// each kind whose files are faulty on purpose, so that the editor's
// messages can be seen. The galleries the default bundle names are there:
// "bmp\Font", "bmp\Symbols", "bmp\Frames" and "bmp\Lines".
#include <filesystem>
#include <string>

namespace samplelib {

struct Sources
{
    // Holds fixedcharset.txt: 8 x 8 glyphs of the codes 32 to 255.
    std::filesystem::path glyphFolder;
    // Holds chardefs.txt: the 8 x 16 glyphs of the device's character definitions.
    std::filesystem::path catalogFolder;
};

// Writes the library into dataDir, which must not exist or be empty; false
// and the reason on failure.
bool WriteSampleLibrary(const std::filesystem::path& dataDir, const Sources& sources, std::string& error);

} // namespace samplelib
