/*
 * Pins down the bytes that ArchiveWriter produces for numbers, strings, object tags and bitmap
 * bits, and how ArchiveReader takes them back. Where both sides are tested, the written bytes are
 * compared with literal ones first and then read, so an error made alike in writer and reader
 * still shows. Damaged input is written out by hand and goes to the reader alone. The stream holds
 * no type marks, so reads must follow in the order and widths of the writes. The reader throws
 * nothing here: a failed read gives an empty or zero result, and the error it keeps tells why.
 */
#include "platform/archive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using plat::ArchiveError;
using plat::ArchiveReader;
using plat::ArchiveWriter;
using plat::ObjectTag;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Joins the parts in the order given; a braced list of bytes can stand beside a ready vector.
Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The characters alone, without length prefix or closing NUL.
Bytes Text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// What stands before the first object of a class: the tag 0xFFFF, schema 1, the length 9 as a
// word, and the name. Reading it gives the class index 1 and the object behind it index 2, which
// the references in the cases below build on.
const Bytes kNewClassTag = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}, Text("CQuObject")});

} // namespace

TEST(Archive, NumbersAreLittleEndianAndSignedAsStored)
{
    ArchiveWriter out;
    out.WriteByte(0xAB);
    out.WriteWord(0x1234);
    out.WriteShort(-2);
    out.WriteDWord(0x89ABCDEF);
    out.WriteLong(-16);
    // 13 bytes for widths of 1, 2, 2, 4 and 4, with nothing between them for alignment. Negative
    // numbers are stored in two's complement: -2 as FE FF.
    EXPECT_EQ(out.Data(),
              (Bytes{0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xEF, 0xCD, 0xAB, 0x89, 0xF0, 0xFF, 0xFF, 0xFF}));

    ArchiveReader in(out.Data());
    EXPECT_EQ(in.ReadByte(), 0xAB);
    EXPECT_EQ(in.ReadWord(), 0x1234);
    EXPECT_EQ(in.ReadShort(), -2);
    EXPECT_EQ(in.ReadDWord(), 0x89ABCDEFu);
    EXPECT_EQ(in.ReadLong(), -16);
    EXPECT_TRUE(in.Ok());
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(Archive, StringPrefixTakesTheShortestOfItsThreeForms)
{
    struct Case
    {
        std::size_t length;
        Bytes prefix;
    };
    // One byte serves up to 254, as 0xFF announces a word. The word form ends at 0xFFFD, because
    // FF FE FF marks a wide string and FF FF FF announces the 4-byte length. So 0xFFFE already
    // needs seven bytes, and 70000, which is 0x11170, ends in 70 11 01 00.
    const Case cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'x');
        ArchiveWriter out;
        out.WriteString(text);
        ASSERT_EQ(out.Data().size(), c.prefix.size() + c.length);
        // Only the prefix is compared here; the text itself is checked by reading it back.
        EXPECT_EQ(Bytes(out.Data().begin(), out.Data().begin() + c.prefix.size()), c.prefix);

        ArchiveReader in(out.Data());
        EXPECT_EQ(in.ReadString(), text);
        EXPECT_TRUE(in.Ok());
    }
}

TEST(Archive, LongPrefixesForShortStringsAreRead)
{
    // The writer never produces these, but they are valid prefixes.
    const Bytes input{0xFF, 0x02, 0x00, 'a', 'b', 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 'c'};
    // Two strings in a row show that the first read stops exactly behind its text: 3 bytes of
    // prefix and 2 of text, then 7 and 1.
    ArchiveReader in(input);
    EXPECT_EQ(in.ReadString(), "ab");
    EXPECT_EQ(in.ReadString(), "c");
    EXPECT_TRUE(in.Ok());
}

TEST(Archive, BadStringsFailTheReader)
{
    struct Case
    {
        const char* name;
        Bytes input;
        ArchiveError error;
    };
    // A complete prefix that promises more than is left is BadString, for example 00 01, which is
    // 256, with one byte behind it. When the prefix itself breaks off, the error is EndOfData.
    const Case cases[] = {
        {"byte length beyond the input", {0x05, 'a', 'b', 'c'}, ArchiveError::BadString},
        {"word length beyond the input", {0xFF, 0x00, 0x01, 'a'}, ArchiveError::BadString},
        {"4 GB length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}, ArchiveError::BadString},
        {"wide string marker", {0xFF, 0xFE, 0xFF, 0x01, 'a', 0x00}, ArchiveError::BadString},
        {"prefix cut short", {0xFF, 0xFF}, ArchiveError::EndOfData},
        {"nothing", {}, ArchiveError::EndOfData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveReader in(c.input);
        EXPECT_EQ(in.ReadString(), "");
        EXPECT_EQ(in.Error(), c.error);
    }
}

TEST(Archive, FailureIsStickyAndReadsGiveZero)
{
    const Bytes input{0x01, 0x02, 0x03};
    ArchiveReader in(input);
    // Three bytes do not make a DWORD, and the read gives zero instead of a number made from part
    // of them.
    EXPECT_EQ(in.ReadDWord(), 0u);
    EXPECT_EQ(in.Error(), ArchiveError::EndOfData);
    // Enough bytes are left for a WORD, but the reader stays failed.
    EXPECT_EQ(in.ReadWord(), 0u);
    EXPECT_EQ(in.ReadBytes(1), Bytes());
    // The first error stays, so a caller can make a whole run of reads, check once at the end and
    // still learn what went wrong first.
    in.Fail(ArchiveError::BadData);
    EXPECT_EQ(in.Error(), ArchiveError::EndOfData);
}

TEST(Archive, ObjectTagsAreWrittenAsTheFrameworkDid)
{
    ArchiveWriter out;
    out.WriteObjectTag("CQuObject", 1);
    out.WriteObjectTag("CQuObject", 1);
    out.WriteNullTag();
    out.WriteObjectTag("CQuObject", 1);
    // The class is written in full once; each later object takes two bytes, 0x8001. Objects and
    // null tags in between do not change that number, since it is the index of the class and not
    // of an object.
    EXPECT_EQ(out.Data(), Concat({kNewClassTag, {0x01, 0x80}, {0x00, 0x00}, {0x01, 0x80}}));

    // One reader must take all the tags in turn, because it has to remember the class from the
    // first of them to understand the references.
    ArchiveReader in(out.Data());
    EXPECT_EQ(in.ReadObjectTag("CQuObject", 1), ObjectTag::Object);
    EXPECT_EQ(in.ReadObjectTag("CQuObject", 1), ObjectTag::Object);
    EXPECT_EQ(in.ReadObjectTag("CQuObject", 1), ObjectTag::Null);
    EXPECT_EQ(in.ReadObjectTag("CQuObject", 1), ObjectTag::Object);
    EXPECT_TRUE(in.Ok());
}

TEST(Archive, TagsNoFileHoldsAreRefused)
{
    struct Case
    {
        const char* name;
        Bytes input;
        ArchiveError error;
    };
    // After kNewClassTag index 1 is the class and index 2 the object, so 0x8002 asks for an object
    // as a class, while 0x0001 and 0x0002 without the high bit refer back to something already
    // stored. The 200-byte name is there in full and still gives BadClass; only a name or tag that
    // breaks off gives EndOfData.
    const Case cases[] = {
        {"class reference before the class", {0x01, 0x80}, ArchiveError::BadClass},
        {"object back reference", Concat({kNewClassTag, {0x02, 0x00}}), ArchiveError::BadClass},
        {"object back reference 1", Concat({kNewClassTag, {0x01, 0x00}}), ArchiveError::BadClass},
        {"long object tag", Concat({kNewClassTag, {0xFF, 0x7F, 0x02, 0, 0, 0}}), ArchiveError::BadClass},
        {"reference to an object as a class", Concat({kNewClassTag, {0x02, 0x80}}), ArchiveError::BadClass},
        {"class defined twice", Concat({kNewClassTag, kNewClassTag}), ArchiveError::BadClass},
        {"other schema", Concat({{0xFF, 0xFF, 0x02, 0x00, 0x09, 0x00}, Text("CQuObject")}),
         ArchiveError::BadSchema},
        {"other name", Concat({{0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}, Text("CQuObjecX")}),
         ArchiveError::BadClass},
        {"longer name", Concat({{0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00}, Text("CQuObjectX")}),
         ArchiveError::BadClass},
        {"name of 200 bytes", Concat({{0xFF, 0xFF, 0x01, 0x00, 0xC8, 0x00}, Bytes(200, 'C')}),
         ArchiveError::BadClass},
        {"name cut short", {0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00, 'C', 'Q'}, ArchiveError::EndOfData},
        {"tag cut short", {0xFF}, ArchiveError::EndOfData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveReader in(c.input);
        // Starting with Object lets the loop begin. It reads past the valid tag that some cases
        // open with and stops at the one that fails.
        ObjectTag tag = ObjectTag::Object;
        while (tag == ObjectTag::Object && in.Ok())
            tag = in.ReadObjectTag("CQuObject", 1);
        EXPECT_EQ(tag, ObjectTag::Failed);
        EXPECT_EQ(in.Error(), c.error);
    }
}

TEST(Archive, BitmapBitsArePaddedTo16BitRows)
{
    // Widths just below, at and just above a multiple of 16 are where the padding changes: 16
    // takes 2 bytes a row, 17 takes 4, and 33 takes 6.
    for (int width : {1, 8, 10, 15, 16, 17, 33}) {
        SCOPED_TRACE(width);
        plat::MonoBitmap bitmap(width, 3);
        // Black pixels in every other column, spread over the three rows, so that swapped rows or
        // shifted bits would show in the comparison.
        for (int x = 0; x < width; x += 2)
            bitmap.SetPixel(x, x % 3, false);
        ArchiveWriter out;
        out.WriteMonoBits(bitmap);
        EXPECT_EQ(out.Data().size(), static_cast<std::size_t>((width + 15) / 16 * 2 * 3));

        ArchiveReader in(out.Data());
        const auto read = in.ReadMonoBitmap(width, 3);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(*read, bitmap);
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(Archive, BitmapSizesAreCheckedBeforeAnythingIsMade)
{
    // A zero side carries no bits and makes the blank 1 x 1 bitmap; what
    // follows is the next field. The writer never stores a zero side: a
    // bitmap made 0 x 0 is 1 x 1 and is written with its one padded row.
    ArchiveWriter oneRow;
    oneRow.WriteMonoBits(plat::MonoBitmap(0, 0));
    EXPECT_EQ(oneRow.Data(), (Bytes{0x80, 0x00})) << "one white pixel in a padded row";
    const Bytes next{0x34, 0x12};
    for (const plat::Size size : {plat::Size{0, 0}, plat::Size{0, 5}, plat::Size{9, 0}}) {
        ArchiveReader zero(next);
        const auto one = zero.ReadMonoBitmap(size.cx, size.cy);
        ASSERT_NE(one, nullptr) << size.cx << " x " << size.cy;
        EXPECT_EQ(*one, plat::MonoBitmap(1, 1));
        EXPECT_EQ(zero.ReadWord(), 0x1234);
        EXPECT_TRUE(zero.Ok());
    }
    ArchiveReader empty{std::span<const std::uint8_t>()};
    EXPECT_NE(empty.ReadMonoBitmap(0, 0), nullptr) << "nothing needs to follow";

    const Bytes bits(64, 0xFF);
    ArchiveReader negative(bits);
    // A negative side is bad data even though bytes are left, unlike a size that is merely too
    // large for the input.
    EXPECT_EQ(negative.ReadMonoBitmap(-1, 4), nullptr);
    EXPECT_EQ(negative.Error(), ArchiveError::BadData);

    // 32767 x 32767 would take 134 MB; the input holds 64 bytes.
    ArchiveReader huge(bits);
    EXPECT_EQ(huge.ReadMonoBitmap(32767, 32767), nullptr);
    EXPECT_EQ(huge.Error(), ArchiveError::EndOfData);
    // The size is checked against what remains before a byte is taken, so the position has not
    // moved.
    EXPECT_EQ(huge.Position(), 0u);

    // A 10 x 8 bitmap needs 8 rows of 2 bytes, 16 in all; the input is one byte short.
    ArchiveReader shortBits(std::span<const std::uint8_t>(bits).first(15));
    EXPECT_EQ(shortBits.ReadMonoBitmap(10, 8), nullptr);
    EXPECT_FALSE(shortBits.Ok());
}
