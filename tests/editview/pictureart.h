#pragma once
// Expected pictures written as rows of characters, one character a pixel,
// with a legend of colours, compared through the shared picture comparison.
#include "platform/monobitmap.h"
#include "tests/support/picturecompare.h"

#include <QImage>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace detest {

using Art = std::vector<std::string>;

// The colours of the layout pictures.
inline const std::map<char, QRgb>& LayoutLegend()
{
    static const std::map<char, QRgb> legend = {
        {'#', qRgb(0x00, 0x00, 0x00)},
        {'w', qRgb(0xFF, 0xFF, 0xFF)},
        {'g', qRgb(0x80, 0x80, 0x80)},
        {'l', qRgb(0xDF, 0xDF, 0xDF)},
        {'.', qRgb(0xC0, 0xC0, 0xC0)},
        {'L', qRgb(0x00, 0xC0, 0xFF)},
        {'U', qRgb(0x00, 0x00, 0x80)},
        {'S', qRgb(0x00, 0x80, 0x80)},
        // The grid's exclusive-or over grey, linked, unlinked and selected ink.
        {'v', qRgb(0x40, 0x40, 0x40)},
        {'M', qRgb(0xC0, 0x00, 0x3F)},
        {'Y', qRgb(0xC0, 0xC0, 0x40)},
        {'R', qRgb(0xC0, 0x40, 0x40)},
        // Device picture, display paper inside it, view background.
        {'r', qRgb(0xFF, 0x00, 0x00)},
        {'y', qRgb(0xFF, 0xFF, 0x00)},
        {'b', qRgb(0x00, 0x00, 0xFF)},
    };
    return legend;
}

inline QImage ArtImage(const Art& art, const std::map<char, QRgb>& legend = LayoutLegend())
{
    QImage image(art.empty() ? 0 : static_cast<int>(art.front().size()), static_cast<int>(art.size()),
                 QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, legend.at(art[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]));
    return image;
}

// A monochrome picture from rows of '#' (black) and anything else (white).
inline plat::MonoBitmap ArtBitmap(const Art& art)
{
    plat::MonoBitmap bitmap(static_cast<int>(art.front().size()), static_cast<int>(art.size()));
    for (std::size_t y = 0; y < art.size(); ++y)
        for (std::size_t x = 0; x < art[y].size(); ++x)
            bitmap.SetPixel(static_cast<int>(x), static_cast<int>(y), art[y][x] != '#');
    return bitmap;
}

inline ::testing::AssertionResult SameArt(const QImage& actual, const Art& expected, const std::string& name)
{
    return SamePicture(actual.convertToFormat(QImage::Format_RGB32), ArtImage(expected), name);
}

} // namespace detest
