// The records a transfer rewrites besides the objects: background streams,
// user character sets and the display title.
#include "devicelink/transfersteps.h"
#include "devicelink/usercharset.h"
#include "devicelink/usercharset_read.h"
#include "hostapi/charsetrecords.h"
#include "hostapi/displayrecords.h"
#include "hostapi/parleaf.h"
#include "hostapi/parset.h"
#include "model/displaypage.h"
#include "model/quobject.h"
#include "tests/support/devicerig.h"

#include <gtest/gtest.h>

namespace {

TEST(BackgroundStream, RowsBecomeTheirCodesPlusOneEndedByZero)
{
    // A grid of 3 columns and 5 rows.
    const struct
    {
        const char* what;
        std::vector<std::uint8_t> codes;
        int titleRows;
        // Four of the five rows appear, each ended by 0. In the second case rows 2 and 3 hold 0 4
        // 0 and 7 0 2, which become 1 5 0 and 8 1 3 0: adding one keeps an empty cell inside a row
        // apart from the end of the row.
        std::vector<int> expected;
    } cases[] = {
        {"empty rows are single zeros", std::vector<std::uint8_t>(15, 0), 2, {0, 0, 0, 0}},
        {"a row stops at its last code",
         {0, 0, 0, 0, 0, 0, 0, 4, 0, 7, 0, 2, 0, 0, 0},
         2,
         {0, 0, 1, 5, 0, 8, 1, 3, 0}},
        {"the last row is not written", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 9}, 2, {0, 0, 0, 0}},
        {"a title of one row shifts nothing",
         {0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         1,
         {0, 4, 0, 0, 0}},
        {"codes the buffer lacks are empty", {0, 0, 0, 0, 0, 0, 5}, 2, {0, 0, 6, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(transfer::BackgroundStream(c.codes, 3, 5, c.titleRows), c.expected) << c.what;
}

CCharPattern Pattern(std::uint8_t seed)
{
    CCharPattern::Rows rows{};
    // The sum wraps at 256: seed 200 gives 3400, so the rows run from 72 to 79, and seed 201
    // starts at 89. Since 17 is odd, no two seeds share a first row.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<std::uint8_t>(seed * 17 + i);
    return CCharPattern(rows);
}

std::unique_ptr<CUserCharSet> MakeSet(int number, int patterns)
{
    auto charSet = std::make_unique<CUserCharSet>(8, 8, number);
    // Pattern j has the seed number + j, as in AddSetRecord, so a set and a record of the same
    // number agree in their leading patterns.
    for (int j = 0; j < patterns; ++j)
        charSet->AddPattern(Pattern(static_cast<std::uint8_t>(number + j)));
    return charSet;
}

// A set record as the host keeps it, with its patterns' bytes.
CBP_CharSet* AddSetRecord(CParList& list, int number, int patterns)
{
    auto* record = list.AppendNew<CBP_CharSet>();
    record->SetNumber(number);
    record->SetCount(patterns);
    std::vector<std::uint8_t> block;
    for (int j = 0; j < patterns; ++j) {
        auto* character = record->GetCharList()->AppendNew<CCharacter2Pixel>();
        // Character numbers count from one and offsets from zero: the third character has number 3
        // and its bytes start at 16.
        character->SetCharNumber(j + 1);
        character->SetByteOffset(j * 8);
        const CCharPattern pattern = Pattern(static_cast<std::uint8_t>(number + j));
        block.insert(block.end(), pattern.GetRows().begin(), pattern.GetRows().end());
    }
    // The total has to agree with the block, eight bytes per pattern.
    record->GetPixels()->SetByteTotal(static_cast<int>(block.size()));
    record->GetPixels()->SetBlock(block);
    return record;
}

class UserSetRecords : public testing::Test
{
  protected:
    // m_list points into m_set, which owns the records; it is valid as long as that structure
    // stays in the set.
    UserSetRecords() { m_list = m_set.AppendNew<CBP_UserCharSets>()->GetSetList(); }

    void Write()
    {
        // The sets are passed as plain pointers in the order 200, 201; m_sets keeps the ownership.
        const CUserCharSet* sets[] = {m_sets[0].get(), m_sets[1].get()};
        transfer::WriteUserCharSets(m_set, sets);
    }
    // What the device gives back for every character of a set.
    std::vector<CCharPattern> ReadBack(int number) const
    {
        for (const auto& charSet : ReadUserCharSets(m_set)) {
            if (charSet->GetSetNumber() == number)
                return charSet->GetPatternList();
        }
        // A set that is absent reads as no patterns, so comparing it with a filled set fails.
        return {};
    }

    CPSet m_set;
    CParList* m_list = nullptr;
    std::unique_ptr<CUserCharSet> m_sets[2] = {MakeSet(200, 3), MakeSet(201, 2)};
};

TEST_F(UserSetRecords, NewPatternsAreAppendedAfterTheOldCharacters)
{
    AddSetRecord(*m_list, 1, 2);
    AddSetRecord(*m_list, 100, 1);
    // The record holds the first two of the three patterns in m_sets[0], so one is left to append.
    CBP_CharSet* set200 = AddSetRecord(*m_list, 200, 2);
    // Kept as an address: the same pointer after the write shows that the record was extended and
    // not rebuilt with equal content.
    const CPar* oldFirst = set200->GetCharList()->GetChild(0);
    const std::string before = m_set.WritePcSetToMemory(ParFileMode::Byte);

    Write();
    EXPECT_EQ(set200->GetCharList()->GetChild(0), oldFirst) << "the old records stay";
    ASSERT_EQ(set200->GetCharList()->GetChildCount(), 3);
    const auto* added = dynamic_cast<const CCharacter2Pixel*>(set200->GetCharList()->GetChild(2));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetCharNumber(), 3);
    // Two patterns of eight bytes come before it; with the third the block has 24.
    EXPECT_EQ(added->GetByteOffset(), 16);
    EXPECT_EQ(set200->GetCount(), 3);
    EXPECT_EQ(set200->GetPixels()->GetByteTotal(), 24);
    EXPECT_EQ(ReadBack(200), m_sets[0]->GetPatternList());
    EXPECT_EQ(ReadBack(201), m_sets[1]->GetPatternList()) << "a set the file lacked is made";
    // The three records from above and the new one for set 201.
    EXPECT_EQ(m_list->GetChildCount(), 4);

    // Sets 1 and 100 keep their text in the file.
    const std::string after = m_set.WritePcSetToMemory(ParFileMode::Byte);
    // Cuts the text from a set's number line to the next structure header. The line break in the
    // search text keeps number 1 from matching 100.
    const auto block = [](const std::string& file, const char* number) {
        const std::size_t at = file.find(std::string("int @number ") + number + "\n");
        return file.substr(at, file.find("struc 536", at) - at);
    };
    EXPECT_EQ(block(after, "1"), block(before, "1"));
    EXPECT_EQ(block(after, "100"), block(before, "100"));
}

TEST_F(UserSetRecords, AMalformedRecordIsMadeAnewAndExtraCharactersGo)
{
    // Both records hold more characters than their sets, five against three and four against two,
    // so the write has to drop some as well as mend the damage.
    CBP_CharSet* set200 = AddSetRecord(*m_list, 200, 5);
    set200->EraseChild(5); // no pixel record
    CBP_CharSet* set201 = AddSetRecord(*m_list, 201, 4);
    set201->GetCharList()->InsertNew<CPInt>(0, 9); // not a character record
    Write();
    EXPECT_EQ(ReadBack(200), m_sets[0]->GetPatternList());
    EXPECT_EQ(ReadBack(201), m_sets[1]->GetPatternList());
    // Still two: a record made anew replaces the damaged one instead of standing beside it.
    EXPECT_EQ(m_list->GetChildCount(), 2);
}

TEST_F(UserSetRecords, WithoutAStructureOneIsMadeForSetsWithPatterns)
{
    CPSet set;
    // With no patterns in set 201, a single record is expected, the one for set 200.
    m_sets[1] = MakeSet(201, 0);
    const CUserCharSet* sets[] = {m_sets[0].get(), m_sets[1].get()};
    transfer::WriteUserCharSets(set, sets);
    std::vector<CPSidStruc*> records;
    set.GetPSidStrucList(parid::SidCharSet, records, true);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->GetIntField(0), 200);
    // Character 3 is the pattern at index 2, whose seed is 200 + 2.
    const CCharPattern::Rows third = Pattern(202).GetRows();
    EXPECT_EQ(set.GetCharInfo(3, 200), std::vector<std::uint8_t>(third.begin(), third.end()));
}

class DisplayTitle : public testing::Test
{
  protected:
    DisplayTitle()
    {
        edit.ResetPages();
        m_list = m_set.AppendNew<CPListWHead>();
        m_head = m_list->AppendNew<CBP_DisplayHead>();
        // Numbers 1 and 2 of list 315 are taken and the head uses 1, which makes 3 the first free
        // number.
        m_set.SetUniText({315, 1}, u"STATION 1");
        m_set.SetUniText({315, 2}, u"BAY 3");
        m_head->SetTitle({315, 1});
    }

    void Export(const std::string& title)
    {
        // The title is not handed to the export: it is put into the first object of the first
        // page, and the export takes it from there.
        edit.Pages().GetPage(0)->GetObjectAt(0)->SetText(CDisplayPage::FitLineText(title, 14));
        edit.Transfer().ExportDisplayTitle(m_set, *m_list, m_numbers);
    }

    detest::DeviceRig edit;
    CPSet m_set;
    CPListWHead* m_list = nullptr;
    CBP_DisplayHead* m_head = nullptr;
    UniTextNumbers m_numbers;
};

TEST_F(DisplayTitle, TheSameTitleChangesNothing)
{
    // Comparing the whole written set also catches a spare text or a changed number that the head
    // alone would not show.
    const std::string before = m_set.WritePcSetToMemory(ParFileMode::Byte);
    Export("STATION 1");
    EXPECT_EQ(m_set.WritePcSetToMemory(ParFileMode::Byte), before);
}

TEST_F(DisplayTitle, AnotherTitleTakesItsNumberOrTheFirstFreeOne)
{
    // This text already exists as number 2, so the head is pointed at it and no text is added.
    Export("BAY 3");
    EXPECT_EQ(m_head->GetTitle(), (tTextRef{315, 2}));
    Export("NEW");
    EXPECT_EQ(m_head->GetTitle(), (tTextRef{315, 3}));
    EXPECT_EQ(m_set.GetUniText({315, 3}), u"NEW");
    // The title no longer uses number 1, yet its text stays and its number was not given to the
    // new title.
    EXPECT_EQ(m_set.GetUniText({315, 1}), u"STATION 1");
}

TEST_F(DisplayTitle, AHeadOfAnotherClassIsLeftAlone)
{
    // m_head must not be used after this, as its record has left the list. The plain structure put
    // in its place is what the export finds as the head.
    m_list->EraseChild(0);
    m_list->InsertChild(0, std::make_unique<CPSidStruc>(541, 40));
    const std::string before = m_set.WritePcSetToMemory(ParFileMode::Byte);
    Export("NEW");
    EXPECT_EQ(m_set.WritePcSetToMemory(ParFileMode::Byte), before);
}

} // namespace
