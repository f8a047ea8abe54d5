// Reading the user sets 200 and 201 and page backgrounds from a parameter
// set, including the malformed forms a file may hold.
#include "devicelink/usercharset_read.h"
#include "hostapi/charsetrecords.h"
#include "hostapi/displayrecords.h"
#include "hostapi/parleaf.h"
#include "hostapi/parset.h"
#include "hostsim/samplepatterns.h"

#include <gtest/gtest.h>

namespace {

// Builds user character sets in memory, sometimes damages their records, and compares what
// ReadUserCharSets returns with patterns recomputed from set number and index. The fixture's tests
// append sets to a list inside m_set, change records through the returned pointers and only then
// read. The background tests need no fixture: they pass a run list or a foreign record to
// DecodeBackground and compare the whole grid of codes.
hostsim::Pattern PatternOf(int set, int j)
{
    // Byte 1 tells a test which character it got back. The cast wraps, so indexes 256 to 299
    // repeat the bytes of 0 to 43.
    return {static_cast<std::uint8_t>(set), static_cast<std::uint8_t>(j), 0x42, 0, 0, 0, 0, 0xFF};
}

class UserSetFile : public testing::Test
{
  protected:
    // Appends a set of count patterns; returns its record.
    CBP_CharSet* AddSet(int number, int count)
    {
        hostsim::SamplePatterns patterns(false);
        for (int j = 0; j < count; ++j)
            patterns.CodeOf(PatternOf(number, j));
        patterns.WriteSetRecord(m_list, number);
        // The cast is unchecked: it relies on the set record just written being the last child of
        // the list.
        return static_cast<CBP_CharSet*>(m_list.GetChild(m_list.GetChildCount() - 1));
    }
    std::vector<std::unique_ptr<CUserCharSet>> Read() { return ReadUserCharSets(m_set); }

    CPSet m_set;
    // Refers into m_set, so it must stay declared after it: members are initialised in declaration
    // order.
    CParList& m_list = *m_set.AppendNew<CBP_UserCharSets>()->GetSetList();
};

void ExpectPatterns(const CUserCharSet& set, int number, int count)
{
    EXPECT_EQ(set.GetSetNumber(), number);
    // A failed assertion leaves only this helper, not the calling test, but it keeps the loop from
    // indexing patterns that are not there.
    ASSERT_EQ(set.GetPatternCount(), count) << "set " << number;
    for (int j = 0; j < count; ++j) {
        const hostsim::Pattern expected = PatternOf(number, j);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), set.GetPattern(j))) << number << ":" << j;
    }
}

TEST_F(UserSetFile, GivesSets200And201InThatOrderWhateverTheFileHolds)
{
    AddSet(1, 3);
    AddSet(201, 4);
    AddSet(150, 2);
    AddSet(200, 5);
    AddSet(200, 1); // a second set 200 is not the device's
    const auto sets = Read();
    ASSERT_EQ(sets.size(), 2u);
    ExpectPatterns(*sets[0], 200, 5);
    ExpectPatterns(*sets[1], 201, 4);
}

TEST_F(UserSetFile, MissingOrUnusableSetsComeBackEmpty)
{
    // Covers two cases in one read: set 200 is present with a width other than 8, and set 201 is
    // absent.
    AddSet(200, 3)->SetWidth(6);
    const auto sets = Read();
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0]->GetSetNumber(), 200);
    EXPECT_EQ(sets[0]->GetPatternCount(), 0);
    EXPECT_EQ(sets[1]->GetSetNumber(), 201);
    EXPECT_EQ(sets[1]->GetPatternCount(), 0);
    EXPECT_EQ(sets[1]->GetWidth(), 8);
}

TEST_F(UserSetFile, KeepsTheFirst255CharactersOfALargerSet)
{
    AddSet(201, 300);
    const auto sets = Read();
    EXPECT_EQ(sets[1]->GetPatternCount(), CUserCharSet::kMaxPatterns);
    // Index 254 is the last one kept, and its own number in byte 1 shows that the tail was cut,
    // not the start.
    EXPECT_EQ(sets[1]->GetPattern(254)[1], 254);
}

TEST_F(UserSetFile, AChildThatIsNoCharacterGivesAnEmptyPattern)
{
    CParList* chars = AddSet(200, 3)->GetCharList();
    // The list is now character 0, the integer, character 1, character 2, so the third character
    // stands at index 3.
    chars->InsertNew<CPInt>(1, 7);
    // A character record whose number is not an integer.
    auto* third = dynamic_cast<CPSidStruc*>(chars->GetChild(3));
    ASSERT_NE(third, nullptr);
    third->EraseChild(0);
    third->InsertNew<CPBool>(0, true);
    const auto sets = Read();
    ASSERT_EQ(sets[0]->GetPatternCount(), 4);
    EXPECT_EQ(sets[0]->GetPattern(0)[1], 0);
    EXPECT_TRUE(sets[0]->GetPatternList()[1].IsEmpty());
    // The integer still takes up code 1, so the characters after it move up by one.
    EXPECT_EQ(sets[0]->GetPattern(2)[1], 1);
    EXPECT_TRUE(sets[0]->GetPatternList()[3].IsEmpty());
}

// A listed character's pattern is the one the first record of its number
// points at, wherever that record stands; an offset past the pixel block
// gives an empty pattern.
TEST_F(UserSetFile, ACharacterReadsThroughTheFirstRecordOfItsNumber)
{
    CParList* chars = AddSet(200, 4)->GetCharList();
    const auto character = [&](int i) { return static_cast<CCharacter2Pixel*>(chars->GetChild(i)); };
    // The second record already has number 2, so index 3 must read the second pattern, not its
    // own.
    character(3)->SetCharNumber(2);
    // Four patterns of eight bytes fill offsets 0 to 31, so 32 is the first offset past the block.
    character(2)->SetByteOffset(4 * 8);
    const auto sets = Read();
    ASSERT_EQ(sets[0]->GetPatternCount(), 4);
    const hostsim::Pattern first = PatternOf(200, 0);
    const hostsim::Pattern second = PatternOf(200, 1);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), sets[0]->GetPattern(0)));
    EXPECT_TRUE(std::equal(second.begin(), second.end(), sets[0]->GetPattern(1)));
    EXPECT_TRUE(sets[0]->GetPatternList()[2].IsEmpty());
    EXPECT_TRUE(std::equal(second.begin(), second.end(), sets[0]->GetPattern(3)));
}

struct BackgroundCase
{
    const char* name;
    // A 0 ends a row and any other value is a code plus one: 0, 5, 6, 0, 0 gives an empty row,
    // then codes 4 and 5, then another empty row.
    std::vector<int> runs;
    std::vector<std::uint8_t> grid; // 3 columns x 3 rows
};

class Background : public testing::TestWithParam<BackgroundCase>
{
};

TEST_P(Background, DecodesRowsFromTheRunList)
{
    CBP_Background record;
    record.SetRuns(GetParam().runs);
    EXPECT_EQ(DecodeBackground(&record, 3, 3), GetParam().grid);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Background,
    testing::Values(BackgroundCase{"EmptyRowsAndARow", {0, 5, 6, 0, 0}, {0, 0, 0, 4, 5, 0, 0, 0, 0}},
                    BackgroundCase{"RowsNotGivenStayEmpty", {2, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
                    BackgroundCase{"LongRowIsCut", {1, 2, 3, 4, 5, 0, 7, 0}, {0, 1, 2, 6, 0, 0, 0, 0, 0}},
                    BackgroundCase{"ExtraRowsAreDropped", {0, 0, 0, 9, 9, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
                    BackgroundCase{
                        "NoCodeValuesLeaveEmptyCells", {300, -4, 256, 0}, {0, 0, 255, 0, 0, 0, 0, 0, 0}},
                    BackgroundCase{"NoEndMark", {3, 3}, {2, 2, 0, 0, 0, 0, 0, 0, 0}}),
    [](const testing::TestParamInfo<BackgroundCase>& test) { return test.param.name; });

TEST(BackgroundRecord, OfAnotherClassGivesAnEmptyGrid)
{
    CPSidStruc other(parid::SidBackground, 99);
    other.AppendNew<CPInt>(200);
    other.AppendNew<CPInt>(1);
    // Read as a run, this 5 would put code 4 in the first cell, so the zeros expected below show
    // that the list is ignored.
    other.AppendNew<CParList>()->AppendNew<CPInt>(5);
    EXPECT_EQ(DecodeBackground(&other, 2, 1), (std::vector<std::uint8_t>{0, 0}));
    EXPECT_EQ(DecodeBackground(nullptr, 2, 1), (std::vector<std::uint8_t>{0, 0}));
}

} // namespace
