// The main frame's bitmap services: thin wrappers, so only their own rules are
// tested here; the file format is tested on the platform functions.
#include "app/mainframe.h"
#include "platform/files.h"
#include "tests/support/filesizelimit.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>

#ifndef __has_feature
// Clang answers __has_feature, while GCC defines __SANITIZE_ADDRESS__ instead. The 0 lets the
// sanitizer condition below parse on compilers that lack the former.
#define __has_feature(x) 0
#endif

#include <algorithm>
#include <filesystem>

using plat::MonoBitmap;

namespace {

std::string FixturePath(const std::string& name)
{
    return std::string(DE_SOURCE_DIR) + "/tests/data/bmp/" + name;
}

class FrameBitmaps : public ::testing::Test
{
  protected:
    CMainFrame frame;
    QTemporaryDir dir;
};

} // namespace

TEST_F(FrameBitmaps, BlankAndCopiedBitmaps)
{
    // A zero side gives the smallest bitmap, 1 x 1, and not a null pointer; the usable height of 5
    // is dropped with it.
    const auto blank = frame.CreateBlankBitmap(0, 5);
    ASSERT_TRUE(blank);
    EXPECT_EQ(*blank, MonoBitmap(1, 1));
#if !defined(__SANITIZE_ADDRESS__) && !__has_feature(address_sanitizer)
    // The address sanitizer ends the process on an allocation this large rather than failing it.
    EXPECT_EQ(frame.CreateBlankBitmap(INT_MAX, INT_MAX), nullptr) << "too large to make: null, not a throw";
#endif

    EXPECT_EQ(frame.CopyMonoBitmap(nullptr), nullptr);
    MonoBitmap source(17, 3);
    // The cleared pixel is the last of the last row, in the one column that 17 needs beyond two
    // full bytes, so a copy that lost the tail of a row would differ here.
    source.SetPixel(16, 2, false);
    const auto copy = frame.CopyMonoBitmap(&source);
    ASSERT_TRUE(copy);
    EXPECT_EQ(*copy, source);
    // Changing the source afterwards shows that the copy has pixels of its own: its corner keeps
    // the set value that a new bitmap starts with.
    source.SetPixel(0, 0, false);
    EXPECT_TRUE(copy->GetPixel(0, 0));
}

TEST_F(FrameBitmaps, SavedSymbolLoadsBackWithoutAPalette)
{
    MonoBitmap bitmap(9, 3);
    bitmap.SetPixel(4, 1, false);
    const std::string path = dir.filePath("sym.bmp").toStdString();
    ASSERT_TRUE(frame.SaveMonoBmpFile(path, &bitmap));
    // 74 is 14 + 40 bytes of headers, 8 of colour table and 3 rows of 4 bytes, as the 9 bits of a
    // row are padded to 32.
    EXPECT_EQ(std::filesystem::file_size(path), 74u);
    const auto back = frame.LoadBmpFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, bitmap);

    EXPECT_FALSE(frame.SaveMonoBmpFile(path, nullptr));
    EXPECT_FALSE(frame.SaveMonoBmpFile(dir.filePath("missing/sym.bmp").toStdString(), &bitmap));
    EXPECT_EQ(frame.LoadBmpFile(dir.filePath("none.bmp").toStdString()), nullptr);
}

TEST_F(FrameBitmaps, FailedSaveLeavesTheOldFile)
{
    const std::string path = dir.filePath("sym.bmp").toStdString();
    const MonoBitmap small(9, 3);
    ASSERT_TRUE(frame.SaveMonoBmpFile(path, &small));
    // Rows of 200 pixels take 28 bytes, so this file needs 62 + 100 x 28 = 2862 bytes, far past
    // the limit of 100 that the 74 bytes of the small one would fit.
    const MonoBitmap large(200, 100);
    {
        const detest::FileSizeLimit limit(100);
        EXPECT_FALSE(frame.SaveMonoBmpFile(path, &large));
    }
    const auto back = frame.LoadBmpFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, small);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"sym.bmp"}); // no temporary left
}

TEST_F(FrameBitmaps, ColourFormAddsTheSixFixedPaletteEntries)
{
    frame.m_settings.m_crDisplayColor = 0x00112233; // 0x00BBGGRR
    frame.m_settings.m_crBackgroundColor = 0x00445566;
    frame.m_settings.m_crActiveColor = 0x00778899;
    // Three constants come first, then the display, background and active colours of the settings.
    // Red is the low byte of a setting, so 0x00112233 becomes qRgb(0x33, 0x22, 0x11).
    const std::vector<QRgb> fixed = {qRgb(0xDF, 0xDF, 0xDF), qRgb(0x00, 0xC0, 0xFF), qRgb(0xFF, 0xFF, 0xE1),
                                     qRgb(0x33, 0x22, 0x11), qRgb(0x66, 0x55, 0x44), qRgb(0x99, 0x88, 0x77)};

    const auto four = frame.LoadBmpFile(FixturePath("colour4_5x2.bmp"), true);
    ASSERT_TRUE(four);
    ASSERT_EQ(four->palette.size(), 16u + 6u);
    // The fixed entries go behind the file's own table, so the file's colours keep their indexes.
    EXPECT_TRUE(std::equal(fixed.begin(), fixed.end(), four->palette.end() - 6));
    EXPECT_EQ(four->image.size(), QSize(5, 2));

    const auto mono = frame.LoadBmpFile(FixturePath("mono_9x3.bmp"), true);
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->palette.size(), 8u);

    EXPECT_EQ(frame.LoadBmpFile(FixturePath("colour4_5x2.bmp"), false), nullptr);
    EXPECT_EQ(frame.LoadBmpFile(FixturePath("rgb24_6x4.bmp"), true), nullptr);
    EXPECT_EQ(frame.LoadBmpFile(FixturePath("rgb24_6x4.bmp"), false), nullptr);
    const auto monoPicture = frame.LoadBmpFile(FixturePath("mono_9x3.bmp"), false);
    ASSERT_TRUE(monoPicture);
    EXPECT_TRUE(monoPicture->palette.empty());
    EXPECT_EQ(monoPicture->image.pixel(0, 0), qRgb(0, 0, 0));
}
