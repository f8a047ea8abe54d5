// Starts the editor; everything else lives in the libraries.
#include "app/appmain.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    // Caught here so that the run's scopes unwind and the host is told the
    // editor ended.
    try {
        return RunDisplayEditor(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "displayeditor: %s\n", error.what());
    }
    return 1;
}
