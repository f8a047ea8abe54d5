/*
 * Checks the monochrome BMP writer from three sides: against a file spelled out byte by byte, by
 * reading its output back with the project's own reader, and by having ImageMagick decode it. The
 * first and last guard against a mistake that writer and reader share, which a round trip alone
 * would not show. The last one is skipped where the convert program is not installed.
 */
#include "platform/bmpfile.h"
#include "platform/files.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

using plat::MonoBitmap;

namespace {

std::vector<std::uint8_t> Fixture(const std::string& name)
{
    return plat::ReadFileBounded(std::string(DE_SOURCE_DIR) + "/tests/data/bmp/" + name, 1 << 20)
        .value_or(std::vector<std::uint8_t>{});
}

// The standard fixes the output of mt19937 for a given seed, so a failing picture can be made
// again on another machine.
MonoBitmap RandomBitmap(int width, int height, unsigned seed)
{
    std::mt19937 rng(seed);
    MonoBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, (rng() & 1) != 0);
    return bitmap;
}

// The picture of the mono_9x3 fixture: black at the top left and bottom right.
MonoBitmap NineByThree()
{
    MonoBitmap bitmap(9, 3);
    bitmap.SetPixel(0, 0, false);
    bitmap.SetPixel(8, 2, false);
    return bitmap;
}

} // namespace

TEST(BmpWrite, NineByThreeIsSeventyFourBytesInTheKnownLayout)
{
    const std::vector<std::uint8_t> file = plat::WriteMonoBmp(NineByThree());
    // Pixels fill a byte from its top bit and a set bit is white. Pixel 8 is the top bit of the
    // second byte: black in the bottom row, giving FF 00, and white in the middle one, FF 80.
    // Black at pixel 0 of the top row gives 7F 80.
    const std::vector<std::uint8_t> expected = {
        'B',  'M',  74, 0, 0,    0,    0,    0, 0, 0, 62, 0, 0, 0, // file header
        40,   0,    0,  0, 9,    0,    0,    0, 3, 0, 0,  0, 1, 0,
        1,    0,    0,  0, 0,    0, // size, width, height, planes, bits, none
        12,   0,    0,  0, 0,    0,    0,    0, 0, 0, 0,  0, 0, 0,
        0,    0,    0,  0, 0,    0,             // image size, resolutions, colours
        0,    0,    0,  0, 0xFF, 0xFF, 0xFF, 0, // black, white
        0xFF, 0x00, 0,  0,                      // bottom row first
        0xFF, 0x80, 0,  0,                      //
        0x7F, 0x80, 0,  0};
    EXPECT_EQ(file, expected);

    // ImageMagick writes the same file, apart from naming its two colours.
    std::vector<std::uint8_t> theirs = Fixture("mono_9x3.bmp");
    // Guards the fill below, which would run past the end of an empty or short fixture.
    ASSERT_EQ(theirs.size(), 74u);
    std::fill(theirs.begin() + 46, theirs.begin() + 54, 0);
    EXPECT_EQ(file, theirs);
}

TEST(BmpWrite, ReadsBackBitForBitAcrossWordBoundaries)
{
    for (int width : {1, 4, 7, 8, 9, 15, 16, 17, 33}) {
        const MonoBitmap bitmap = RandomBitmap(width, 5, static_cast<unsigned>(width));
        const std::vector<std::uint8_t> file = plat::WriteMonoBmp(bitmap);
        // Rows are rounded up to 32 bits: width 33 gives 64 / 32 * 4 = 8 bytes, so 62 + 5 x 8 =
        // 102 in all.
        EXPECT_EQ(file.size(), 62u + (width + 31) / 32 * 4 * 5);
        const std::optional<MonoBitmap> back = plat::ReadMonoBmp(file);
        ASSERT_TRUE(back) << width;
        EXPECT_EQ(*back, bitmap) << width;
    }
}

TEST(BmpWrite, ImageMagickReadsOurFilePixelForPixel)
{
    const QString convert = QStandardPaths::findExecutable("convert");
    if (convert.isEmpty())
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const MonoBitmap bitmap = RandomBitmap(33, 17, 5);
    const std::string path = dir.filePath("ours.bmp").toStdString();
    ASSERT_TRUE(plat::WriteFileAtomic(path, plat::WriteMonoBmp(bitmap)));

    QProcess process;
    process.start(convert, {QString::fromStdString(path), "-compress", "none", "pbm:-"});
    // This is also false when the program could not be started, so the exit code is read only
    // after a completed run.
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QImage theirs = QImage::fromData(process.readAllStandardOutput(), "PBM");
    ASSERT_FALSE(theirs.isNull());
    EXPECT_EQ(MonoBitmap::FromImage(theirs), bitmap);
}
