// make-sample-library DATA_FOLDER [GLYPH_FOLDER CATALOG_FOLDER]: writes the
// sample's symbol library; the glyphs come from the committed sample.
#include "gallery/samplegen/samplelibrary.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4) {
        std::cerr << "usage: make-sample-library DATA_FOLDER [GLYPH_FOLDER CATALOG_FOLDER]\n";
        return 2;
    }
    // The glyph sources are named here, never taken from a host folder of the environment.
    ::unsetenv("DISPLAYEDITOR_HOST_DIR");
    const std::filesystem::path source = DE_SOURCE_DIR;
    samplelib::Sources sources{source / "sample" / "glyphs", source / "sample" / "host" / "catalog"};
    if (argc == 4)
        sources = {argv[2], argv[3]};
    std::string error;
    if (!samplelib::WriteSampleLibrary(argv[1], sources, error)) {
        std::cerr << "make-sample-library: " << error << "\n";
        return 1;
    }
    return 0;
}
