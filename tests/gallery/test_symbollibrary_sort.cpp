// The orders of the symbols and the selection that each gallery keeps.
#include "gallery/gallerysort.h"
#include "platform/mbcscompare.h"
#include "tests/gallery/libraryfixture.h"
#include "tests/support/scopedcodepage.h"

#include <gtest/gtest.h>

namespace {

using detest::LibraryFixture;

// A static gallery "bmp\s" of the given (name, width, height) symbols.
void AddSymbols(LibraryFixture& fixture, const std::vector<std::tuple<std::string, int, int>>& symbols)
{
    fixture.AddGallery("bmp\\s", "S");
    int n = 0;
    // The numbered base names make the folder order the order given, which decides between equal
    // sort keys.
    for (const auto& [name, width, height] : symbols)
        fixture.AddBmp("bmp\\s", plat::Format("%08d", n++), detest::Picture(width, height), name);
    fixture.m_settings.m_strSelGallery = "bmp\\s";
}

TEST(SortItems, ByNameOrByAreaInEitherDirection)
{
    LibraryFixture fixture;
    // The areas are 128, 64, 256 and 128, so pump and Bar tie by area and the name decides;
    // descending order turns the tie round as well.
    AddSymbols(fixture, {{"pump", 16, 8}, {"Arrow", 8, 8}, {"valve", 16, 16}, {"Bar", 8, 16}});
    struct Order
    {
        bool byName;
        bool ascending;
        std::vector<std::string> texts;
    };
    const Order orders[] = {
        {true, true, {"Arrow", "Bar", "pump", "valve"}},
        {true, false, {"valve", "pump", "Bar", "Arrow"}},
        {false, true, {"Arrow", "Bar", "pump", "valve"}}, // 8 x 8 first; equal areas by name
        {false, false, {"valve", "pump", "Bar", "Arrow"}},
    };
    CSymbolLibrary library(fixture.m_settings, 'a');
    ASSERT_TRUE(library.LoadGallery());
    for (const Order& order : orders) {
        // SortItems takes no order as argument: it goes by these settings, which the library sees
        // although they change after its construction.
        fixture.m_settings.m_bGalByName = order.byName;
        fixture.m_settings.m_bGalAscending = order.ascending;
        // A sort can put another symbol at index 1, so the text identifies the selected one. After
        // the second row pump is at 1; the third row moves it to 2 and the selection must go
        // along.
        library.SetSel(1);
        const std::string selected = library.GetSelectedItem()->strText;
        ASSERT_TRUE(library.SortItems());
        EXPECT_EQ(fixture.ItemTexts(library), order.texts) << order.byName << order.ascending;
        ASSERT_TRUE(library.GetSelectedItem());
        EXPECT_EQ(library.GetSelectedItem()->strText, selected) << "the selection follows its symbol";
    }
}

TEST(SortItems, ComparesTheFirstEightyCharactersButKeepsWholeNames)
{
    LibraryFixture fixture;
    // The two names differ at character 81 alone. Compared whole, longB would come first; cut to
    // 80 they are equal and longA stays ahead as file 00000000.
    const std::string longA = std::string(80, 'x') + "b";
    const std::string longB = std::string(80, 'x') + "a";
    AddSymbols(fixture, {{longA, 8, 8}, {longB, 8, 8}, {"y", 8, 8}});
    CSymbolLibrary library(fixture.m_settings, 'a');
    ASSERT_TRUE(library.LoadGallery());
    EXPECT_EQ(fixture.ItemTexts(library), (std::vector<std::string>{longA, longB, "y"}))
        << "equal keys keep the order of the folder, and the names stay whole";
}

TEST(SortItems, TextsCompareWithoutCaseAndDoubleByteCharactersWhole)
{
    EXPECT_EQ(plat::CompareNoCase("ABC", "abc"), 0);
    // '_' is 0x5F, between 'Z' (0x5A) and 'z' (0x7A), so folding to upper case would turn this
    // result round.
    EXPECT_LT(plat::CompareNoCase("a_b", "aZb"), 0) << "letters fold to lower case: '_' < 'z'";
    EXPECT_LT(plat::CompareNoCase("ab", "abc"), 0);
    // Bytes compare as unsigned: as a signed char 0xC4 would be negative and come before 'Z'.
    EXPECT_GT(plat::CompareNoCase("\xC4", "Z"), 0) << "no folding beyond A to Z";
    const detest::ScopedCodePage cp(932);
    // 0x83 0x41 is one character: above every single byte, even 0xDF.
    EXPECT_GT(plat::CompareNoCase("\x83\x41", "\xDF"), 0);
    EXPECT_LT(plat::CompareNoCase("\x83\x41", "\x83\x42"), 0);
    // The key is cut by characters: 79 letters and one double-byte character are 80 characters in
    // 81 bytes, and the z falls away. A cut at 80 bytes would leave half a character.
    EXPECT_EQ(SortKey(std::string(79, 'a') + "\x83\x41" + "z"), std::string(79, 'a') + "\x83\x41");
}

TEST(Selection, EachGalleryGetsItsSelectionBack)
{
    LibraryFixture fixture;
    fixture.AddGallery("bmp\\a", "A");
    fixture.AddGallery("bmp\\b", "B");
    for (int i = 0; i < 3; ++i) {
        fixture.AddBmp("bmp\\a", plat::Format("%08d", i), detest::Picture(8, 8), "a" + std::to_string(i));
        fixture.AddBmp("bmp\\b", plat::Format("%08d", i), detest::Picture(8, 8), "b" + std::to_string(i));
    }
    CSymbolLibrary library(fixture.m_settings, 'a');
    std::vector<int> told;
    library.m_onSelectionChanged = [&] { told.push_back(library.m_nSel); };
    ASSERT_TRUE(library.ScanGalleries());

    fixture.m_settings.m_strSelGallery = "bmp\\a";
    ASSERT_TRUE(library.LoadGallery());
    library.SetSel(2);
    fixture.m_settings.m_strSelGallery = "bmp\\b";
    ASSERT_TRUE(library.LoadGallery());
    EXPECT_EQ(library.m_nSel, -1);
    library.SetSel(1);
    // A toggle keeps its way back in m_strLastGallery; the selections stay where they belong.
    library.m_strLastGallery = "bmp\\a";
    fixture.m_settings.m_strSelGallery = "bmp\\a";
    ASSERT_TRUE(library.LoadGallery());
    EXPECT_EQ(library.m_nSel, 2);
    fixture.m_settings.m_strSelGallery = "bmp\\b";
    ASSERT_TRUE(library.LoadGallery());
    EXPECT_EQ(library.m_nSel, 1);
    // Each load tells twice: -1 first, then the selection restored, which is -1 on a first visit.
    // The last two loads thus give -1, 2 and -1, 1; the 2 and 1 before them come from SetSel.
    EXPECT_EQ(told, (std::vector<int>{-1, -1, 2, -1, -1, 1, -1, 2, -1, 1}));

    // A remembered symbol that is gone is no selection.
    for (int i = 1; i < 3; ++i) {
        // The pictures of a1 and a2 go while gallery b is loaded, so one symbol is left in a; the
        // selection is not moved to that one.
        std::filesystem::remove(fixture.Folder("bmp\\a") / plat::Format("%08d.bmp", i));
    }
    fixture.m_settings.m_strSelGallery = "bmp\\a";
    ASSERT_TRUE(library.LoadGallery());
    EXPECT_EQ(library.m_nSel, -1);
}

} // namespace
