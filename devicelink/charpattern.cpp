/*
 * Builds the 8 x 8 bitmap of one character pattern and turns a failed allocation into null.
 */
#include "devicelink/charpattern.h"

#include <new>

std::unique_ptr<plat::MonoBitmap> CreatePatternBitmap(std::span<const std::uint8_t, CCharPattern::kRows> rows)
{
    std::unique_ptr<plat::MonoBitmap> bitmap;
    try {
        bitmap = std::make_unique<plat::MonoBitmap>(CCharPattern::kRows, CCharPattern::kRows);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // An ink byte 0x81 is stored as 0x7E.
    for (std::size_t y = 0; y < rows.size(); ++y)
        bitmap->Row(static_cast<int>(y))[0] = static_cast<std::uint8_t>(~rows[y]);
    return bitmap;
}
