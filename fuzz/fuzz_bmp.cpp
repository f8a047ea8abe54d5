// Feeds arbitrary bytes to the ".bmp" readers; whatever a reader accepts must
// survive being written and read back unchanged.
#include "platform/bmpfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    if (size >= plat::kBmpFileHeaderSize + plat::kBmpInfoHeaderSize)
        plat::IsValidDibHeader(data + plat::kBmpFileHeaderSize, size - plat::kBmpFileHeaderSize);
    if (const std::optional<plat::MonoBitmap> mono = plat::ReadMonoBmp(file)) {
        const std::optional<plat::MonoBitmap> again = plat::ReadMonoBmp(plat::WriteMonoBmp(*mono));
        if (!again || !(*again == *mono))
            __builtin_trap();
    }
    if (const std::optional<plat::ColourBmp> colour = plat::ReadColourBmp(file)) {
        if (colour->image.isNull() || colour->colours.size() > 256)
            __builtin_trap();
    }
    return 0;
}
