// The page file as written and read back: the bytes of a fresh page, round
// trips of pages with every kind of object and with double-byte texts, the
// glyphs fitted to the cell, and pages that cannot be written.
#include "platform/archive.h"
#include "tests/model/test_quobject_support.h"
#include "tests/model/vplfixture.h"
#include "tests/support/scopedcodepage.h"

#include <algorithm>
#include <functional>

using detest::ByteBuilder;
using vpltest::Bytes;
using vpltest::Pattern;

namespace {

// Works on the fixture's current page and glyph list. A test fills the page first and then calls
// ExpectRoundTrip, which replaces that page with what it reads back.
class VplFile : public vpltest::VplTest
{
  protected:
    // The file of the current page written, read into the page and written again.
    void ExpectRoundTrip()
    {
        const std::filesystem::path first = File("first.vpl");
        const std::filesystem::path second = File("second.vpl");
        ASSERT_TRUE(Doc().ExportPage(first, glyphs));
        // Page() looks up the current page at each call, so after the import it gives the page as
        // read; this copy, taken before, holds what that page must equal. A failed ASSERT leaves
        // only this helper, and the calling test runs on.
        const CDisplayPage before(Page());
        std::optional<GlyphList> read = Doc().ImportPage(first, 5);
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(model.messages->shown.empty());
        ASSERT_EQ(Page().GetObjectCount(), before.GetObjectCount());
        for (int i = 0; i < before.GetObjectCount(); ++i) {
            SCOPED_TRACE(i);
            detest::ExpectSameRecord(*Page().GetObjectAt(i), *before.GetObjectAt(i));
        }
        EXPECT_EQ(*Page().GetBackground(), *before.GetBackground());
        ASSERT_EQ(read->size(), glyphs.size());
        for (std::size_t i = 0; i < glyphs.size(); ++i)
            detest::ExpectSameBitmap((*read)[i].get(), glyphs[i].get());
        // The second export takes the glyphs just read, not the fixture's, so equal bytes also
        // show that the glyph list survived. Comparing whole files covers every stored field, even
        // one the record comparison might pass over.
        ASSERT_TRUE(Doc().ExportPage(second, *read));
        EXPECT_EQ(vpltest::ReadAll(second), vpltest::ReadAll(first));
    }
};

// The title and bottom-line records of a fresh page, as the layout fixes them.
Bytes LineRecord(const std::string& text, const plat::Rect& rect, const plat::MonoBitmap& bitmap)
{
    // The fields before the text take 24 bytes, with the start flag as the third word.
    // VersionFourFileIsReadWithoutStartFlags relies on that position when it cuts the flag out.
    ByteBuilder b;
    b.Word(0).Word(0).Word(0).DWord(0).Word(0).DWord(0).DWord(0).DWord(0); // kind .. param 3
    b.Raw({static_cast<std::uint8_t>(text.size())}).Text(text);
    b.DWord(static_cast<std::uint32_t>(rect.left)).DWord(static_cast<std::uint32_t>(rect.top));
    b.DWord(static_cast<std::uint32_t>(rect.right)).DWord(static_cast<std::uint32_t>(rect.bottom));
    b.DWord(0).Word(4); // state, count
    // One entry follows for each of the four states: state 0 with its bitmap, the other three as a
    // single zero word. The sizes come from the bitmap and not from rect, because the bottom
    // line's rectangle is 8 pixels high while its bitmap holds 16 rows of 30 bytes.
    b.Word(1)
        .Word(static_cast<std::uint16_t>(bitmap.Width()))
        .Word(static_cast<std::uint16_t>(bitmap.Height()));
    b.Raw(bitmap.Bits()).Word(0).Word(0).Word(0);
    return b.bytes;
}

} // namespace

TEST_F(VplFile, FreshPageOfTheSampleGeometryIsWrittenByteForByte)
{
    // Fills the gaps the fixture leaves, so that each glyph takes 18 bytes and the total below is
    // fixed.
    for (auto& glyph : glyphs)
        if (glyph == nullptr)
            glyph = Pattern(8, 8, 99);
    const CQuObject& title = *Page().GetObjectAt(0);
    const CQuObject& bottom = *Page().GetObjectAt(1);
    ByteBuilder expected;
    expected.Text("PLT ").DWord(5).DWord(240).DWord(64).DWord(8).DWord(8);
    expected.Word(1).Raw(Bytes(1920, 0xFF)); // a white page: 64 rows of 30 bytes
    expected.DWord(128);
    for (const auto& glyph : glyphs)
        expected.Word(1).Raw(glyph->Bits()); // 8 rows of 2 bytes, no sizes
    expected.DWord(2);
    // The first object brings its class along: new-class tag, schema 1, length of the name, name.
    // That gives the class index 1, and the next object refers to it as 0x8000 | 1.
    expected.Word(0xFFFF).Word(1).Word(9).Text("CQuObject");
    expected.Raw(LineRecord("Title         ", {0, 0, 112, 16}, *title.GetCurrentBitmap()));
    expected.Word(0x8001);
    expected.Raw(
        LineRecord("Bottom line" + std::string(19, ' '), {0, 56, 240, 64}, *bottom.GetCurrentBitmap()));
    ASSERT_EQ(expected.bytes.size(), 5141u);
    EXPECT_EQ(Encode(), expected.bytes);

    ASSERT_TRUE(Doc().ExportPage(File("fresh.vpl"), glyphs));
    EXPECT_EQ(vpltest::ReadAll(File("fresh.vpl")), expected.bytes);
    EXPECT_FALSE(Pages().IsDocModified()) << "an export changes nothing of the document";
}

TEST_F(VplFile, AbsentGlyphsTakeTwoBytesAndReadBackAbsent)
{
    const Bytes file = Encode();
    const auto absent = static_cast<std::size_t>(std::count(glyphs.begin(), glyphs.end(), nullptr));
    // Keeps the test from passing on a list without gaps. The fixture leaves out 14 glyphs, those
    // with i % 9 == 4, so the file has 5141 - 14 * 16 = 4917 bytes.
    ASSERT_GT(absent, 0u);
    EXPECT_EQ(file.size(), 5141u - absent * 16u);
    VplReadResult read = DecodeVpl(file, Geometry());
    ASSERT_EQ(read.refusal, VplRefusal::None);
    ASSERT_EQ(read.content.glyphs.size(), 128u);
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        detest::ExpectSameBitmap(read.content.glyphs[i].get(), glyphs[i].get());
}

TEST_F(VplFile, PageWithEveryKindGoesFileToPageToFileUnchanged)
{
    AddEveryKind(Page());
    ExpectRoundTrip();
}

TEST_F(VplFile, DoubleByteTextsAndSymbolsGoFileToPageToFileUnchanged)
{
    const detest::ScopedCodePage codePage(932);
    AddEveryKind(Page());
    AddDoubleByteTexts(Page());
    ExpectRoundTrip();
    // Object 2 is the first one AddEveryKind added, behind the title and the bottom line. Checking
    // it against the constant shows that the text was right before the trip as well as after it.
    EXPECT_EQ(Page().GetObjectAt(2)->GetText(), vpltest::kKanji);
}

TEST_F(VplFile, VersionFourFileIsReadWithoutStartFlags)
{
    // The writer stores version 5, so the older file is put together by hand, here with no glyphs
    // at all.
    AddEveryKind(Page());
    ByteBuilder v4;
    v4.Text("PLT ").DWord(4).DWord(240).DWord(64).DWord(8).DWord(8);
    v4.Word(1).Raw(Page().GetBackground()->Bits()).DWord(0);
    v4.DWord(static_cast<std::uint32_t>(Page().GetObjectCount()));
    for (int i = 0; i < Page().GetObjectCount(); ++i) {
        CQuObject& object = *Page().GetObjectAt(i);
        // The old format has no place for the flag, so the page's objects must hold 0 to compare
        // equal with those read; AddEveryKind sets it to 1 for kind 6.
        object.SetStartFlag(0);
        if (i == 0)
            v4.Word(0xFFFF).Word(1).Word(9).Text("CQuObject");
        else
            v4.Word(0x8001);
        // A writer of its own for each object makes the record start at byte 0, so the flag lies
        // at bytes 4 and 5 every time. Serialize writes no class tag, which is why the tag is
        // added above.
        plat::ArchiveWriter record;
        plat::Archive ar(record);
        object.Serialize(ar);
        Bytes bytes = record.Data();
        bytes.erase(bytes.begin() + 4, bytes.begin() + 6); // the start flag
        v4.Raw(bytes);
    }
    VplReadResult read = DecodeVpl(v4.bytes, Geometry());
    ASSERT_EQ(read.refusal, VplRefusal::None);
    ASSERT_EQ(read.content.objects.size(), static_cast<std::size_t>(Page().GetObjectCount()));
    for (int i = 0; i < Page().GetObjectCount(); ++i) {
        SCOPED_TRACE(i);
        detest::ExpectSameRecord(*read.content.objects[static_cast<std::size_t>(i)], *Page().GetObjectAt(i));
        EXPECT_EQ(read.content.objects[static_cast<std::size_t>(i)]->m_nArchiveVersion, -1);
    }
}

TEST_F(VplFile, GlyphsAreWrittenAsOneCell)
{
    glyphs.resize(3);
    glyphs[0] = Pattern(8, 16, 1); // two rows high: the lower row is cut off
    glyphs[1] = Pattern(5, 3, 2);  // smaller: widened with white
    glyphs[2] = Pattern(8, 8, 3);
    VplReadResult read = DecodeVpl(Encode(), Geometry());
    ASSERT_EQ(read.refusal, VplRefusal::None);
    ASSERT_EQ(read.content.glyphs.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const plat::MonoBitmap& glyph = *read.content.glyphs[i];
        ASSERT_EQ(glyph.GetSize(), (plat::Size{8, 8}));
        // For the 5 x 3 glyph the loop also asks the source for pixels outside it, such as (7, 7),
        // and counts on GetPixel giving white there.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(glyph.GetPixel(x, y), glyphs[i]->GetPixel(x, y)) << i << " " << x << "," << y;
    }
}

TEST_F(VplFile, ReaderTakesOnlyTheFontsCodes)
{
    // The added entry is null. A stored count of 129 would make the reader refuse the whole file,
    // so the encoder has to leave the entry out.
    glyphs.resize(129);
    VplReadResult read = DecodeVpl(Encode(), Geometry());
    ASSERT_EQ(read.refusal, VplRefusal::None) << "the writer keeps to what its reader takes";
    EXPECT_EQ(read.content.glyphs.size(), 128u);
}

// A page the reader would refuse is not written: the writer never makes a
// file that does not read back.
TEST_F(VplFile, PagesThatCannotReadBackAreNotWritten)
{
    struct Case
    {
        const char* what;
        std::function<void(CDisplayPage&)> spoil;
    };
    // The width of 40000 would fit an unsigned word, but the reader takes bitmap sizes as signed:
    // it would come back as 40000 - 65536 = -25536 and be refused.
    const Case cases[] = {
        {"background of another size", [](CDisplayPage& p) { p.SetBackground(Pattern(240, 63, 0)); }},
        {"no bottom line", [](CDisplayPage& p) { p.RemoveObject(1); }},
        {"title of another kind", [](CDisplayPage& p) { p.GetObjectAt(0)->SetKind(OBJ_KIND_BITMAP); }},
        {"rectangle turned inside out", [](CDisplayPage& p) { p.GetObjectAt(1)->SetRect(8, 0, 0, 8); }},
        {"bitmap too wide for its entry",
         [](CDisplayPage& p) { p.GetObjectAt(1)->SetCurrentBitmap(Pattern(40000, 1, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh page for each case, so that the damage of one cannot cause the refusal of the
        // next.
        Doc().OnNewDocument({});
        c.spoil(Page());
        EXPECT_FALSE(EncodeVpl(Geometry(), Page(), glyphs).has_value());
    }
    EXPECT_FALSE(EncodeVpl({0, 64, 8, 8}, Page(), glyphs).has_value()) << "no display";
}
