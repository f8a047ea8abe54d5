// What linking decides without the dialog: the rows an object of each kind
// is offered, the row of its current link, and what a link to a data object
// of each information kind does to the object.
#include "editview/dialogs/linkchoice.h"
#include "model/docache.h"
#include "model/quobject.h"
#include "platform/stringtable.h"
#include "tests/editview/linkfixture.h"
#include "tests/support/modelfixture.h"
#include "tests/support/scopedcodepage.h"

#include <gtest/gtest.h>

namespace {

// Exercises ListLinkRows and ApplyLink with no window involved. The fixture fills a data-object
// cache; a test makes an object that lies on no page, sets the state, text or parameters linking
// must react to, links it by the display text of a cache entry and checks what changed. Rows are
// indices into the cache's entries, so both functions must be given the same cache. The cell size
// matches the factor 8 in Make, so an object made for 5 cells is 40 pixels wide and measures as 5
// cells here.
constexpr plat::Size kCell{8, 8};

class LinkChoice : public ::testing::Test
{
  protected:
    LinkChoice()
    {
        // The last test expects this string, cut or filled to the object's width, after a link to
        // Position.
        plat::StringTable::Run().Set(3121, "TS.00");
        EXPECT_TRUE(detest::FillCache(cache));
    }

    std::unique_ptr<CQuObject> Make(std::uint16_t kind, int cells = 2) const
    {
        return std::make_unique<CQuObject>(kind, plat::Rect{0, 16, 8 * cells, 24}, model.Context());
    }

    // Turns the cache indices of the rows into display texts, so that the expectations do not
    // depend on where an entry stands in the cache.
    std::vector<std::string> RowTexts(const LinkRows& rows) const
    {
        std::vector<std::string> texts;
        for (const int i : rows.entries)
            texts.push_back(cache.GetEntries()[static_cast<std::size_t>(i)].strText);
        return texts;
    }

    // Links object to the first entry of that display text.
    void LinkTo(CQuObject& object, const std::string& text, int columns = 30)
    {
        const auto& entries = cache.GetEntries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].strText == text) {
                ApplyLink(object, cache, static_cast<int>(i), {columns, {}});
                return;
            }
        }
        // FAIL() returns from this helper alone: with an unknown text the object stays unlinked
        // and the calling test goes on to its own checks.
        FAIL() << text;
    }

    detest::ModelFixture model;
    CDOCache cache;
};

TEST_F(LinkChoice, OffersTheDataObjectsThatFitTheKindAndPreselectsTheLink)
{
    struct Case
    {
        std::uint16_t kind;
        int cells;
        std::uint32_t link;
        std::vector<std::string> rows;
        // A position within rows, not an index into the cache; -1 when no row is chosen.
        int preselected;
    };
    const std::vector<Case> cases = {
        {OBJ_KIND_WERT, 5, 0x0201, {"Current", "Voltage", "Shadow"}, 0},
        // Two rows share the address: the later one is chosen.
        {OBJ_KIND_WERT, 5, 0x0202, {"Current", "Voltage", "Shadow"}, 2},
        {OBJ_KIND_BMWERT, 2, 0x0302, {"Energy", "Counter"}, 1},
        {OBJ_KIND_TSWERT, 5, 0, {"Hidden", "Position"}, -1},
        // A one-cell four-state object may also take a text of information kind 6.
        {OBJ_KIND_SYMBOL, 2, 0x0103, {"Breaker", "Isolator", "Tap"}, 2},
        {OBJ_KIND_SYMBOL, 1, 0x0101, {"Breaker", "Isolator", "Tap", "Hidden", "Position"}, 0},
        // A link the list does not hold is offered no row, and stays.
        {OBJ_KIND_ANWTEXT, 2, 0x7777, {"Breaker", "Isolator", "Tap", "Hidden", "Position"}, -1},
    };
    for (const Case& c : cases) {
        auto object = Make(c.kind, c.cells);
        object->SetLink(c.link);
        const LinkRows rows = ListLinkRows(cache, *object, kCell);
        EXPECT_EQ(RowTexts(rows), c.rows) << c.kind;
        EXPECT_EQ(rows.preselected, c.preselected) << c.kind;
        EXPECT_EQ(object->GetLink(), c.link);
    }
}

TEST_F(LinkChoice, BeforeTheFirstReadAMessageTextIsOfferedThePlaceholders)
{
    const CDOCache fresh;
    auto object = Make(OBJ_KIND_MDTEXT);
    const LinkRows rows = ListLinkRows(fresh, *object, kCell);
    ASSERT_EQ(rows.entries.size(), 2u);
    // The row is already a cache index, which is what ApplyLink takes; 10 is the address of the
    // first placeholder.
    ApplyLink(*object, fresh, rows.entries[0], {30, {}});
    EXPECT_EQ(object->GetLink(), 10u);
    EXPECT_EQ(object->GetLinkText(), fresh.GetLinkText(10));
}

TEST_F(LinkChoice, ABmValueTakesTheWidthOfItsDataObject)
{
    struct Case
    {
        // Goes into param 1 before linking. Choice 0 gives Energy 16 cells and Counter 8; choice 1
        // gives a quarter of that, 4 and 2.
        std::uint32_t widthChoice;
        const char* target;
        int columns;
        int width;
    };
    const std::vector<Case> cases = {
        {0, "Energy", 30, 16},
        {1, "Energy", 30, 4},
        {0, "Counter", 30, 8},
        {1, "Counter", 30, 2},
        // Never wider than the display.
        {0, "Energy", 10, 10},
    };
    for (const Case& c : cases) {
        auto object = Make(OBJ_KIND_BMWERT);
        object->SetParam1(c.widthChoice);
        object->SetText("BM");
        LinkTo(*object, c.target, c.columns);
        EXPECT_EQ(object->GetLength(), c.width) << c.target;
        // The old text stays at the left and blanks fill the new width: 16 cells give BM and 14
        // blanks, 2 cells give BM alone.
        EXPECT_EQ(object->GetText(), "BM" + std::string(static_cast<std::size_t>(c.width) - 2, ' '));
        // The std::string on one side makes this compare characters; two char pointers would
        // compare addresses.
        EXPECT_EQ(object->GetParam2(), c.target == std::string("Energy") ? 10u : 9u);
        EXPECT_EQ(object->GetLink(), c.target == std::string("Energy") ? 0x0301u : 0x0302u);
        EXPECT_EQ(object->GetLinkText(), "Bay, " + std::string(c.target) + ", Kind");
    }
}

TEST_F(LinkChoice, ABmValueTextIsCutWithoutSplittingADoubleByteCharacter)
{
    detest::ScopedCodePage codePage(932);
    auto object = Make(OBJ_KIND_BMWERT);
    object->SetParam1(1);
    // Width choice 1 with Energy leaves 4 bytes, and the fourth is 0x82, the lead byte of a
    // two-byte character in code page 932. A blank takes its place, since a lead byte without its
    // second byte is no character. The x after \xa0 ends the escape because it is no hex digit; a
    // letter from a to f there would be read into the escape.
    object->SetText("abc\x82\xa0xyz");
    LinkTo(*object, "Energy");
    EXPECT_EQ(object->GetText(), "abc ");
}

TEST_F(LinkChoice, AStateTextObjectLeavesTheStatesATwoValuedDataObjectLacks)
{
    struct Case
    {
        int state;
        const char* target;
        int newState;
        // Whether states 0 and 3 lose their texts and pictures. That follows from the data object,
        // not from the current state: state 2 linked to Breaker stays 2, yet both are blanked.
        bool blanked;
    };
    const std::vector<Case> cases = {
        {3, "Breaker", 1, true},
        {0, "Isolator", 1, true},
        {2, "Breaker", 2, true},
        {3, "Tap", 3, false},
    };
    for (const Case& c : cases) {
        auto object = Make(OBJ_KIND_ANWTEXT);
        object->SetState(static_cast<unsigned>(c.state));
        // "xx" differs from state text 1, so where the state changes, the comparison below passes
        // only if linking has rewritten the shown text.
        object->SetText(c.state == 2 ? "10" : "xx");
        LinkTo(*object, c.target);
        EXPECT_EQ(object->GetState(), c.newState) << c.target;
        if (c.state != c.newState) {
            EXPECT_EQ(object->GetText(), object->GetStateText1());
        }
        EXPECT_EQ(object->GetStateText0(), c.blanked ? "  " : "00");
        EXPECT_EQ(object->GetStateText3(), c.blanked ? "  " : "11");
        EXPECT_EQ(object->GetStateText1(), "01");
        if (c.blanked) {
            for (unsigned s : {0u, 3u}) {
                // A state has a picture beside its text; reading it back shows that the blanking
                // reached both.
                ASSERT_NE(object->GetStateBitmap(s), nullptr);
                EXPECT_EQ(model.ReadText(*object->GetStateBitmap(s)), "  ");
            }
        }
    }
}

TEST_F(LinkChoice, AFourStateObjectLeavesAStateItsDataObjectLacks)
{
    struct Case
    {
        int state;
        const char* target;
        int newState;
        const char* text;
    };
    // A four-state object falls back to state 0, where a state text object goes to state 1, and
    // its text becomes "0". If the state survives, the text is not touched.
    const std::vector<Case> cases = {
        {3, "Isolator", 0, "0"},
        {3, "Breaker", 0, "0"},
        {3, "Tap", 3, "kept"},
        {1, "Isolator", 1, "kept"},
    };
    for (const Case& c : cases) {
        auto object = Make(OBJ_KIND_SYMBOL);
        object->SetState(static_cast<unsigned>(c.state));
        object->SetText("kept");
        LinkTo(*object, c.target);
        EXPECT_EQ(object->GetState(), c.newState) << c.target;
        EXPECT_EQ(object->GetText(), c.text) << c.target;
    }
}

TEST_F(LinkChoice, AValueKeepsOnlyAFormatItsDataObjectOffers)
{
    struct Case
    {
        // Format 2 is the fallback: 1 survives Current but becomes 2 with Voltage, 3 survives
        // Voltage but becomes 2 with Current, and 1 with Shadow also ends at 2.
        std::uint32_t format;
        const char* target;
        std::uint32_t newFormat;
        std::uint32_t param2;
    };
    // Current offers the value-4 display type, Voltage the value-2 one.
    const std::vector<Case> cases = {
        {1, "Current", 1, 7}, {1, "Voltage", 2, 7}, {3, "Voltage", 3, 7},
        {3, "Current", 2, 7}, {2, "Current", 2, 7}, {1, "Shadow", 2, 0},
    };
    for (const Case& c : cases) {
        auto object = Make(OBJ_KIND_WERT, 5);
        object->SetParam1(c.format);
        // Cleared first, so that the 7 found after linking to Current or Voltage was written by
        // the link.
        object->SetParam2(0);
        LinkTo(*object, c.target);
        EXPECT_EQ(object->GetParam1(), c.newFormat) << c.format << " " << c.target;
        EXPECT_EQ(object->GetParam2(), c.param2) << c.target;
    }
}

TEST_F(LinkChoice, ATsValueShowsStarsForAHiddenDataObject)
{
    // Both texts fill the object's cells, whatever its width.
    const std::pair<int, std::pair<std::string, std::string>> widths[] = {
        {5, {"***  ", "TS.00"}}, {2, {"**", "TS"}}, {7, {"***    ", "TS.00  "}}};
    for (const auto& [width, texts] : widths) {
        auto object = Make(OBJ_KIND_TSWERT, width);
        object->SetLength(static_cast<std::uint16_t>(width));
        // The same object is linked twice, so the second link also has to replace the stars of the
        // first.
        LinkTo(*object, "Hidden");
        EXPECT_EQ(object->GetText(), texts.first) << width;
        LinkTo(*object, "Position");
        EXPECT_EQ(object->GetText(), texts.second) << width;
    }
}

} // namespace
