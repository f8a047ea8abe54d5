/*
 * Checks the two BMP readers, one for monochrome bitmaps and one for indexed colour, and the
 * header check, on fixture files and on altered copies of them. Good files are compared with the
 * same picture stored as PBM or PPM and decoded by Qt, so the expected pixels do not come from the
 * code under test. The altered copies are made by overwriting little-endian header fields at their
 * byte offsets: 2 file size, 10 start of the rows, 14 header size, 18 width, 22 height, 26 planes
 * and bits per pixel, 34 image size, 46 colours used, with the colour table at 54.
 */
#include "platform/bmpfile.h"
#include "platform/files.h"
#include "tests/support/picturecompare.h"

#include <gtest/gtest.h>

#include <string>

using plat::MonoBitmap;

namespace {

std::string FixturePath(const std::string& name)
{
    return std::string(DE_SOURCE_DIR) + "/tests/data/bmp/" + name;
}

// An unreadable fixture, or one over 1 MiB, is recorded as a failure, but the caller runs on with
// an empty vector.
std::vector<std::uint8_t> Fixture(const std::string& name)
{
    auto bytes = plat::ReadFileBounded(FixturePath(name), 1 << 20);
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or(std::vector<std::uint8_t>{});
}

// The conversion to RGB32 puts 1-bit and colour references into one pixel format for the
// comparison.
QImage Reference(const std::string& name)
{
    const QImage image(QString::fromStdString(FixturePath(name)));
    EXPECT_FALSE(image.isNull()) << name;
    return image.convertToFormat(QImage::Format_RGB32);
}

// The caller must make sure that four bytes exist at the offset. The top byte is widened to
// unsigned before its shift because a uint8_t promotes to int, where 0x80 << 24 would not fit.
std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Works on its own copy, so one fixture can serve many cases and calls can be nested. Writing 75
// at offset 2 stores 4B 00 00 00. Input too short for the field comes back unchanged, which keeps
// an empty fixture from being written past its end.
std::vector<std::uint8_t> With32(std::vector<std::uint8_t> b, std::size_t at, std::uint32_t v)
{
    if (b.size() < at + 4)
        return b;
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    return b;
}

// Keeps the stored file size in step with the real length.
std::vector<std::uint8_t> Resized(std::vector<std::uint8_t> b, std::size_t size)
{
    // Added bytes are zero. With the size field matching, a refusal of the result has to come from
    // some other rule than the comparison of the two sizes.
    b.resize(size, 0);
    return With32(std::move(b), 2, static_cast<std::uint32_t>(size));
}

} // namespace

TEST(BmpRead, MonochromeFilesFromImageMagick)
{
    // A row of 9 pixels fits one 32-bit group, while 33 pixels spill a single bit into a second,
    // so the two files cover rows of 4 and of 8 bytes.
    for (const std::string name : {"mono_9x3", "mono_33x17"}) {
        SCOPED_TRACE(name);
        const auto bytes = Fixture(name + ".bmp");
        const QImage expected = Reference(name + ".pbm");
        const std::optional<MonoBitmap> mono = plat::ReadMonoBmp(bytes);
        ASSERT_TRUE(mono);
        EXPECT_TRUE(detest::SamePicture(*mono, MonoBitmap::FromImage(expected), name + "-mono"));

        const std::optional<plat::ColourBmp> colour = plat::ReadColourBmp(bytes);
        ASSERT_TRUE(colour);
        EXPECT_TRUE(detest::SamePicture(colour->image, expected, name));
        EXPECT_EQ(colour->colours, (std::vector<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    }
}

TEST(BmpRead, ColourFilesNeedTheColourForm)
{
    struct Case
    {
        std::string name;
        // The full table is expected, 2^4 or 2^8 entries, and not just the colours in use: the 5 x
        // 2 picture has only ten pixels but 16 entries.
        std::size_t tableEntries;
    };
    for (const Case& c : {Case{"colour4_5x2", 16}, Case{"colour8_33x17", 256}}) {
        SCOPED_TRACE(c.name);
        const auto bytes = Fixture(c.name + ".bmp");
        EXPECT_FALSE(plat::ReadMonoBmp(bytes));
        const std::optional<plat::ColourBmp> colour = plat::ReadColourBmp(bytes);
        ASSERT_TRUE(colour);
        EXPECT_TRUE(detest::SamePicture(colour->image, Reference(c.name + ".ppm"), c.name));
        EXPECT_EQ(colour->colours.size(), c.tableEntries);
    }
}

TEST(BmpRead, UnsupportedLayoutsAreRefusedByBothForms)
{
    // 24 bits per pixel, rows stored top-down, run-length encoded rows.
    for (const std::string name : {"rgb24_6x4.bmp", "topdown_9x3.bmp", "rle8_33x17.bmp"}) {
        const auto bytes = Fixture(name);
        // An empty vector would be refused as well, so without this a missing fixture would look
        // like a correct refusal.
        ASSERT_FALSE(bytes.empty());
        EXPECT_FALSE(plat::ReadMonoBmp(bytes)) << name;
        EXPECT_FALSE(plat::ReadColourBmp(bytes)) << name;
    }
}

TEST(BmpRead, InvertedColourTableGivesTheSamePicture)
{
    auto bytes = Fixture("mono_9x3.bmp");
    const std::optional<MonoBitmap> plain = plat::ReadMonoBmp(bytes);
    // The table now holds white, then black, and the loop flips the row bytes from 62 on to match:
    // a top row of 7F 80 00 00 turns into 80 7F FF FF. The picture stays the same only if the
    // reader takes colours from the table instead of reading a 1 as white. The padding is flipped
    // too and must not count.
    bytes = With32(With32(bytes, 54, 0x00FFFFFF), 58, 0);
    for (std::size_t i = 62; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(~bytes[i]);
    const std::optional<MonoBitmap> inverted = plat::ReadMonoBmp(bytes);
    ASSERT_TRUE(plain && inverted);
    EXPECT_EQ(*inverted, *plain);
}

TEST(BmpRead, OneColourTableIsRefusedForMonochromeAndReadInColour)
{
    // One table entry, so the rows start four bytes earlier than with two.
    auto bytes = Fixture("mono_9x3.bmp");
    bytes.erase(bytes.begin() + 58, bytes.begin() + 62);
    // The fields have to follow the removal: one colour used, rows at 58 and a file size of 74 - 4
    // = 70.
    bytes = With32(With32(With32(bytes, 46, 1), 10, 58), 2, static_cast<std::uint32_t>(bytes.size()));
    // The header itself is valid, with 40 + 4 + 12 = 56 bytes behind the 14-byte file header, so
    // the monochrome refusal below is due to the short table.
    ASSERT_TRUE(plat::IsValidDibHeader(bytes.data() + 14, bytes.size() - 14));
    EXPECT_FALSE(plat::ReadMonoBmp(bytes));
    const std::optional<plat::ColourBmp> colour = plat::ReadColourBmp(bytes);
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->colours, std::vector<QRgb>{qRgb(0, 0, 0)});
    EXPECT_EQ(colour->image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(colour->image.pixel(1, 0), qRgb(0, 0, 0)); // value 1 has no colour: black
}

TEST(BmpRead, PixelRowsAreTakenFromBehindTheColourTable)
{
    const auto mono = Fixture("mono_9x3.bmp");
    const auto four = Fixture("colour4_5x2.bmp");
    const std::optional<MonoBitmap> expected = plat::ReadMonoBmp(mono);
    const std::optional<plat::ColourBmp> expectedColour = plat::ReadColourBmp(four);
    ASSERT_TRUE(expected && expectedColour);
    // The true starts are 62 and 118. The values tried lie in the headers, four bytes to either
    // side of 62, or past the end of the file, and none may change the result.
    for (const std::uint32_t offset : {0u, 58u, 66u, 1000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(offset);
        const std::optional<MonoBitmap> read = plat::ReadMonoBmp(With32(mono, 10, offset));
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, *expected);
        const std::optional<plat::ColourBmp> colour = plat::ReadColourBmp(With32(four, 10, offset));
        ASSERT_TRUE(colour);
        ExpectSamePixels(colour->image, expectedColour->image);
    }
}

TEST(BmpRead, MalformedFilesAreRefused)
{
    const auto mono = Fixture("mono_9x3.bmp");    // 74 bytes, rows at 62
    const auto four = Fixture("colour4_5x2.bmp"); // 126 bytes, rows at 118
    ASSERT_EQ(mono.size(), 74u);
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // The cases start from valid bytes. Where a table entry is added, the file grows by its four
    // bytes, 74 to 78 and 126 to 130, so that the count beyond 2^bits is what gets refused. Offset
    // 26 holds two 16-bit fields, planes in the low half and bits per pixel in the high half:
    // 0x00010002 is 2 planes of 1 bit, 0x00100001 is 1 plane of 16 bits.
    std::vector<Case> cases = {
        {"truncated by one byte", {mono.begin(), mono.end() - 1}},
        {"truncated, size field too", Resized(mono, 73)},
        {"size field one more", With32(mono, 2, 75)},
        {"size field one less", With32(mono, 2, 73)},
        {"one extra byte",
         [&] {
             auto b = mono;
             b.push_back(0);
             return b;
         }()},
        {"one extra byte, size field too", Resized(mono, 75)},
        {"not BM",
         [&] {
             auto b = mono;
             std::swap(b[0], b[1]);
             return b;
         }()},
        {"zero width", With32(mono, 18, 0)},
        {"zero height", With32(mono, 22, 0)},
        {"height -3", With32(mono, 22, static_cast<std::uint32_t>(-3))},
        {"width 32768", With32(mono, 18, 32768)},
        {"huge width", With32(mono, 18, 0x7FFFFFFF)},
        {"colours used 3 of 2", Resized(With32(mono, 46, 3), 78)},
        {"colours used 17 of 16", Resized(With32(four, 46, 17), 130)},
        {"colours used 2^30", With32(mono, 46, 0x40000000)},
        {"header size 108", With32(mono, 14, 108)},
        {"planes 2", With32(mono, 26, 0x00010002)},
        {"16 bits per pixel", With32(mono, 26, 0x00100001)},
        {"compressed", With32(mono, 30, 1)},
        {"image size field wrong", With32(mono, 34, 13)},
        {"empty", {}},
    };
    // Lengths 1, 14, 27, 40 and 53 all end inside the 54 bytes of headers; 14 is the file header
    // alone and 53 is one byte short.
    for (std::size_t n = 1; n < 54; n += 13)
        cases.push_back({"short prefix", {mono.begin(), mono.begin() + static_cast<std::ptrdiff_t>(n)}});
    for (const Case& c : cases) {
        EXPECT_FALSE(plat::ReadMonoBmp(c.bytes)) << c.what;
        EXPECT_FALSE(plat::ReadColourBmp(c.bytes)) << c.what;
    }
}

TEST(BmpRead, HeaderCheckWorksInSixtyFourBits)
{
    const auto mono = Fixture("mono_9x3.bmp");
    auto header = [&](std::size_t at, std::uint32_t v) { return With32(mono, at, v); };
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        // The number of bytes claimed to follow the file header. It may exceed the 60 really held,
        // as in the 24-bit cases, so the check must judge by the 40-byte header and this number
        // alone.
        std::uint64_t after;
        bool valid;
    };
    // The valid total is header + table + rows, 40 + 8 + 12 = 60 as written. At 24 bits a row of 9
    // pixels takes 27 bytes, padded to 28, and the image size field is zeroed because its 12 no
    // longer fits.
    const Case cases[] = {
        {"as written", mono, 60, true},
        {"fewer than 40 bytes", mono, 39, false},
        // 4 x 2^30 is 0 in 32 bits, so a table this size once looked empty.
        {"table size wraps in 32 bits", header(46, 0x40000000), 40 + 12, false},
        // Rows of 1 x -2 pixels once cancelled the table: 40 + 8 - 8 + 14 bytes.
        {"negative height shrinks the image", header(22, static_cast<std::uint32_t>(-2)), 40, false},
        {"image wraps in 32 bits", header(18, 0x40000000), 40 + 8, false},
        {"24 bits with no table", With32(With32(header(26, 0x00180001), 46, 0), 34, 0), 40 + 28 * 3, false},
        {"24 bits with a two-entry table", With32(header(26, 0x00180001), 34, 0), 40 + 8 + 28 * 3, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::IsValidDibHeader(c.bytes.data() + 14, c.after), c.valid) << c.what;
    EXPECT_FALSE(plat::IsValidDibHeader(nullptr, 60));
    EXPECT_EQ(Get32(mono, 46), 2u); // ImageMagick fills in colours used
}
