// The sheet geometry of printing.
#include "editview/print/printlayout.h"

#include <algorithm>

namespace printlayout {

// Pages go by the page count alone, the other two modes by the recorded starts.
bool ContinuePrinting(int mode, int sheet, const std::vector<int>& pageStarts, int itemCount, int pageCount)
{
    if (mode == PRINT_MODE_PAGES)
        return sheet <= pageCount || sheet == 1;
    if (mode != PRINT_MODE_GALLERY && mode != PRINT_MODE_OBJECTS)
        return false;
    // A sheet whose start is not recorded yet is refused here, before pageStarts is indexed.
    if (sheet < 1 || sheet - 1 >= static_cast<int>(pageStarts.size()))
        return false;
    // With no items the first start is 0 and 0 < 0 fails, so only the second test lets sheet 1
    // print.
    return pageStarts[sheet - 1] < itemCount || sheet == 1;
}

plat::Size FitIntoBox(int w2, int h2)
{
    if (w2 <= 0 || h2 <= 0)
        return {0, 0};
    // Both sides are measured against the same box, so the larger side decides: 200 x 100 exceeds
    // by 128 and 28 and becomes 72 x 36. Equal sides take the last branch and give 72 x 72.
    const int overW = w2 - kPictureBox;
    const int overH = h2 - kPictureBox;
    if (overW <= 0 && overH <= 0)
        return {w2, h2};
    if (overW > overH)
        return {kPictureBox, kPictureBox * h2 / w2};
    return {kPictureBox * w2 / h2, kPictureBox};
}

namespace {

// The scale that makes width x height as large as the body allows.
double FitScale(int width, int height)
{
    // The width is tried first: 100 x 200 gives 8.5, but 1700 is higher than 1164, so the height
    // decides with 5.82.
    const double scale = static_cast<double>(kBodyWidth) / width;
    if (static_cast<int>(height * scale) > kBodyHeight)
        return static_cast<double>(kBodyHeight) / height;
    return scale;
}

bool FitsBody(int width, int height, double scale)
{
    return static_cast<int>(width * scale) <= kBodyWidth && static_cast<int>(height * scale) <= kBodyHeight;
}

plat::Rect CentredInBody(int w, int h)
{
    // Only x adds a margin, as y counts from the top of the body: 480 x 320 goes to (255, 422).
    const int x = (kBodyWidth - w) / 2 + kLeft;
    const int y = (kBodyHeight - h) / 2;
    return {x, y, x + w, y + h};
}

} // namespace

plat::Rect DisplayPictureRect(int width, int height, bool fit)
{
    if (width <= 0 || height <= 0)
        return {};
    double scale = 2.0;
    // 240 x 128 doubles to 480 x 256 and stays; 640 x 480 would be 1280 wide, so it shrinks to 850
    // x 637.
    if (fit || !FitsBody(width, height, scale))
        scale = FitScale(width, height);
    return CentredInBody(static_cast<int>(width * scale), static_cast<int>(height * scale));
}

double DevicePictureScale(int width, int height, bool fit)
{
    if (width <= 0 || height <= 0)
        return 0.0;
    if (!fit && FitsBody(width, height, 1.0))
        return 1.0;
    const double scale = static_cast<double>(kBodyWidth) / width;
    // Reached with fit or by a picture too large for the body: 400 x 800 would be 1700 high at
    // full width, so it gets 1164 / 800 * 0.8 = 1.164.
    if (static_cast<int>(height * scale) > kBodyHeight)
        return static_cast<double>(kBodyHeight) / height * 0.8;
    return scale;
}

plat::Rect DevicePictureRect(int width, int height, double scale)
{
    return CentredInBody(static_cast<int>(width * scale), static_cast<int>(height * scale));
}

double SheetScale(double width, double height)
{
    if (width <= 0 || height <= 0)
        return 1.0;
    // kRight already includes the left margin. An area 828 wide and high enough gives 828 / 920 =
    // 0.9; the 1.0 keeps a sheet from growing.
    return std::min({1.0, width / kRight, height / kSheetHeight});
}

std::u16string ShortenToWidth(std::u16string text, int maxWidth,
                              const std::function<int(const std::u16string&)>& width)
{
    // The whole rest is measured again after each cut, so width needs no per-character sums.
    while (!text.empty() && width(text) > maxWidth) {
        text.pop_back();
        // A surrogate pair is one character: its first half goes with it.
        if (!text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF)
            text.pop_back();
    }
    return text;
}

} // namespace printlayout
