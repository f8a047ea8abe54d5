// The text font's glyphs, free symbol numbers and names used on disk.
#include "tests/gallery/libraryfixture.h"

#include <gtest/gtest.h>

namespace {

using detest::LibraryFixture;

// The code string goes into the text file as given, followed by a line end, so a caller can pass a
// malformed code as easily as a good one. The picture and its text share the base name, which is
// what pairs them.
void AddGlyph(LibraryFixture& fixture, const std::string& base, const plat::MonoBitmap& glyph,
              const std::string& code)
{
    detest::WriteBytes(fixture.Folder("bmp\\font") / (base + ".bmp"), plat::WriteMonoBmp(glyph));
    detest::WriteText(fixture.Folder("bmp\\font") / (base + ".txt"), code + "\r\n");
}

TEST(FontBitmaps, FillTheSlotsOfTheirCodes)
{
    LibraryFixture fixture;
    fixture.AddGallery("bmp\\font", "");
    // The position in this table is also the seed of the glyph's picture, so the checks below can
    // tell which file filled a slot: "a1" has seed 0, "blank" 2, "auml" 5 and "suffix" 11. Adding
    // a row in the middle shifts every seed after it.
    const std::pair<std::string, std::string> glyphs[] = {
        {"a1", "65"}, // the first of two for 'A' keeps the slot
        {"a2", "65"},    {"blank", " 32"},    {"tilde", "126// last"},   {"del", "127"},
        {"auml", "196"}, // national: 0xC4 is shown by device code 0x80
        {"sz", "223"},   {"plain128", "128"}, {"minus", "-5"},           {"word", "abc"},
        {"low", "31"},   {"suffix", "66x"},   {"big", "99999999999999"},
    };
    int seed = 0;
    for (const auto& [base, code] : glyphs)
        AddGlyph(fixture, base, detest::Picture(8, 8, seed++), code);
    CSymbolLibrary library(fixture.m_settings, 'a');

    EXPECT_TRUE(library.LoadFontBitmaps("bmp\\font", fixture.m_env.m_abNationalChars, 8, 8));
    ASSERT_EQ(library.FontBitmaps().size(), 128u);
    // The slots cover codes 32 to 159, so code 65 sits at index 33. The pointer is null for an
    // empty slot and still belongs to the library; assert it before dereferencing.
    auto slot = [&](int code) { return library.FontBitmaps()[static_cast<std::size_t>(code - 32)].get(); };
    ASSERT_TRUE(slot(65));
    EXPECT_EQ(*slot(65), detest::Picture(8, 8, 0));
    EXPECT_EQ(*slot(32), detest::Picture(8, 8, 2));
    EXPECT_EQ(*slot(126), detest::Picture(8, 8, 3));
    EXPECT_EQ(*slot(127), detest::Picture(8, 8, 4));
    ASSERT_TRUE(slot(0x80));
    EXPECT_EQ(*slot(0x80), detest::Picture(8, 8, 5));
    ASSERT_TRUE(slot(0x83));
    EXPECT_EQ(*slot(0x83), detest::Picture(8, 8, 6));
    // A number at the start of the line is enough: "66x" counts as 66, just as the comment after
    // 126 is ignored.
    EXPECT_EQ(*slot(66), detest::Picture(8, 8, 11));
    // The seven are 32, 65, 66, 126, 127, 0x80 and 0x83. The second file for 'A' adds nothing,
    // since its slot is already taken.
    int filled = 0;
    for (const auto& glyph : library.FontBitmaps())
        filled += glyph != nullptr;
    EXPECT_EQ(filled, 7) << "128 itself, -5, abc, 31 and a huge number fill nothing";
}

TEST(FontBitmaps, GlyphsThatCannotBeUsedLeaveTheirSlotEmpty)
{
    LibraryFixture fixture;
    fixture.AddGallery("bmp\\font", "");
    AddGlyph(fixture, "a", detest::Picture(8, 8), "65");
    AddGlyph(fixture, "wide", detest::Picture(16, 8), "66");
    detest::WriteText(fixture.Folder("bmp\\font") / "bad.bmp", "not a picture");
    detest::WriteText(fixture.Folder("bmp\\font") / "bad.txt", "67\r\n");
    CSymbolLibrary library(fixture.m_settings, 'a');

    // False means that at least one glyph failed, not that nothing was loaded: the good 'A' is in
    // its slot all the same.
    EXPECT_FALSE(library.LoadFontBitmaps("bmp\\font", fixture.m_env.m_abNationalChars, 8, 8));
    EXPECT_TRUE(library.FontBitmaps()[33]);
    EXPECT_FALSE(library.FontBitmaps()[34]) << "a glyph must be one cell";
    EXPECT_FALSE(library.FontBitmaps()[35]);

    for (const char* path : {"bmp\\missing", "bmp\\..", "font"}) {
        EXPECT_FALSE(library.LoadFontBitmaps(path, fixture.m_env.m_abNationalChars, 8, 8)) << path;
        // A refused path still leaves the full row of slots, all null. The 'A' of the load before
        // is gone too, so no old glyph survives a failed load.
        EXPECT_EQ(library.FontBitmaps().size(), 128u) << path;
        EXPECT_EQ(std::count(library.FontBitmaps().begin(), library.FontBitmaps().end(), nullptr), 128);
    }
    library.FreeFontBitmaps();
    EXPECT_TRUE(library.FontBitmaps().empty());
}

TEST(FontBitmaps, ACodeOfTwoNationalPairsFillsBothSlots)
{
    LibraryFixture fixture;
    fixture.AddGallery("bmp\\font", "");
    AddGlyph(fixture, "auml", detest::Picture(8, 8, 1), "196");
    // Each pair holds a character code and the device code that shows it. Code 196 appears twice,
    // so a search that stopped at the first match would leave 0x85 empty.
    const std::uint8_t national[256][2] = {{196, 0x80}, {196, 0x85}, {0, 0}};
    CSymbolLibrary library(fixture.m_settings, 'a');

    EXPECT_TRUE(library.LoadFontBitmaps("bmp\\font", national, 8, 8));
    for (const int code : {0x80, 0x85}) {
        ASSERT_TRUE(library.FontBitmaps()[static_cast<std::size_t>(code - 32)]) << code;
        EXPECT_EQ(*library.FontBitmaps()[static_cast<std::size_t>(code - 32)], detest::Picture(8, 8, 1));
    }
}

// Read when first asked for, as they were when the read was asked for;
// glyphs given before then stay.
TEST(FontBitmaps, ReadOnUseUnlessOthersCameFirst)
{
    LibraryFixture fixture;
    fixture.AddGallery("bmp\\font", "");
    std::uint8_t national[256][2] = {{196, 0x80}, {0, 0}};
    CSymbolLibrary library(fixture.m_settings, 'a');

    // Only the request is made here. The two glyph files are written after it and are still found,
    // while the change to the pairs below comes too late to count.
    library.LoadFontBitmapsOnUse("bmp\\font", national, 8, 8);
    national[0][1] = 0x81;
    AddGlyph(fixture, "a", detest::Picture(8, 8, 2), "65");
    AddGlyph(fixture, "auml", detest::Picture(8, 8, 3), "196");
    // This first access does the read.
    std::vector<std::unique_ptr<plat::MonoBitmap>>& glyphs = library.FontBitmaps();
    ASSERT_EQ(glyphs.size(), 128u);
    ASSERT_TRUE(glyphs[65 - 32]);
    EXPECT_EQ(*glyphs[65 - 32], detest::Picture(8, 8, 2));
    EXPECT_TRUE(glyphs[0x80 - 32]) << "the national pairs of the time it was asked for";
    EXPECT_FALSE(glyphs[0x81 - 32]);

    // A new read is now pending, and handing over glyphs must cancel it. The gallery still holds a
    // file for 'A', so slot 33 would be filled if the read took place after all.
    library.LoadFontBitmapsOnUse("bmp\\font", national, 8, 8);
    std::vector<std::unique_ptr<plat::MonoBitmap>> given(128);
    given[66 - 32] = std::make_unique<plat::MonoBitmap>(detest::Picture(8, 8, 4));
    library.SetFontBitmaps(std::move(given));
    ASSERT_TRUE(library.FontBitmaps()[66 - 32]);
    EXPECT_FALSE(library.FontBitmaps()[65 - 32]) << "the gallery is not read over the glyphs given";
}

TEST(FreeSymbolName, TakesTheFirstNumberNoFileHolds)
{
    LibraryFixture fixture;
    fixture.AddGallery("bmp\\g", "G");
    const std::filesystem::path folder = fixture.Folder("bmp\\g");
    CSymbolLibrary library(fixture.m_settings, 'a');
    EXPECT_EQ(library.GetFreeSymbolName("bmp\\g"), "00000000");

    detest::WriteText(folder / "00000000.txt", "a\r\n");
    detest::WriteText(folder / "00000002.txt", "c\r\n");
    // The lowest gap is used, not the number after the highest: 0 and 2 are held, so 1 is free.
    EXPECT_EQ(library.GetFreeSymbolName("bmp\\g"), "00000001");
    // A picture left without its text keeps its number, whatever the case of its name.
    detest::WriteText(folder / "00000001.BMP", "x");
    // A template's file holds its number even in a gallery of pictures.
    detest::WriteText(folder / "00000003.bml", "x");
    detest::WriteText(folder / "00000004.TXT", "x");
    EXPECT_EQ(library.GetFreeSymbolName("bmp\\g"), "00000005");
    // A link in the gallery is never written through: its number is taken.
    std::filesystem::create_symlink(fixture.Outside() / "elsewhere.txt", folder / "00000005.txt");
    // Nothing here creates the link's target, so the link itself must count as a file; a check
    // that followed it would find nothing and offer number 5.
    EXPECT_EQ(library.GetFreeSymbolName("bmp\\g"), "00000006");

    // Numbers 0 to 5 are held already. With 6 to 499 added all 500 are gone, and the empty name
    // says so.
    for (int n = 6; n < 500; ++n)
        detest::WriteText(folder / plat::Format("%08d.txt", n), "x");
    EXPECT_EQ(library.GetFreeSymbolName("bmp\\g"), "");
    // This path leads back to an existing folder and is refused all the same. Callers get the same
    // empty name for a full gallery, a refused path and a missing folder.
    EXPECT_EQ(library.GetFreeSymbolName("bmp\\..\\bmp"), "");
    EXPECT_EQ(library.GetFreeSymbolName("bmp\\missing"), "");
}

TEST(SymbolTextUsed, LooksAtTheGalleryOnDisk)
{
    LibraryFixture fixture;
    fixture.AddGallery("bmp\\g", "G");
    fixture.AddBmp("bmp\\g", "00000000", detest::Picture(8, 8), "Pump");
    detest::WriteText(fixture.Folder("bmp\\g") / "00000001.txt", "Orphan text\r\n");
    fixture.AddGallery("bml\\t", "T");
    CQuObject object(OBJ_KIND_SYMBOL, {0, 0, 8, 8});
    fixture.AddBml("bml\\t", "00000000", object, "Lamp");
    CSymbolLibrary library(fixture.m_settings, 'a');

    // No gallery has been loaded at this point, so the answer can only come from the files.
    EXPECT_TRUE(library.IsSymbolTextUsed("bmp\\g", "Pump"));
    EXPECT_FALSE(library.IsSymbolTextUsed("bmp\\g", "pump")) << "names compare exactly";
    EXPECT_FALSE(library.IsSymbolTextUsed("bmp\\g", "Orphan text"))
        << "a text without a picture is no symbol";
    EXPECT_TRUE(library.IsSymbolTextUsed("bml\\t", "Lamp"));
    EXPECT_FALSE(library.IsSymbolTextUsed("bmp\\missing", "Pump"));
    // The path would end at the gallery that does hold "Pump"; the step up in it is enough to make
    // the answer false.
    EXPECT_FALSE(library.IsSymbolTextUsed("bmp\\..\\bmp\\g", "Pump"));
}

} // namespace
