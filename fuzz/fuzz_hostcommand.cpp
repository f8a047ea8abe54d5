// Host commands come from another process: whatever text arrives, the parser
// must neither crash nor ask for an action the text does not name.
#include "devicelink/commandworker.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const bool busy : {false, true}) {
        const HostCommand command = ParseHostCommand(text, busy);
        if (!command.action)
            continue;
        const bool named =
            (*command.action == HOST_ACTION_CLOSE && !busy && text.find("CMD_CLOSE") != text.npos) ||
            (*command.action == HOST_ACTION_SELECT_LEVEL1 && text == "CMD_SEL_DISPLAY 1") ||
            (*command.action == HOST_ACTION_SELECT_LEVEL3 && text == "CMD_SEL_DISPLAY 3") ||
            (*command.action == HOST_ACTION_UPDATE_LINKS && text.find("CMD_UPDATE_LINKS") != text.npos);
        if (!named)
            std::abort();
    }
    return 0;
}
