// The command line comes from whoever starts the program: whatever its
// bytes, the language is one of the twelve letters, and the settings are
// wiped only for a minus sign within the part that is read.
#include "app/commandline.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // NUL bytes part the arguments, as the system hands them over.
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back().push_back(static_cast<char>(data[i]));
    }
    const CommandLine line = ReadCommandLine(arguments);
    if (line.language < 'a' || line.language > 'l')
        __builtin_trap();
    std::string joined;
    for (std::size_t i = 0; i < arguments.size(); ++i)
        joined += (i > 0 ? " " : "") + arguments[i];
    joined.resize(std::min(joined.size(), kMaxCommandLineBytes));
    if (line.wipeSettings != (joined.find('-') != std::string::npos))
        __builtin_trap();
    return 0;
}
