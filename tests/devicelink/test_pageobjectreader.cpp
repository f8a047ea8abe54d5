// Reading one page's position/object record pairs into display objects,
// with the malformed pairs a parameter file may hold.
#include "devicelink/pageobjectreader.h"
#include "devicelink/usercharset.h"
#include "hostapi/displayrecords.h"
#include "hostapi/dorecords.h"
#include "hostapi/parleaf.h"
#include "hostapi/parset.h"
#include "model/displaypage.h"
#include "model/quobject.h"
#include "tests/devicelink/devicehostfixture.h"

#include <climits>

namespace {

// Builds a page's parameter records by hand in memory and runs BuildPageObjects over them, then
// checks the display objects and the values handed back. The fixture's list starts with a head and
// a background, and behind them come pairs of a position and an object record. Read starts at the
// first pair and keeps the number of failed pairs, the child where reading stopped and the running
// object counter. Positions are in cells of 8 pixels, expected rectangles in pixels.
struct Expected
{
    std::uint16_t kind;
    plat::Rect rect;
    std::uint32_t link;
};

class PageObjects : public devtest::DeviceHostTest
{
  protected:
    PageObjects()
    {
        // The level is set before ReadDOList, which takes the data objects of that level.
        Frame().m_env.m_nOperatingLevel = 1;
        EXPECT_TRUE(Frame().ReadDOList());
        auto symbols = std::make_unique<CUserCharSet>(8, 8, 201);
        // Rows 0 and 7 are full and row 1 holds j, so a rendered cell tells which pattern it came
        // from.
        for (int j = 0; j < 3; ++j)
            symbols->AddPattern(CCharPattern({0xFF, static_cast<std::uint8_t>(j), 0, 0, 0, 0, 0, 0xFF}));
        Frame().m_codes.m_arrUserCharSets.push_back(std::make_unique<CUserCharSet>(8, 8, 200));
        Frame().m_codes.m_arrUserCharSets.push_back(std::move(symbols));
        edit.ResetPages();
        // These two take children 0 and 1, which is why Read starts at 2.
        m_list->AppendNew<CBP_DisplayHead>()->SetLevel(1);
        m_list->AppendNew<CBP_Background>();
    }

    void Position(int column, int row)
    {
        auto* position = m_list->AppendNew<CBP_Position>();
        position->SetColumn(column);
        position->SetRow(row);
    }
    template <class T> T* At(int column, int row, int link = 0)
    {
        Position(column, row);
        T* record = m_list->AppendNew<T>();
        record->SetLink(link);
        return record;
    }
    CBP_AnimatedSymbol* Symbol(int column, int row, int width, int height, int states = 4)
    {
        auto* symbol = At<CBP_AnimatedSymbol>(column, row, 0x0205);
        symbol->SetWidth(width);
        symbol->SetHeight(height);
        symbol->SetStateCount(states);
        return symbol;
    }
    void Text(int column, int row, const std::u16string& text)
    {
        const tTextRef ref{parid::DirStaticTexts,
                           static_cast<std::uint16_t>(m_set.GetUniTextDirs().size() + 7)};
        m_set.SetUniText(ref, text);
        Position(column, row);
        m_list->AppendNew<CBP_StaticText>()->SetTextRef(ref);
    }

    // Reads from the first pair on; the index and counter handed back are kept.
    bool Read(int counter = 0)
    {
        m_child = 2;
        m_counter = counter;
        return Frame().Loader().BuildPageObjects(m_set, *m_list, m_failed, 0, m_child, m_counter);
    }
    const CQuObject& Object(int i) const { return *edit.Pages().GetPage(0)->GetObjectAt(i + 2); }
    int ObjectCount() const { return edit.Pages().GetPage(0)->GetObjectCount() - 2; }
    void ExpectObjects(const std::vector<Expected>& expected) const
    {
        ASSERT_EQ(ObjectCount(), static_cast<int>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const CQuObject& object = Object(static_cast<int>(i));
            EXPECT_EQ(object.GetKind(), expected[i].kind) << i;
            EXPECT_EQ(object.GetRect(), expected[i].rect) << i;
            EXPECT_EQ(object.GetLink(), expected[i].link) << i;
        }
    }

    CPSet m_set;
    CPListWHead* m_list = m_set.AppendNew<CPListWHead>();
    // Starts at -1 so that a count of 0 must have come from the reader.
    int m_failed = -1;
    int m_child = 0;
    int m_counter = 0;
};

TEST_F(PageObjects, ReadsEachKindWithItsFieldsAndStopsAtTheNextBackground)
{
    At<CBP_DOMdText>(0, 2, 0x0102)->SetInvOption(true);
    At<CBP_DOTsWert>(5, 2, 0x0202); // a value of information type 7
    // The column of this value is not its left edge: column 14 gives x 80, which is cell 10, four
    // cells further left.
    auto* value = At<CBP_DOWert>(14, 2, 0x0301);
    value->SetFormat(3);
    value->SetFlag(true);
    // 0x8001 comes out of GetParam1 as -32767, that is 32769 - 65536, so the first half is
    // sign-extended; the second stays 0xFFFE.
    At<CBP_DOZeit>(16, 2, 0x0304)->SetTextRef({0x8001, 0xFFFE});
    At<CBP_DOStatus>(0, 4, 0x0103);
    At<CBP_DOVerriegelung>(10, 4, 0x0501);
    Text(18, 4, u"Pump");
    Symbol(26, 2, 1, 1)->SetOption(true);
    m_list->AppendNew<CBP_Background>();
    At<CBP_DOMdText>(0, 6, 0x0102);

    EXPECT_TRUE(Read());
    EXPECT_EQ(m_failed, 0);
    // Reading stops on the second background: it and the pair behind it are the last three
    // children.
    EXPECT_EQ(m_child, m_list->GetChildCount() - 3);
    // Eight objects but a counter of 7: the static text is the one without a data object.
    EXPECT_EQ(m_counter, 7);
    ExpectObjects({{OBJ_KIND_MDTEXT, {0, 16, 32, 32}, 0x0102},
                   {OBJ_KIND_TSWERT, {40, 16, 80, 32}, 0x0202},
                   {OBJ_KIND_WERT, {80, 16, 120, 32}, 0x0301},
                   {OBJ_KIND_ZEIT, {128, 16, 192, 32}, 0x0304},
                   {OBJ_KIND_STATUS, {0, 32, 72, 48}, 0x0103},
                   {OBJ_KIND_VERRIEGELUNG, {80, 32, 136, 48}, 0x0501},
                   {OBJ_KIND_TEXT, {144, 32, 176, 48}, 0},
                   {OBJ_KIND_SYMBOL, {208, 16, 216, 24}, 0x0205}});
    EXPECT_EQ(Object(0).GetOption(), 0);
    EXPECT_EQ(Object(0).GetStartFlag(), 1);
    EXPECT_EQ(Object(1).GetOption(), 1);
    EXPECT_EQ(Object(1).GetStartFlag(), 0);
    EXPECT_EQ(Object(1).GetText(), "***  ");
    EXPECT_EQ(Object(1).GetLength(), 5);
    EXPECT_EQ(Object(2).GetParam1(), 3u);
    EXPECT_EQ(Object(2).GetParam2(), 1u);
    EXPECT_EQ(static_cast<std::int32_t>(Object(3).GetParam1()), -32767);
    EXPECT_EQ(Object(3).GetParam2(), 0xFFFEu);
    EXPECT_EQ(Object(5).GetOption(), 0);
    EXPECT_EQ(Object(6).GetText(), "Pump");
    EXPECT_EQ(Object(7).GetOption(), 1);
    for (int i = 0; i < 8; ++i)
        EXPECT_NE(Object(i).GetCurrentBitmap(), nullptr) << i;
}

TEST_F(PageObjects, BmValueWidthFollowsTheLinkedObjectsInformationKind)
{
    // The link list names, for objects 0 to 2, information kinds 10, 11 and 9.
    WriteHostFile("linklist.txt", "#LINKLIST 1\nhobj 0 65552\nhobj 1 65553\nhobj 2 65551\n");
    // Handles go by the object's number in reading order, not by its link. With width flag 0, kind
    // 10 gives 16 cells and kind 11 gives 32, which would be 256 pixels on a display of 240; the
    // two objects with flag 1 get 2 cells.
    At<CBP_DOBmWert>(0, 2, 0x0402)->SetWidthFlag(0);
    At<CBP_DOBmWert>(0, 4, 0x0403)->SetWidthFlag(0);
    At<CBP_DOBmWert>(16, 2, 0x0401)->SetWidthFlag(1);
    At<CBP_DOBmWert>(20, 2, 0)->SetWidthFlag(1); // object 3: no handle
    EXPECT_TRUE(Read());
    ExpectObjects({{OBJ_KIND_BMWERT, {0, 16, 128, 32}, 0x0402},
                   {OBJ_KIND_BMWERT, {0, 32, 240, 48}, 0x0403}, // 32 cells, cut to the display
                   {OBJ_KIND_BMWERT, {128, 16, 144, 32}, 0x0401},
                   {OBJ_KIND_BMWERT, {160, 16, 176, 32}, 0}});
    EXPECT_EQ(Object(0).GetLength(), 16);
    EXPECT_EQ(Object(0).GetParam1(), 0u);
    EXPECT_EQ(Object(0).GetParam2(), 10u);
    EXPECT_EQ(Object(2).GetParam1(), 1u);
    EXPECT_EQ(Object(3).GetParam2(), 0u);
}

// The seven counted failures come before the good text, so the test also proves that reading goes
// on after each of them.
TEST_F(PageObjects, MalformedPairsAreCountedAndLeaveNothingBehind)
{
    Position(0, 2);
    m_list->AppendNew<CPSidStruc>(999, 1999); // unknown structure
    Position(3, 2);
    m_list->AppendNew<CPInt>(5);                           // not a record at all
    At<CBP_DOWert>(2, 2, 0x0301);                          // left cell -2
    // Eight times INT_MAX does not fit an int, so this pair covers positions whose pixel value
    // would overflow.
    At<CBP_DOMdText>(INT_MAX, INT_MAX, 1);                 // far outside
    // Row 6 starts at y 48 and the text is 16 high, reaching 64, while the bottom row begins at
    // 56.
    At<CBP_DOMdText>(0, 6, 1);                             // over the bottom line
    Symbol(10, 2, 0, 1);                                   // no width
    Symbol(12, 2, 2, 1, 3)->GetStateList()->EraseChild(2); // two states, three counted
    At<CBP_DOMdText>(20, 2, 0x0102);
    Text(21, 2, u"Overlaps"); // dropped without being counted
    EXPECT_FALSE(Read());
    EXPECT_EQ(m_failed, 7);
    ExpectObjects({{OBJ_KIND_MDTEXT, {160, 16, 192, 32}, 0x0102}});
    // The flag goes to the first object accepted, not to the first pair read.
    EXPECT_EQ(Object(0).GetStartFlag(), 1);
    EXPECT_EQ(m_counter, 1);
    EXPECT_EQ(m_child, m_list->GetChildCount());
}

TEST_F(PageObjects, ALonePositionEndsThePageAtTheNextBackground)
{
    At<CBP_DOMdText>(0, 2, 0x0102);
    Position(10, 2);
    m_list->AppendNew<CBP_Background>();
    // Starting at 5 shows that the counter goes on from the value passed in: one good object makes
    // 6.
    EXPECT_FALSE(Read(5));
    EXPECT_EQ(m_failed, 1);
    // The background stands where the record should be and is left unread, so the next page can
    // begin there.
    EXPECT_EQ(m_child, m_list->GetChildCount() - 1);
    EXPECT_EQ(m_counter, 6);
}

TEST_F(PageObjects, SymbolStatesRenderFromSet201WithTheirCodesBounded)
{
    CBP_AnimatedSymbol* symbol = Symbol(0, 2, 2, 1, 2);
    // Codes count from 1: code 1 is pattern 0 and code 3 is pattern 2.
    symbol->GetState(0)->SetCodes({1, 3, 2}); // third code beyond the cells
    symbol->GetState(0)->SetCodeCount(1000);  // more than the list holds
    symbol->GetState(1)->SetCodes({0, 300});  // no code, past the byte
    EXPECT_TRUE(Read());
    ASSERT_EQ(ObjectCount(), 1);
    const CQuObject& object = Object(0);
    const plat::MonoBitmap* first = object.GetStateBitmap(0);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->GetSize(), (plat::Size{16, 8}));
    // Pattern j has row 1 equal to j; a set pixel of row 1 is white.
    EXPECT_EQ(first->Bits()[first->BytesPerRow()], static_cast<std::uint8_t>(~0));
    // Code 3 gives pattern 2, whose row 1 is 0x02; inverted, since ink is black, it reads 0xFD.
    EXPECT_EQ(first->Bits()[first->BytesPerRow() + 1], static_cast<std::uint8_t>(~2));
    const plat::MonoBitmap* second = object.GetStateBitmap(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Bits()[0], 0x00); // code 0: pattern 0
    EXPECT_EQ(second->Bits()[1], 0x00); // a value past 256 reads as code 0
    EXPECT_EQ(object.GetStateBitmap(2), nullptr);
}

class LargeDisplay : public PageObjects
{
  protected:
    LargeDisplay()
    {
        Frame().m_env.m_geometry.width = 320;
        Frame().m_env.m_geometry.height = 240;
        edit.ResetPages();
    }
};

TEST_F(LargeDisplay, ASymbolCoversAtMost400Cells)
{
    Symbol(0, 2, 20, 20);
    // 20 by 21 makes 420 cells. It would fit beside the first symbol, from y 16 to 184, so the
    // size alone turns it down; 401 by 1 is one cell over the limit and also wider than the
    // display.
    Symbol(20, 2, 20, 21);
    Symbol(20, 2, 401, 1);
    EXPECT_FALSE(Read());
    EXPECT_EQ(m_failed, 2);
    ExpectObjects({{OBJ_KIND_SYMBOL, {0, 16, 160, 176}, 0x0205}});
}

} // namespace
