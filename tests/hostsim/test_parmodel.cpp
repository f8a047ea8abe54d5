// The parameter tree as the loader and the transfer use it: navigation,
// records by structure id, user characters, universal texts and the stamp.
#include "hostapi/charsetrecords.h"
#include "hostapi/displayrecords.h"
#include "hostapi/parleaf.h"
#include "hostapi/parset.h"

#include <gtest/gtest.h>

namespace {

// A user set record of 8 x 8 patterns as the transfer writes it.
CBP_CharSet* AddCharSet(CPSet& set, int number, const std::vector<std::uint8_t>& block, int charCount)
{
    // Each call adds a container of its own to the set, with one record in it. Width and height
    // are left at the record's defaults, and the 8-byte patterns in the tests below rely on these
    // being 8 x 8.
    auto* container = set.AppendNew<CBP_UserCharSets>();
    auto* record = container->GetSetList()->AppendNew<CBP_CharSet>();
    record->SetNumber(number);
    record->SetCount(charCount);
    // Character numbers start at one while offsets start at zero: with two characters, number 1
    // reads from byte 0 and number 2 from byte 8.
    for (int j = 0; j < charCount; ++j) {
        auto* character = record->GetCharList()->AppendNew<CCharacter2Pixel>();
        character->SetCharNumber(j + 1);
        character->SetByteOffset(j * 8);
    }
    record->GetPixels()->SetByteTotal(static_cast<int>(block.size()));
    record->GetPixels()->SetBlock(block);
    return record;
}

TEST(ParModel, RecordsAreFoundByStructureIdAndTheirListsByParent)
{
    // Builds set, display list, head and two backgrounds, so the backgrounds lie one level below
    // the set's direct children. The depth checks further down depend on that.
    CPSet set;
    auto* display = set.AppendNew<CPListWHead>();
    display->AppendNew<CBP_DisplayHead>()->SetLevel(3);
    auto* page1 = display->AppendNew<CBP_Background>();
    auto* page2 = display->AppendNew<CBP_Background>();

    std::vector<CPSidStruc*> backgrounds;
    set.GetPSidStrucList(parid::SidBackground, backgrounds, true);
    ASSERT_EQ(backgrounds.size(), 2u);
    EXPECT_EQ(backgrounds[0], page1);
    EXPECT_EQ(backgrounds[1], page2);
    // A record found by id leads back to its siblings: its parent is the display list, and from
    // there the head tells which display it belongs to.
    auto* parent = dynamic_cast<CPListWHead*>(backgrounds[1]->GetParent());
    ASSERT_EQ(parent, display);
    EXPECT_TRUE(parent->GetHead()->IsClass(parid::ClassDisplayHead));

    std::vector<CPSidStruc*> shallow;
    // With false the search stays among the set's direct children. The only one is the display
    // list, so nothing is found.
    set.GetPSidStrucList(parid::SidBackground, shallow, false);
    EXPECT_TRUE(shallow.empty());
    // The single lookup goes down into lists as well and returns the first match in tree order.
    EXPECT_EQ(set.GetPSidStruc(parid::SidBackground), page1);
}

TEST(ParModel, InsertingAndErasingKeepTheOrder)
{
    CParList list;
    list.AppendNew<CPInt>(1);
    list.AppendNew<CPInt>(3);
    // The first argument is the index, the second the value. The list goes from 1 3 to 1 2 3, then
    // 99 is past the end and appends 4, and -5 is taken as the front for 0. Each value then equals
    // its index.
    list.InsertNew<CPInt>(1, 2);
    list.InsertNew<CPInt>(99, 4);
    list.InsertNew<CPInt>(-5, 0);
    ASSERT_EQ(list.GetChildCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<CPInt*>(list.GetChild(i))->Get(), i);
    // Inserting clamps a bad index but erasing refuses it: with five children the last valid index
    // is 4.
    EXPECT_FALSE(list.EraseChild(5));
    EXPECT_TRUE(list.EraseChild(0));
    // Erasing the first child moves the others down by one, and they keep the list as their
    // parent.
    EXPECT_EQ(static_cast<CPInt*>(list.GetChild(0))->Get(), 1);
    EXPECT_EQ(list.GetChild(0)->GetParent(), &list);
    EXPECT_EQ(list.GetChild(-1), nullptr);
}

TEST(ParModel, CharInfoReadsThroughTheCharacterRecordsOffset)
{
    CPSet set;
    std::vector<std::uint8_t> block(16);
    // Bytes run from 1 to 16, so character 2 at offset 8 must give 9 to 16. No value repeats, so a
    // wrong offset can't pass by chance.
    for (int i = 0; i < 16; ++i)
        block[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + 1);
    CBP_CharSet* record = AddCharSet(set, 201, block, 2);
    EXPECT_EQ(set.GetCharInfo(2, 201), std::vector<std::uint8_t>(block.begin() + 8, block.end()));
    // An unknown character and an unknown set both give an empty vector, not an error.
    EXPECT_TRUE(set.GetCharInfo(3, 201).empty());
    EXPECT_TRUE(set.GetCharInfo(1, 200).empty());

    // Sizes and offsets that lie must not reach outside the block.
    static_cast<CCharacter2Pixel*>(record->GetCharList()->GetChild(1))->SetByteOffset(9);
    // Eight bytes from offset 9 would end at 17, one past the 16-byte block. The whole pattern is
    // dropped, not cut short.
    EXPECT_TRUE(set.GetCharInfo(2, 201).empty());
    static_cast<CCharacter2Pixel*>(record->GetCharList()->GetChild(1))->SetByteOffset(-8);
    EXPECT_TRUE(set.GetCharInfo(2, 201).empty());
    // Character 1 still has the valid offset 0, so here the size alone makes the read too long.
    record->SetHeight(100000);
    EXPECT_TRUE(set.GetCharInfo(1, 201).empty());
}

TEST(ParModel, CharInfoKnowsRecordsByClassWhateverTheirStructureId)
{
    CPSet set;
    // The first number after struc is the structure id, the second the class. The set, character
    // and pixel records carry the ids 999, 998 and 997, so a lookup that went by structure id
    // would find none of them.
    set.ReadPcSetFromMemory(
        "#DPS 1 byte\nroot {\n  struc 535 369 {\n    list 11 {\n      struc 999 255 {\n"
        "        int 201\n        int 8\n        int 8\n        int 1\n        list 11 {\n"
        "          struc 998 171 {\n            int 1\n            int 0\n          }\n"
        "        }\n        struc 997 1533 {\n          int 1\n          int 8\n"
        "          bytes 8 0102030405060708\n        }\n      }\n    }\n  }\n}\n",
        ParFileMode::Byte);
    EXPECT_EQ(set.GetCharInfo(1, 201), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(ParModel, CharInfoOfAWiderPatternIsColumnMajor)
{
    CPSet set;
    std::vector<std::uint8_t> block(32);
    for (int i = 0; i < 32; ++i)
        block[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    // At one bit a pixel, 16 x 8 pixels take 16 bytes, so offset 16 selects the second half of the
    // block. It comes back in stored order, without rearranging.
    CBP_CharSet* record = AddCharSet(set, 200, block, 1);
    record->SetWidth(16);
    record->SetHeight(8);
    static_cast<CCharacter2Pixel*>(record->GetCharList()->GetChild(0))->SetByteOffset(16);
    EXPECT_EQ(set.GetCharInfo(1, 200), std::vector<std::uint8_t>(block.begin() + 16, block.end()));
}

TEST(ParModel, UniversalTextsAreVisibleAtOnceAndNumberedFromOne)
{
    CPSet set;
    // Without the create flag a missing directory stays missing, and its first free number is 1.
    EXPECT_EQ(set.GetUniTextDirEntry(800, false), nullptr);
    EXPECT_EQ(set.GetFreeUniTextNr(315), 1);
    CUniTextDir* dir = set.GetUniTextDirEntry(315, true);
    ASSERT_NE(dir, nullptr);
    EXPECT_TRUE(dir->IsEmpty());
    // The directory fetched above is not fetched again: the later size check reads these texts
    // through the same pointer.
    set.SetUniText({315, 1}, u"A");
    set.SetUniText({315, 3}, u"C");
    set.SetUniText({315, 0xFFFF}, u"editor");
    EXPECT_EQ(dir->GetTexts().size(), 3u);
    // The free number is the lowest gap, not the highest number plus one. With 1, 3 and 0xFFFF in
    // use it is 2, and once 2 is filled it is 4.
    EXPECT_EQ(set.GetFreeUniTextNr(315), 2);
    set.SetUniText({315, 2}, u"B");
    EXPECT_EQ(set.GetFreeUniTextNr(315), 4);
    EXPECT_TRUE(set.ExistUniText({315, 3}));
    EXPECT_FALSE(set.ExistUniText({316, 3}));
    EXPECT_EQ(set.GetUniText({315, 9}), u"");
    // 70000 does not fit in 16 bits, so even the create flag makes no directory for it.
    EXPECT_EQ(set.GetUniTextDirEntry(70000, true), nullptr);
}

// Stands in for the clock, so the tool line in the written file can be compared as fixed text.
void FixedStamp(tParTime& time)
{
    time.seconds = 1714557600;
    time.milliseconds = 42;
}

TEST(ParModel, ToolInfoStampsTheNextWriteOnly)
{
    CPSet set;
    // The stamp is set on the class, not on one set, so it is shared by all sets. The write on the
    // next line has to use it up before the second set is written.
    CPar::SetToolInfo("Tool", "V1", &FixedStamp, "ERR.TXT");
    const std::string first = set.WritePcSetToMemory(ParFileMode::Byte);
    EXPECT_NE(first.find("tool \"Tool\" \"V1\" 1714557600 42 \"ERR.TXT\"\n"), std::string::npos);

    CPSet other;
    other.ReadPcSetFromMemory("#DPS 1 byte\ntool \"Old\" \"V0\" 5 6 \"E\"\nroot {\n}\n", ParFileMode::Byte);
    EXPECT_NE(other.WritePcSetToMemory(ParFileMode::Byte).find("tool \"Old\" \"V0\" 5 6 \"E\""),
              std::string::npos)
        << "without a new stamp the file keeps its own";
}

TEST(ParModel, RecordFieldsOfTheWrongKindReadAsZeroAndAreNotWritten)
{
    CBP_Background background;
    // Replaces the third field, which holds the run list, with a string. The accessor must then
    // return null instead of treating the string as a list.
    background.EraseChild(2);
    background.AppendNew<CPStr>("not a list");
    EXPECT_EQ(background.GetRunList(), nullptr);
    // There is no list to take the runs, so the call changes nothing and the count stays at zero
    // too.
    background.SetRuns({1, 2});
    EXPECT_TRUE(background.GetRuns().empty());
    EXPECT_EQ(background.GetCount(), 0);
    EXPECT_EQ(background.GetTextRefField(7), tTextRef{});
}

} // namespace
