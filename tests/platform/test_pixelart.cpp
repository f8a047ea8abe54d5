/*
 * Checks on a picture of three pixels that scaling copies pixels without blending them, and that
 * cutting from a strip gives a whole picture or a null one.
 */
#include "platform/pixelart.h"

#include <gtest/gtest.h>

namespace {

// Three pixels side by side: red, transparent, blue.
QImage Row()
{
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0xFFFF0000);
    image.setPixel(1, 0, 0x00000000);
    image.setPixel(2, 0, 0xFF0000FF);
    return image;
}

TEST(PixelArt, TwiceTheSizeTurnsEveryPixelIntoASharpSquare)
{
    const QImage twice = plat::PixelArtAt(Row(), 2);
    ASSERT_EQ(twice.size(), QSize(6, 2));
    EXPECT_EQ(twice.devicePixelRatio(), 2.0);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 2; ++y)
            EXPECT_EQ(twice.pixel(x, y), Row().pixel(x / 2, 0)) << x << "," << y;
    // A scale of 0 gives the picture in its own size, not an empty one.
    EXPECT_EQ(plat::PixelArtAt(Row(), 0).size(), QSize(3, 1));
}

TEST(PixelArt, StripPictureCutsOnlyWholePictures)
{
    const QImage strip = Row();
    EXPECT_EQ(plat::StripPicture(strip, 2, {1, 1}).pixel(0, 0), 0xFF0000FFu);
    // Pictures count from 0: number 3 would start at column 3, past the end, and number 1 of width
    // 2 would need columns 2 and 3 where only 2 exists.
    EXPECT_TRUE(plat::StripPicture(strip, 3, {1, 1}).isNull());
    EXPECT_TRUE(plat::StripPicture(strip, 1, {2, 1}).isNull());
    EXPECT_TRUE(plat::StripPicture(strip, -1, {1, 1}).isNull());
    EXPECT_TRUE(plat::StripPicture(strip, 0, {1, 2}).isNull());
    EXPECT_TRUE(plat::StripPicture(strip, 0, {0, 1}).isNull());
}

} // namespace
