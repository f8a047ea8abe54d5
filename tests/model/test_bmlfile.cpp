/*
 * Checks the template format in both directions. Objects are encoded and compared with bytes built
 * by hand or read from fixtures, and fixtures are decoded and compared field by field. Versions 4
 * and 5 are both read, while the encoder writes version 5. Most tests work on byte vectors in
 * memory, and a few go through real files in a temporary folder to show that saving and loading
 * give the same result. The last one builds a file of exactly the largest size allowed and then
 * goes one byte over.
 */
#include "model/bmlfile.h"

#include "model/quobject.h"
#include "platform/archive.h"
#include "tests/model/bytebuilder.h"
#include "tests/model/test_quobject_support.h"
#include "tests/support/modelfixture.h"
#include "tests/support/pattern.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using detest::ByteBuilder;
using detest::Bytes;
using detest::Pattern;

namespace {

std::filesystem::path Fixture(const char* name)
{
    return std::filesystem::path(DE_SOURCE_DIR) / "tests/data/bml" / name;
}

// The stream iterator takes the bytes as they are, blanks included. A file that can't be opened
// gives an empty vector, so the tests notice a missing fixture by its size or content.
Bytes ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(BmlFile, TextObjectIsWrittenByteForByteAsTheLayoutSays)
{
    CQuObject object;
    object.SetText("AB");
    object.SetRect(8, 16, 24, 32);
    object.SetStateBitmap(0, Pattern(16, 16, 0));

    ByteBuilder expected;
    // Written out field by field from the layout and not from the encoder's output. Only the pixel
    // bytes are taken from the object itself.
    expected
        .Text("BML ") // magic
        .DWord(5)     // version
        .Word(0)      // kind: text
        .Word(0)      // option
        .Word(0)      // start flag (version 5 and later)
        .DWord(0)     // link
        .Word(0)      // field width
        .DWord(0)
        .DWord(0)
        .DWord(0) // parameters 1 to 3
        .Raw({0x02})
        .Text("AB") // text: one length byte, no terminator
        .DWord(8)
        .DWord(16)
        .DWord(24)
        .DWord(32) // rectangle left, top, right, bottom
        .DWord(0)  // state
        .Word(4)   // bitmap count
        .Word(1)
        .Word(16)
        .Word(16)                              // entry 0: present, width, height
        .Raw(object.GetStateBitmap(0)->Bits()) // 16 rows of 2 bytes
        .Word(0)
        .Word(0)
        .Word(0); // entries 1 to 3: no bitmap
    // Checks the hand-made layout first: 63 bytes up to the size of entry 0, 32 bytes of pixels
    // and 6 for the three empty entries make 101.
    ASSERT_EQ(expected.bytes.size(), 101u);
    EXPECT_EQ(EncodeBml(object), expected.bytes);

    QTemporaryDir dir;
    const std::filesystem::path path = std::filesystem::path(dir.path().toStdString()) / "ab.bml";
    // The saved file must hold the encoder's bytes and nothing more.
    ASSERT_TRUE(object.SaveToBml(path.string()));
    EXPECT_EQ(ReadAll(path), expected.bytes);
}

TEST(BmlFile, MinimalTextObjectMatchesItsFixtureInBothVersions)
{
    CQuObject object;
    object.SetRect(0, 16, 8, 32);
    const Bytes v5 = ReadAll(Fixture("text_v5.bml"));
    // One byte longer than with an empty text: the default object carries a text of one character.
    ASSERT_EQ(v5.size(), 64u);
    EXPECT_EQ(EncodeBml(object), v5);

    // Version 4 has no start-flag field: the link follows the option.
    CQuObject read;
    // Set to a value the file does not contain. Reading version 4 has to put it back to 0, not
    // leave the old flag standing.
    read.SetStartFlag(1);
    ASSERT_TRUE(read.LoadFromBml(Fixture("text_v4.bml").string()));
    EXPECT_EQ(read.m_nArchiveVersion, 4);
    EXPECT_EQ(read.GetStartFlag(), 0);
    detest::ExpectSameRecord(read, object);
}

TEST(BmlFile, StateTextFixtureReadsAndWritesBackTheSameBytes)
{
    const Bytes file = ReadAll(Fixture("anwtext_v5.bml"));
    CQuObject object;
    ASSERT_TRUE(DecodeBml(file, object));
    EXPECT_EQ(object.GetKind(), OBJ_KIND_ANWTEXT);
    EXPECT_EQ(object.GetOption(), 1);
    EXPECT_EQ(object.GetStartFlag(), 1);
    EXPECT_EQ(object.GetLink(), 10u);
    EXPECT_EQ(object.GetLength(), 2);
    EXPECT_EQ(object.GetText(), "01");
    EXPECT_EQ(object.GetStateText0(), "00");
    EXPECT_EQ(object.GetStateText3(), "11");
    EXPECT_EQ(object.GetRect(), (plat::Rect{8, 16, 24, 32}));
    EXPECT_EQ(object.GetState(), 1);
    EXPECT_EQ(object.m_strLinkText, " - ");
    // The four bitmaps must be there before the pixel check reads state 0. The rectangle is 16
    // pixels wide, so a row takes 2 bytes and index 2 is the start of row 1.
    for (unsigned i = 0; i < 4; ++i)
        ASSERT_NE(object.GetStateBitmap(i), nullptr);
    // Row 1 of state 0: 0x0F inverted in the first byte, then white.
    EXPECT_EQ(object.GetStateBitmap(0)->Bits()[2], 0xF0);
    // Writing the object again covers the fields without a check of their own: one that was read
    // wrongly or lost changes the bytes.
    EXPECT_EQ(EncodeBml(object), file);
}

// The count in the file is six but an object has four states. The surplus entries still have to be
// read past, and entries 1 and 3 stay null because they hold no bitmap.
TEST(BmlFile, EntriesBeyondFourAreReadAndDropped)
{
    CQuObject object;
    ASSERT_TRUE(object.LoadFromBml(Fixture("symbol_count6_v4.bml").string()));
    EXPECT_EQ(object.GetKind(), OBJ_KIND_SYMBOL);
    EXPECT_EQ(object.GetState(), 2);
    ASSERT_NE(object.GetStateBitmap(0), nullptr);
    EXPECT_EQ(object.GetStateBitmap(0)->GetSize(), (plat::Size{10, 8}));
    EXPECT_EQ(object.GetStateBitmap(1), nullptr);
    ASSERT_NE(object.GetStateBitmap(2), nullptr);
    EXPECT_EQ(object.GetStateBitmap(3), nullptr);
}

TEST(BmlFile, CountsOfZeroOrLessReadNoEntries)
{
    // The count is a signed word. Written as unsigned, -1 becomes 0xFFFF and -32768 becomes
    // 0x8000, and neither may be taken for a large number of entries.
    for (std::int16_t count : {0, -1, -32768}) {
        SCOPED_TRACE(count);
        Bytes file = ReadAll(Fixture("text_v5.bml"));
        // Keeps the 54 bytes before the count. With the new count the file ends at 56 bytes and is
        // still complete.
        file.resize(0x36); // up to the count
        ByteBuilder tail;
        tail.bytes = file;
        tail.Word(static_cast<std::uint16_t>(count));
        CQuObject object;
        ASSERT_TRUE(DecodeBml(tail.bytes, object));
        for (unsigned i = 0; i < 4; ++i)
            EXPECT_EQ(object.GetStateBitmap(i), nullptr);
    }
}

TEST(BmlFile, EveryKindSurvivesAWriteAndARead)
{
    detest::ModelFixture world;
    // Widths on both sides of the 8, 16 and 32 pixel limits, where the number of bytes in a row
    // changes.
    const int widths[] = {1, 8, 15, 16, 17, 33};
    for (std::uint16_t kind = 0; kind <= kLastObjectKind; ++kind) {
        SCOPED_TRACE(kind);
        // The rectangle moves with the kind but stays 40 x 16, so its four values differ without
        // ever turning it inside out.
        CQuObject object(kind, {kind, 2 * kind, 40 + kind, 16 + 2 * kind});
        object.SetOption(kind % 2);
        object.SetStartFlag(1);
        object.SetLink(0x10000u + kind);
        object.SetLength(static_cast<std::uint16_t>(kind + 3));
        object.SetParam1(kind * 11u);
        // Close to the top of 32 bits, so a parameter cut to 16 bits or read as signed would show.
        object.SetParam2(0xFFFFFFFFu - kind);
        object.m_dwParam3 = 12345u;
        object.SetText(std::string(static_cast<std::size_t>(kind) * 30, 'x')); // 330 bytes for kind 11
        object.SetStateText2("state two");
        object.SetState(kind % 4);
        for (unsigned i = 0; i < 4; ++i) {
            // Leaves out a third of the bitmaps in a shifting pattern: kind 0 has none for states
            // 0 and 3, kind 1 none for state 2. Present and empty entries thus meet in different
            // orders.
            if ((kind + i) % 3 != 0)
                object.SetStateBitmap(i, Pattern(widths[(kind + i) % 6], 1 + kind, static_cast<int>(i)));
        }

        CQuObject read;
        ASSERT_TRUE(DecodeBml(EncodeBml(object), read));
        // For the other kinds the text is not in the file, so the read object has its default of
        // 0. It is set by hand afterwards so that the full comparison can still be used.
        if (kind != OBJ_KIND_ANWTEXT) { // only state-text objects store their state texts
            EXPECT_EQ(read.GetStateText2(), "0");
            read.SetStateText2("state two");
        }
        detest::ExpectSameRecord(read, object);
        EXPECT_EQ(read.m_nArchiveVersion, 5);
    }
}

TEST(BmlFile, InsideAPageTheFileVersionComesFromTheFrame)
{
    detest::ModelFixture world;
    // A record inside a page has no version of its own, so it must take this one from the
    // environment behind its context.
    world.m_env.m_nFileVersion = 4;
    const Bytes v4 = ReadAll(Fixture("text_v4.bml"));
    // Skips the magic and the version, four bytes each, which only a file of its own carries.
    plat::ArchiveReader in(std::span<const std::uint8_t>(v4).subspan(8));
    plat::Archive ar(in);
    CQuObject object;
    object.m_context = world.Context();
    // Set before the call, so the check afterwards shows that Serialize did not clear it.
    object.m_bArchiveOK = true;
    object.Serialize(ar);
    EXPECT_TRUE(in.Ok());
    EXPECT_TRUE(object.m_bArchiveOK);
    EXPECT_EQ(object.GetRect(), (plat::Rect{0, 16, 8, 32}));
    // Nothing may be left over. Read as version 5, the record would take two bytes more for the
    // start flag and the fields after it would shift.
    EXPECT_EQ(in.Remaining(), 0u);
}

// The writer takes no template that its reader would refuse: the largest it
// takes reads back as written, and one byte more is refused before any file.
TEST(BmlFile, TheLargestTemplateWrittenReadsBackAndOneBytePastIsRefusedUnwritten)
{
    // One state as high as the record allows, its text filling up the bound.
    CQuObject object(OBJ_KIND_SYMBOL, {0, 0, 4096, 0x7FFF});
    // A row of 4096 pixels takes 512 bytes, so 0x7FFF rows make 16,776,704 bytes, and the text
    // only has to fill the small rest.
    auto picture = std::make_unique<plat::MonoBitmap>(4096, 0x7FFF);
    // The black boxes run down the diagonal, so rows or columns that end up in the wrong place
    // change the picture.
    for (int i = 0; i < 64; ++i)
        picture->Fill({i * 64, i * 500, i * 64 + 40, i * 500 + 300}, plat::RasterOp::Blackness);
    object.SetStateBitmap(2, std::move(picture));
    object.SetState(2);
    object.SetText("");
    // Measured with an empty text, whose length takes one byte. A long text needs two more for its
    // length, so room - 2 characters fill the file exactly.
    const std::size_t room = kBmlMaxFileSize - EncodeBml(object).size();
    ASSERT_GT(room, 257u); // a text of 255 bytes or more takes three for its length
    object.SetText(std::string(room - 2, 'x'));
    const Bytes largest = EncodeBml(object);
    ASSERT_EQ(largest.size(), kBmlMaxFileSize);

    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    ASSERT_TRUE(object.SaveToBml((folder / "largest.bml").string()));
    EXPECT_EQ(ReadAll(folder / "largest.bml"), largest);
    CQuObject read;
    ASSERT_TRUE(read.LoadFromBml((folder / "largest.bml").string()));
    // Compares encodings, which covers the picture and the long text in one step.
    EXPECT_EQ(EncodeBml(read), largest);

    // One more character makes the file one byte too long.
    object.SetText(object.GetText() + "x");
    const plat::WriteResult refused = object.SaveToBml((folder / "past.bml").string());
    EXPECT_EQ(refused.fault, plat::WriteFault::TooLarge);
    EXPECT_EQ(refused.limit, kBmlMaxFileSize);
    // Lists the whole folder, so a partly written or temporary file under another name would be
    // found as well as past.bml.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"largest.bml"});
}
