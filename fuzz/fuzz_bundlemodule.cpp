// The bundle module's file is read as data to find the bundle's two symbols:
// whatever its bytes, the lookup must stay inside them, and look at no more
// than a few times their number, so that no file keeps the start busy.
#include "platform/elfsymbol.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    for (const char* name : {"DeLanguageBundleData", "DeLanguageBundleSize"}) {
        std::uint64_t read = 0;
        const auto bytes = plat::ElfDataSymbol(file, name, &read);
        if (bytes && !bytes->empty() && (bytes->data() < data || bytes->data() + bytes->size() > data + size))
            __builtin_trap();
        if (read > 4 * std::uint64_t{size} + 256)
            __builtin_trap();
    }
    return 0;
}
