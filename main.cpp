// Starts the editor; everything else lives in the libraries.
#include "app/appmain.h"
#include "app/qmessageboxservice.h"
#include "app/stopsignals.h"

#include <cstdio>
#include <exception>
#include <memory>

int main(int argc, char** argv)
{
    // Before anything else: a request to terminate that comes while the
    // editor starts is kept for the run, not the end of it.
    TakeStopSignals();
    // Messages show as boxes here; test runs of the editor keep the recorder.
    plat::MessageService::Install(std::make_unique<QMessageBoxService>(QMessageBoxService::Headless::Answer));
    // Caught here so that the run's scopes unwind and the host is told the
    // editor ended.
    try {
        return RunDisplayEditor(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "displayeditor: %s\n", error.what());
    }
    return 1;
}
