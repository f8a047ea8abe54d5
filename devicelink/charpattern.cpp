#include "devicelink/charpattern.h"

#include <new>

std::unique_ptr<plat::MonoBitmap> CreatePatternBitmap(std::span<const std::uint8_t, CCharPattern::kRows> rows)
{
    std::unique_ptr<plat::MonoBitmap> bitmap;
    try {
        bitmap = std::make_unique<plat::MonoBitmap>(CCharPattern::kRows, CCharPattern::kRows);
        std::vector<std::uint8_t> bits = bitmap->Bits();
        const auto stride = static_cast<std::size_t>(bitmap->BytesPerRow());
        for (std::size_t y = 0; y < rows.size(); ++y)
            bits[y * stride] = static_cast<std::uint8_t>(~rows[y]);
        bitmap->SetBits(bits);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return bitmap;
}
