// The parameter-file reader on any bytes: the first byte chooses the mode.
// Whatever it accepts must write and read back to the same bytes, and the
// accessors and the dump must cope with it.
#include "hostapi/parset.h"
#include "hostsim/parsetdump.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const ParFileMode mode = (data[0] & 1) ? ParFileMode::Text : ParFileMode::Byte;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    CPSet set;
    try {
        set.ReadPcSetFromMemory(text, mode);
    } catch (const CParSetError&) {
        return 0;
    }
    const std::string once = set.WritePcSetToMemory(mode);
    CPSet again;
    again.ReadPcSetFromMemory(once, mode);
    if (again.WritePcSetToMemory(mode) != once)
        __builtin_trap();
    for (int number : {1, 200, 201})
        for (int character = 0; character < 4; ++character)
            (void)set.GetCharInfo(character, number);
    (void)hostsim::DumpParSet(set);
    return 0;
}
