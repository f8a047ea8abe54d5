#pragma once
// A picture whose rows and columns all differ with seed, so that every row
// and column of a copy counts; for tests and benchmarks of picture files.
#include "platform/monobitmap.h"

#include <memory>

namespace detest {

inline std::unique_ptr<plat::MonoBitmap> Pattern(int width, int height, int seed)
{
    auto bitmap = std::make_unique<plat::MonoBitmap>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap->SetPixel(x, y, ((x * 7 + y * 3 + seed) % 5) < 2);
    return bitmap;
}

} // namespace detest
