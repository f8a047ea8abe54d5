// The bundle module's file is read as data to find the bundle's two symbols:
// whatever its bytes, the lookup must stay inside them.
#include "platform/elfsymbol.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    for (const char* name : {"DeLanguageBundleData", "DeLanguageBundleSize"}) {
        const auto bytes = plat::ElfDataSymbol(file, name);
        if (bytes && !bytes->empty() && (bytes->data() < data || bytes->data() + bytes->size() > data + size))
            __builtin_trap();
    }
    return 0;
}
