#pragma once
// The geometry of a printed sheet, free of painting: which sheets a job
// prints, where a page picture goes, how a picture fits its box and how far
// a sheet shrinks onto a small printable area. Every position is in units of
// 1/120 inch from the printable area's top-left corner; the body's y runs
// from the line below the header.
#include "platform/geometry.h"

#include <functional>
#include <string>
#include <vector>

enum PrintMode {
    PRINT_MODE_GALLERY = 0,
    PRINT_MODE_PAGES = 1,
    PRINT_MODE_OBJECTS = 2,
};

namespace printlayout {

constexpr int kUnitsPerInch = 120;
constexpr int kLeft = 70;
constexpr int kRight = 920;
constexpr int kBodyWidth = kRight - kLeft;
constexpr int kBodyHeight = 1164;
// The lowest point the footer reaches: a sheet needs this much room.
constexpr int kSheetHeight = 1295;
constexpr int kLargeFontHeight = 18;
constexpr int kSmallFontHeight = 14;
// A picture's box in gallery cells and catalogue rows.
constexpr int kPictureBox = 72;

// Whether sheet (from 1) is printed: the first always, a later one only
// when the sheets before it left items over (pageStarts[s - 1] is the first
// item of sheet s, known once sheet s - 1 was printed), or, for display
// pages, while there is a page for it. No sheet for an unknown mode.
bool ContinuePrinting(int mode, int sheet, const std::vector<int>& pageStarts, int itemCount, int pageCount);

// Double a picture's size (w2 x h2) made to fit the picture box, keeping
// its proportions; the side that exceeds the box more decides.
plat::Size FitIntoBox(int w2, int h2);

// Where a display page's picture of width x height pixels lies in the body:
// twice its size, or as large as the body allows with fit. A picture larger
// than the body is fitted all the same, so it never covers header or footer.
plat::Rect DisplayPictureRect(int width, int height, bool fit);

// The scale of the device picture (width x height pixels) on the sheet:
// its own size, or with fit the body's width, or 0.8 of its height when
// that is the tighter. A picture larger than the body is fitted.
double DevicePictureScale(int width, int height, bool fit);
// The device picture's rectangle in the body at that scale.
plat::Rect DevicePictureRect(int width, int height, double scale);

// How far a sheet shrinks so that all of it lies inside a printable area of
// width x height units; 1 when it fits.
double SheetScale(double width, double height);

// text without characters from its end until width(text) is at most
// maxWidth; never cuts a character in two. Empty when nothing fits.
std::u16string ShortenToWidth(std::u16string text, int maxWidth,
                              const std::function<int(const std::u16string&)>& width);

} // namespace printlayout
