// Writing a page's objects as display records: the record of each kind, the
// order, the objects the device cannot take, and the numbers of static texts.
#include "devicelink/pageobjectwriter.h"
#include "devicelink/transfersteps.h"
#include "hostapi/displayrecords.h"
#include "hostapi/parset.h"
#include "hostsim/parsetdump.h"
#include "model/displaypage.h"
#include "model/quobject.h"
#include "tests/support/devicerig.h"

#include <gtest/gtest.h>

namespace {

// One object to place on a page, measured in cells so that the positions in the expected records
// can be read off directly; fields left out stay 0.
struct ObjectSpec
{
    std::uint16_t kind;
    plat::Rect cells; // left, top, right, bottom in cells
    std::uint16_t option = 0;
    std::uint32_t link = 0;
    std::uint32_t param1 = 0;
    std::uint32_t param2 = 0;
};

// Holds a display list containing nothing but its head, and pages to fill. Tests add objects,
// write them into the list and compare its dump. m_child and m_numbers carry over from one write
// to the next, so pages written in turn continue the same list.
class PageObjectWriter : public testing::Test
{
  protected:
    PageObjectWriter()
    {
        edit.ResetPages();
        m_list = m_set.AppendNew<CPListWHead>();
        m_list->AppendNew<CBP_DisplayHead>();
    }

    CDisplayPage& Page(int i) { return *edit.Pages().GetPage(i); }
    // Returns the object as the page holds it, so a test can go on changing it. The reference is
    // good only until the object is removed or the pages are reset.
    CQuObject& Add(int page, const ObjectSpec& spec)
    {
        const plat::Rect& c = spec.cells;
        // A cell is 8 pixels each way, so cells {4, 2, 5, 3} become the pixel rectangle {32, 16,
        // 40, 24}.
        auto object = std::make_unique<CQuObject>(
            spec.kind, plat::Rect{c.left * 8, c.top * 8, c.right * 8, c.bottom * 8});
        object->SetOption(spec.option);
        object->SetLink(spec.link);
        object->SetParam1(spec.param1);
        object->SetParam2(spec.param2);
        Page(page).AddObject(std::move(object));
        // The pointer was moved into the page, so the object is fetched back as the page's last
        // one.
        return *Page(page).GetObjectAt(Page(page).GetObjectCount() - 1);
    }
    // The rectangle is one cell wide for each character, trailing blanks included, and two rows
    // high: "Pump  " at column 0 ends at column 6.
    CQuObject& AddText(int page, int column, int row, const std::string& text)
    {
        const int cells = static_cast<int>(text.size());
        CQuObject& object = Add(page, {OBJ_KIND_TEXT, {column, row, column + cells, row + 2}});
        object.SetText(text);
        return object;
    }
    int WriteObjects(int page)
    {
        // Starts at -1, which no test expects, so a call that never sets the count is noticed.
        int failed = -1;
        const bool ok = edit.Transfer().ExportDataObjects(*m_list, page, failed, m_child);
        // Success must mean exactly that no object failed; the count itself goes back to the test.
        EXPECT_EQ(ok, failed == 0);
        return failed;
    }
    int WriteTexts(int page)
    {
        int failed = -1;
        const bool ok = edit.Transfer().ExportStaticTexts(m_set, *m_list, page, failed, m_child, m_numbers);
        EXPECT_EQ(ok, failed == 0);
        return failed;
    }
    // The pairs written, one line each, as the command-line host shows them.
    std::string Pairs() const
    {
        const std::string dump = hostsim::DumpDisplayList(m_set, *m_list);
        // Drops the dump's first line, leaving the lines the tests compare. Without a line break,
        // npos + 1 wraps to 0 and the whole dump is returned.
        return dump.substr(dump.find('\n') + 1);
    }

    detest::DeviceRig edit;
    CPSet m_set;
    CPListWHead* m_list = nullptr;
    // Position in the list for the next record; it starts at 1 because child 0 is the head.
    int m_child = 1;
    UniTextNumbers m_numbers;
};

TEST_F(PageObjectWriter, DataObjectsBecomeTheRecordsOfTheirKinds)
{
    Add(0, {OBJ_KIND_MDTEXT, {0, 2, 4, 4}, 0, 0x0102});
    Add(0, {OBJ_KIND_BITMAP, {4, 2, 5, 3}});
    Add(0, {OBJ_KIND_TSWERT, {5, 2, 10, 4}, 1, 0x0202});
    // The value is placed by its last column: cells 3 to 8 give column 7, not 3. Option 0 comes
    // out as inverted 1, and option 1 in the TS value above as inverted 0.
    Add(0, {OBJ_KIND_WERT, {3, 4, 8, 6}, 0, 0x0301, 2, 5});
    // Both parameters are wider than their fields. The low word of 0xFFFF8001 gives 32769, while
    // 0x10002 splits into 2 for the reference and 1 for the extra value.
    Add(0, {OBJ_KIND_ZEIT, {12, 4, 20, 6}, 0, 0x0304, 0xFFFF8001u, 0x10002});
    AddText(0, 20, 2, "Pump");
    Add(0, {OBJ_KIND_BMWERT, {20, 4, 24, 6}, 1, 0x0401, 0, 10});
    Add(0, {OBJ_KIND_BMWERT, {24, 4, 26, 6}, 0, 0x0402, 7});
    Add(0, {OBJ_KIND_STATUS, {0, 6, 9, 8}, 5, 0x0103});
    Add(0, {OBJ_KIND_VERRIEGELUNG, {10, 6, 17, 8}, 1, 0x0501});

    EXPECT_EQ(WriteObjects(0), 0);
    // Ten objects were added, but the bitmap and the static text are not written here. The other
    // eight advance the position by two each, from 1 to 17.
    EXPECT_EQ(m_child, 17);
    EXPECT_EQ(Pairs(), "    at 0,2: message text link 0x0102 inverted 1\n"
                       "    at 5,2: TS value link 0x0202 inverted 0\n"
                       "    at 7,4: value link 0x0301 inverted 1 format 2 flag 1\n"
                       "    at 12,4: time link 0x0304 inverted 1 ref 32769:2 extra 1\n"
                       "    at 20,4: BM value link 0x0401 inverted 0 width flag 0\n"
                       "    at 24,4: BM value link 0x0402 inverted 1 width flag 1\n"
                       "    at 0,6: status link 0x0103 inverted 0\n"
                       "    at 10,6: interlocking link 0x0501\n");
}

TEST_F(PageObjectWriter, SymbolsOfEveryKindCarryTheirStateCodesPlusOne)
{
    CQuObject& lamp = Add(0, {OBJ_KIND_SYMBOL2, {26, 2, 28, 4}, 1, 0x0205});
    // One code for each of the 2 x 2 cells. State 2 is never set and state 3 has a single code;
    // the cells without a code are expected as 0.
    lamp.SetStateCodes(0, {3, 4, 5, 6});
    lamp.SetStateCodes(1, {0, 0, 0, 0});
    lamp.SetStateCodes(3, {9}); // a picture smaller than the object
    CQuObject& texts = Add(0, {OBJ_KIND_ANWTEXT, {0, 2, 1, 3}, 0, 0x0102});
    for (unsigned k = 0; k < 4; ++k)
        texts.SetStateCodes(k, {static_cast<std::uint8_t>(254 - k)});

    EXPECT_EQ(WriteObjects(0), 0);
    EXPECT_EQ(Pairs(), "    at 26,2: symbol 2 x 2 link 0x0205 option 1 charset 201 states 4\n"
                       "      state 0: 3 4 5 6\n"
                       "      state 1: 0 0 0 0\n"
                       "      state 2: 0 0 0 0\n"
                       "      state 3: 9 0 0 0\n"
                       "    at 0,2: symbol 1 x 1 link 0x0102 option 0 charset 201 states 4\n"
                       "      state 0: 254\n"
                       "      state 1: 253\n"
                       "      state 2: 252\n"
                       "      state 3: 251\n");
}

TEST_F(PageObjectWriter, TheObjectWithTheStartFlagGoesFirst)
{
    // A page already holds two objects after the reset, so the first one added has index 2. Links
    // are set equal to the indices, which makes the order readable in the dump.
    for (int i = 2; i <= 6; ++i)
        Add(0, {OBJ_KIND_STATUS, {0, i - 2, 9, i - 1}, 0, static_cast<std::uint32_t>(i)});
    // Of two flagged objects only the first moves to the front; object 6 keeps its place behind 4.
    Page(0).GetObjectAt(5)->SetStartFlag(1);
    Page(0).GetObjectAt(6)->SetStartFlag(1);
    EXPECT_EQ(objwriter::ObjectOrder(Page(0)), (std::vector<int>{5, 2, 3, 4, 6}));

    EXPECT_EQ(WriteObjects(0), 0);
    EXPECT_EQ(Pairs(), "    at 0,3: status link 0x0005 inverted 1\n"
                       "    at 0,0: status link 0x0002 inverted 1\n"
                       "    at 0,1: status link 0x0003 inverted 1\n"
                       "    at 0,2: status link 0x0004 inverted 1\n"
                       "    at 0,4: status link 0x0006 inverted 1\n");
}

TEST_F(PageObjectWriter, ObjectsTheDeviceCannotTakeFailAndLeaveNoRecord)
{
    const struct
    {
        const char* what;
        ObjectSpec spec;
    } cases[] = {
        {"unknown kind", {12, {0, 2, 4, 4}}},
        {"symbol of 420 cells", {OBJ_KIND_SYMBOL, {0, 0, 21, 20}}},
        {"symbol narrower than a cell", {OBJ_KIND_SYMBOL, {0, 0, 0, 1}}},
    };
    // The cases share one fixture, so pages, position and list are put back each time. The valid
    // object added second shows that a failure does not stop the rest.
    for (const auto& c : cases) {
        edit.ResetPages();
        Add(0, c.spec);
        Add(0, {OBJ_KIND_VERRIEGELUNG, {10, 6, 17, 8}, 0, 0x0501});
        m_child = 1;
        while (m_list->GetChildCount() > 1)
            m_list->EraseChild(1);
        EXPECT_EQ(WriteObjects(0), 1) << c.what;
        // Only the interlocking record advances the position, from 1 to 3; the failed object
        // leaves no gap.
        EXPECT_EQ(m_child, 3) << c.what;
        EXPECT_EQ(Pairs(), "    at 10,6: interlocking link 0x0501\n") << c.what;
    }
}

TEST_F(PageObjectWriter, APageWithoutObjectsAddsNothing)
{
    AddText(0, 0, 2, "A");
    EXPECT_EQ(WriteObjects(0), 0);
    EXPECT_EQ(m_child, 1);
    // Index 2 is the text just added. The two objects the page started with produce no text record
    // either.
    Page(0).RemoveObject(2);
    EXPECT_EQ(WriteTexts(0), 0);
    EXPECT_EQ(m_list->GetChildCount(), 1);
}

TEST_F(PageObjectWriter, StaticTextsAreStoredOnceWithoutTrailingBlanks)
{
    m_set.SetUniText({800, 7}, u"Pump");
    // With the highest number already in use, the first new text has to take 65534.
    m_set.SetUniText({800, 0xFFFF}, u"Motor M1");
    m_set.SetUniText({800, 0x7FFF}, u"Edge");
    edit.Pages().InsertPage(1);
    AddText(0, 0, 2, "Pump  ");
    AddText(0, 6, 2, "Valve");
    AddText(0, 12, 2, "Motor M1");
    AddText(0, 0, 4, "Edge");
    // Once its blank is cut, this equals the text stored from page 0 and shares its number, 65534.
    // "Gate" is new and gets 65533.
    AddText(1, 3, 4, "Valve ");
    AddText(1, 9, 4, "Gate");

    EXPECT_EQ(WriteTexts(0), 0);
    EXPECT_EQ(WriteTexts(1), 0);
    EXPECT_EQ(Pairs(), "    at 0,2: text 800:7 \"Pump\"\n"
                       "    at 6,2: text 800:65534 \"Valve\"\n"
                       "    at 12,2: text 800:65535 \"Motor M1\"\n"
                       "    at 0,4: text 800:32767 \"Edge\"\n"
                       "    at 3,4: text 800:65534 \"Valve\"\n"
                       "    at 9,4: text 800:65533 \"Gate\"\n");
    // Three texts were there before, and only "Valve" and "Gate" were added.
    EXPECT_EQ(m_set.GetUniTextDirEntry(800, false)->GetTexts().size(), 5u);
}

TEST_F(PageObjectWriter, AFullDirectoryFailsANewTextInsteadOfReusingANumber)
{
    // Uses up every number from 0x8000 to 0xFFFF. The counter is 32 bits wide because a 16-bit one
    // would wrap to 0 and never end the loop.
    for (std::uint32_t n = 0x8000; n <= 0xFFFF; ++n) {
        const std::string text = std::to_string(n);
        m_set.SetUniText({800, static_cast<std::uint16_t>(n)}, std::u16string(text.begin(), text.end()));
    }
    m_set.SetUniText({800, 5}, u"Old");
    // "New" finds no free number and fails, although numbers below 0x8000 are unused; "Old" is
    // still matched to its number 5.
    AddText(0, 0, 2, "New");
    AddText(0, 6, 2, "Old");
    EXPECT_EQ(WriteTexts(0), 1);
    EXPECT_EQ(Pairs(), "    at 6,2: text 800:5 \"Old\"\n");
    EXPECT_EQ(m_set.GetUniText({800, 0x8000}), u"32768");
}

TEST(TextNumbers, TheFreeNumberComesFromTheTopAndNeverRepeats)
{
    std::vector<std::uint16_t> allButLowest;
    for (std::uint32_t n = 0x8001; n <= 0xFFFF; ++n)
        allButLowest.push_back(static_cast<std::uint16_t>(n));
    std::vector<std::uint16_t> all = allButLowest;
    all.push_back(0x8000);
    const struct
    {
        std::vector<std::uint16_t> used;
        std::uint16_t expected;
    } cases[] = {
        {{}, 0xFFFF}, {{0xFFFF, 5}, 0xFFFE}, {{0xFFFF, 0xFFFD}, 0xFFFE}, {allButLowest, 0x8000}, {all, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDisplayTransfer::FindFreeTextNumber(c.used), c.expected) << c.used.size();
}

TEST(TextNumbers, ANumberHandedOutIsNotGivenAgainEvenBeforeTheSetShowsIt)
{
    CPSet set;
    UniTextNumbers numbers;
    // Starts at 1 so that the reset to 0 by a search without a directory can be seen.
    std::uint16_t number = 1;
    EXPECT_FALSE(CDisplayTransfer::FindUniText(set, numbers, number, "Pump", 800, false));
    EXPECT_EQ(number, 0);
    EXPECT_EQ(set.GetUniTextDirEntry(800, false), nullptr) << "made without being asked to";

    // False means the text was not found; the number is then only a proposal, and the set does not
    // contain "Pump" yet.
    EXPECT_FALSE(CDisplayTransfer::FindUniText(set, numbers, number, "Pump", 800, true));
    EXPECT_EQ(number, 0xFFFF) << "an empty directory";
    // Taking the number is what reserves it. The set still lacks "Pump", yet the next search
    // proposes 0xFFFE.
    numbers.Take(800, number);
    EXPECT_FALSE(CDisplayTransfer::FindUniText(set, numbers, number, "Gate", 800, true));
    EXPECT_EQ(number, 0xFFFE);

    // Titles and second titles always get their directory.
    EXPECT_FALSE(CDisplayTransfer::FindUniText(set, numbers, number, "T", 322, false));
    EXPECT_NE(set.GetUniTextDirEntry(322, false), nullptr);
    set.SetUniText({315, 3}, u"STATION 1");
    EXPECT_TRUE(CDisplayTransfer::FindUniText(set, numbers, number, "STATION 1", 315, false));
    EXPECT_EQ(number, 3);
}

} // namespace
