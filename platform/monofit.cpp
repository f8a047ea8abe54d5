/*
 * Works out the size a picture takes in a box and resamples a monochrome picture to a given size.
 * Resampling cuts each axis into source spans once, then combines one row span and one column span
 * for each destination pixel.
 */
#include "platform/monofit.h"

#include <algorithm>
#include <vector>

namespace {

// The source pixels [first, last) that destination pixel i of n covers out of size.
struct Span
{
    int first;
    int last;
};

std::vector<Span> Spans(int size, int n)
{
    std::vector<Span> spans(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int first = static_cast<int>(static_cast<long long>(i) * size / n);
        const int last = static_cast<int>(static_cast<long long>(i + 1) * size / n);
        // When enlarging, first and last can coincide, so each span is widened to at least one
        // pixel: size 2 over n 4 gives [0,1), [0,1), [1,2), [1,2).
        spans[static_cast<std::size_t>(i)] = {first, std::max(last, first + 1)};
    }
    return spans;
}

} // namespace

namespace plat {

Size FitIntoBox(Size picture, Size box)
{
    const int overX = picture.cx - box.cx;
    const int overY = picture.cy - box.cy;
    if (overX <= 0 && overY <= 0)
        return picture;
    // A 200x100 picture in a 100x80 box overflows by 100 and 20, so the width decides and the
    // result is 100x50.
    if (overY <= 0 || (overX > 0 && overX > overY))
        return {box.cx, static_cast<int>(static_cast<long long>(box.cx) * picture.cy / picture.cx)};
    return {static_cast<int>(static_cast<long long>(box.cy) * picture.cx / picture.cy), box.cy};
}

MonoBitmap StretchBlackOnWhite(const MonoBitmap& picture, int width, int height)
{
    // FitIntoBox can round a thin side down to 0, as for 1000x1 in a 100x100 box.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == picture.Width() && height == picture.Height())
        return picture;
    const std::vector<Span> columns = Spans(picture.Width(), width);
    const std::vector<Span> rows = Spans(picture.Height(), height);
    MonoBitmap result(width, height);
    for (int y = 0; y < height; ++y) {
        const Span& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            const Span& column = columns[static_cast<std::size_t>(x)];
            bool white = true;
            // Both loops stop at the first black source pixel, which settles the result.
            for (int sy = row.first; sy < row.last && white; ++sy)
                for (int sx = column.first; sx < column.last && white; ++sx)
                    white = picture.GetPixel(sx, sy);
            if (!white)
                result.SetPixel(x, y, false);
        }
    }
    return result;
}

} // namespace plat
