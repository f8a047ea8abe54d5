// Whatever the guide beside the program holds: the help window reads it
// within its bound and shows it without crashing, and closes on request.
#include "app/helpservice.h"
#include "platform/messageservice.h"

#include <QApplication>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The guide's place: the harness's own file among the temporary files.
std::filesystem::path GuideFile()
{
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fuzz_helpfile." + std::to_string(::getpid()) + ".html");
    return file;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(*argc, *argv);
    plat::MessageService::Install(std::make_unique<plat::MessageRecorder>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::unique_ptr<CHelpViewer> window = MakeHelpWindow();
    std::ofstream(GuideFile(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!ReadHelpFile(GuideFile()) || !window->Show(GuideFile(), {HH_DISPLAY_TOPIC, 0}))
        __builtin_trap();
    window->Show(GuideFile(), {HH_CLOSE_ALL, 0});
    return 0;
}
