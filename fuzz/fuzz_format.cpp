// Format strings come from the language bundle: whatever they hold, the
// formatter must neither crash nor read beyond its arguments.
#include "platform/format.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view format(reinterpret_cast<const char*>(data), size);
    const std::vector<plat::FormatArg> args = {std::int64_t{-42}, std::string("100%s%n"), 'x',
                                               std::uint64_t{0xFFFFFFFFFFFFFFFFu}, 1e300};
    for (std::size_t count = 0; count <= args.size(); ++count) {
        const std::vector<plat::FormatArg> some(args.begin(),
                                                args.begin() + static_cast<std::ptrdiff_t>(count));
        (void)plat::FormatChecked(format, some);
    }
    return 0;
}
