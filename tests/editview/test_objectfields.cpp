// What the object dialogs load, check and store, without widgets: texts fit
// to their fields by cells, the controls each kind offers, the value
// formats, the time ranges, the start flag, the state captions and pictures,
// and the state texts.
#include "editview/dialogs/objectfields.h"
#include "model/displaypage.h"
#include "model/docache.h"
#include "model/quobject.h"
#include "res/resourceids.h"
#include "tests/support/modelfixture.h"
#include "tests/support/scopedcodepage.h"

#include <gtest/gtest.h>

namespace {

// Exercises the functions behind the object dialogs on objects built in memory, with no dialog
// opened. Data fields travel from LoadDataFields through CheckDataFields to StoreDataFields, state
// texts from LoadStateTexts or FitStateTexts to StoreStateTexts, and the remaining functions
// answer single questions about formats, captions, picture sizes and the start flag. Many tests
// walk a table of inputs with the results they must give. MakeObject supplies a bare object 8
// units wide per character; tests that need pages or drawn state pictures take them from a
// ModelFixture.
std::unique_ptr<CQuObject> MakeObject(std::uint16_t kind, std::uint16_t length,
                                      const CModelContext& context = {})
{
    auto object = std::make_unique<CQuObject>(kind, plat::Rect{16, 16, 16 + 8 * length, 24}, context);
    object->SetLength(length);
    return object;
}

TEST(ObjectFields, TextsFitTheirFieldByCellsAndNeverSplitACharacter)
{
    struct Case
    {
        int codePage;
        std::string text;
        int width;
        std::string fitted;
    };
    const std::vector<Case> cases = {
        {1252, "AB", 4, "AB  "},
        {1252, "ABCDEF", 4, "ABCD"},
        {1252, "", 3, "   "},
        {1252, "ABC", 0, ""},
        // Far wider than the text: filled to the very end.
        {1252, "A", 30, "A" + std::string(29, ' ')},
        // A double-byte character that would be cut in two gives way to a blank.
        {932, "a\x82\xa0", 2, "a "},
        {932, "a\x82\xa0", 3, "a\x82\xa0"},
    };
    for (const Case& c : cases) {
        // The code page has to be in force while FitToCells runs, because it decides where
        // characters end: the bytes 82 A0 are two characters of one cell under 1252 but one
        // character of two cells under 932.
        detest::ScopedCodePage cp(c.codePage);
        EXPECT_EQ(FitToCells(c.text, c.width), c.fitted) << c.text << " in " << c.width;
    }
}

TEST(ObjectFields, EachKindOffersItsControls)
{
    struct Case
    {
        int kind;
        bool fromView;
        int level;
        bool textEditable;
        bool optionShown;
        bool startEnabled;
    };
    // In these rows the start flag follows fromView and text editing follows the kind. The option
    // needs more than level 3: the interlocking row has that level and still shows none. The two
    // MDTEXT rows show the same kind with option and start flag both on and both off.
    const std::vector<Case> cases = {
        {OBJ_KIND_MDTEXT, true, 3, false, true, true},
        {OBJ_KIND_TSWERT, true, 3, false, true, true},
        {OBJ_KIND_WERT, true, 3, true, true, true},
        {OBJ_KIND_ZEIT, false, 3, true, true, false},
        {OBJ_KIND_BMWERT, true, 1, true, false, true},
        {OBJ_KIND_STATUS, true, 1, false, false, true},
        {OBJ_KIND_VERRIEGELUNG, true, 3, false, false, true},
        {OBJ_KIND_MDTEXT, false, 1, false, false, false},
    };
    for (const Case& c : cases) {
        const DataDialogSetup setup = SetupDataDialog(c.kind, c.fromView, c.level);
        EXPECT_EQ(setup.textEditable, c.textEditable) << c.kind;
        EXPECT_EQ(setup.optionShown, c.optionShown) << c.kind << " level " << c.level;
        EXPECT_EQ(setup.startEnabled, c.startEnabled) << c.kind;
    }
}

TEST(ObjectFields, StoringWritesEachKindsParametersAndTellsOfACut)
{
    // Value: no format chosen keeps the object's own; a text longer than the
    // field is cut and said to be, a shorter one is only padded.
    auto value = MakeObject(OBJ_KIND_WERT, 5);
    DataObjectFields fields = LoadDataFields(*value);
    fields.format = 0;
    fields.flag = true;
    fields.text = "12";
    // The result tells whether the text was cut, not whether storing worked, so false is the good
    // case for "12" in a field of five.
    EXPECT_FALSE(StoreDataFields(*value, fields));
    EXPECT_EQ(value->GetText(), "12   ");
    // Nothing in this test sets the 2: it is what the new object already held, and storing format
    // 0 left it there. The flag lands in the second parameter as 1.
    EXPECT_EQ(value->GetParam1(), 2u);
    EXPECT_EQ(value->GetParam2(), 1u);
    fields.text = "1234567";
    fields.format = 3;
    // Seven characters go into a field of five, so "67" is lost and the function returns true. The
    // rest is stored all the same, including format 3, which now replaces the 2.
    EXPECT_TRUE(StoreDataFields(*value, fields));
    EXPECT_EQ(value->GetText(), "12345");
    EXPECT_EQ(value->GetParam1(), 3u);

    auto time = MakeObject(OBJ_KIND_ZEIT, 8);
    fields = LoadDataFields(*time);
    // Both numbers sit at the top of their ranges, so a store that narrowed them to a signed
    // 16-bit value would turn 65535 into -1 and show up here.
    fields.number1 = 32767;
    fields.number2 = 65535;
    StoreDataFields(*time, fields);
    EXPECT_EQ(time->GetParam1(), 32767u);
    EXPECT_EQ(time->GetParam2(), 65535u);

    // An interlocking object has no option to store.
    auto interlock = MakeObject(OBJ_KIND_VERRIEGELUNG, 6);
    interlock->SetOption(1);
    fields = LoadDataFields(*interlock);
    // The dialog value disagrees with the object on purpose. Had the store written the option, it
    // would have fallen from 1 to 0.
    fields.option = false;
    StoreDataFields(*interlock, fields);
    EXPECT_EQ(interlock->GetOption(), 1);
}

TEST(ObjectFields, BmWidthChoiceFromAFileIsAlwaysOneOfTheTwo)
{
    auto bm = MakeObject(OBJ_KIND_BMWERT, 4);
    for (const auto& [stored, shown] :
         std::vector<std::pair<std::uint32_t, int>>{{0, 0}, {1, 1}, {7, 0}, {0xFFFFFFFF, 0}}) {
        bm->SetParam1(stored);
        DataObjectFields fields = LoadDataFields(*bm);
        EXPECT_EQ(fields.widthChoice, shown) << stored;
        // Storing writes back what was loaded, so a stray value is normalised by a plain load and
        // store: 7 is shown as choice 0 and ends up in the object as 0.
        StoreDataFields(*bm, fields);
        EXPECT_EQ(bm->GetParam1(), static_cast<std::uint32_t>(shown)) << stored;
    }
}

TEST(ObjectFields, TimeNumbersOutsideTheirRangesAreRefused)
{
    struct Case
    {
        long number1;
        long number2;
        int control; // 0: accepted
        // Compared only when an error is reported; the accepted rows leave it at 0 without meaning
        // a limit.
        long high;
    };
    // Rows that break the second number keep the first at a valid 5, so the reported control can
    // only come from the second check. Each limit is tried on the last value inside and the first
    // one outside: 32767 passes and 32768 does not.
    const std::vector<Case> cases = {
        {0, 0, 0, 0},
        {32767, 65535, 0, 0},
        {32768, 0, IDC_ZEIT_NUMBER1, 32767},
        {-1, 0, IDC_ZEIT_NUMBER1, 32767},
        {5, 65536, IDC_ZEIT_NUMBER2, 65535},
        {5, -1, IDC_ZEIT_NUMBER2, 65535},
    };
    for (const Case& c : cases) {
        DataObjectFields fields;
        fields.number1 = c.number1;
        fields.number2 = c.number2;
        const std::optional<FieldRangeError> error = CheckDataFields(OBJ_KIND_ZEIT, fields);
        // An assertion rather than an expectation, so a row with the wrong outcome ends the test
        // before its details are compared.
        ASSERT_EQ(error.has_value(), c.control != 0) << c.number1 << "/" << c.number2;
        if (error) {
            EXPECT_EQ(error->control, c.control);
            EXPECT_EQ(error->low, 0);
            EXPECT_EQ(error->high, c.high);
        }
        // Other kinds have no numbers to check.
        EXPECT_FALSE(CheckDataFields(OBJ_KIND_WERT, fields).has_value());
    }
}

TEST(ObjectFields, FormatsFollowTheDisplayTypesInTheirOwnOrder)
{
    using Items = std::vector<std::pair<int, int>>;
    // The key is a set of bits and the pairs are the expected string and format number. Bit 2
    // alone gives percent, yet 7 lists percent last, so the order is that of the format numbers
    // and not of the bits. 5 is 4 + 1 and leaves percent out; 8 has none of the three bits and
    // gives an empty list.
    const std::vector<std::pair<std::uint32_t, Items>> cases = {
        {0, {}},
        {8, {}},
        {7, {{IDS_FORMAT_SCALED, 1}, {IDS_FORMAT_MEASURED, 2}, {IDS_FORMAT_PERCENT, 3}}},
        {2, {{IDS_FORMAT_PERCENT, 3}}},
        {5, {{IDS_FORMAT_SCALED, 1}, {IDS_FORMAT_MEASURED, 2}}},
    };
    for (const auto& [types, expected] : cases) {
        Items items;
        for (const FormatItem& item : FormatItems(types))
            items.emplace_back(item.stringId, item.format);
        EXPECT_EQ(items, expected) << types;
    }
    // A hint exists for format 2; the 0 returned for formats 1 and 0 means there is no hint string
    // to show.
    EXPECT_EQ(FormatHint(2), IDS_FORMAT_MEASURED_HINT);
    EXPECT_EQ(FormatHint(1), 0);
    EXPECT_EQ(FormatHint(0), 0);
}

TEST(ObjectFields, StartFlagIsExclusiveOnAPageAndAloneOnATemplate)
{
    detest::ModelFixture model;
    model.ResetPages();
    CDisplayPage& page = *model.Pages().GetCurrentPage();
    // A reset page already holds objects of its own, so the new ones are addressed relative to the
    // count taken before they are added.
    const int first = page.GetObjectCount();
    page.AddObject(MakeObject(OBJ_KIND_MDTEXT, 4));
    page.AddObject(MakeObject(OBJ_KIND_STATUS, 4));
    // Set directly on the object, so that ApplyStartFlag on its neighbour finds an earlier holder
    // whose flag it must clear.
    page.GetObjectAt(first)->SetStartFlag(1);

    ApplyStartFlag(*page.GetObjectAt(first + 1), true, &page);
    EXPECT_EQ(page.GetObjectAt(first)->GetStartFlag(), 0);
    EXPECT_EQ(page.GetObjectAt(first + 1)->GetStartFlag(), 1);

    // A gallery template with the flag leaves the page's objects alone.
    auto templ = MakeObject(OBJ_KIND_MDTEXT, 4);
    // Without a page there is nothing to search for another holder, so just the template's own
    // flag changes.
    ApplyStartFlag(*templ, true, nullptr);
    EXPECT_EQ(templ->GetStartFlag(), 1);
    EXPECT_EQ(page.GetObjectAt(first + 1)->GetStartFlag(), 1);

    ApplyStartFlag(*page.GetObjectAt(first + 1), false, &page);
    EXPECT_EQ(page.GetObjectAt(first + 1)->GetStartFlag(), 0);
}

TEST(ObjectFields, StateCaptionsFollowTheLinkedInformationKind)
{
    // Address 10 appears twice with different kinds, 2 and then 4. A search that kept going to the
    // last match would return 4 for it instead of the expected 2.
    std::vector<CDOEntry> entries(3);
    entries[0].dwObjAdr = 10;
    entries[0].dwInfoArt = 2;
    entries[1].dwObjAdr = 11;
    entries[1].dwInfoArt = 5;
    entries[2].dwObjAdr = 10;
    entries[2].dwInfoArt = 4;
    auto symbol = MakeObject(OBJ_KIND_SYMBOL, 2);
    struct Case
    {
        std::uint32_t link;
        bool loaded;
        unsigned infoKind;
    };
    // The first entry of an address counts; without a loaded display none does.
    for (const Case& c :
         std::vector<Case>{{10, true, 2}, {11, true, 5}, {12, true, 0}, {10, false, 0}, {0, true, 0}}) {
        symbol->SetLink(c.link);
        EXPECT_EQ(LinkedInfoKind(*symbol, entries, c.loaded), c.infoKind) << c.link << " " << c.loaded;
    }

    const std::array<StateButton, 4> plain = StateButtons(0);
    const std::array<StateButton, 4> twoValued = StateButtons(2);
    for (int i = 0; i < 4; ++i) {
        const std::size_t s = static_cast<std::size_t>(i);
        // The caption is the state number in two binary digits: i / 2 gives the first and i % 2
        // the second, so state 2 reads "10". Information kind 2 hides just the last button, state
        // 3.
        EXPECT_EQ(plain[s].caption, (std::string{char('0' + i / 2), char('0' + i % 2)}));
        EXPECT_TRUE(plain[s].shown);
        EXPECT_EQ(twoValued[s].shown, i != 3);
    }
}

TEST(ObjectFields, StatePicturesFitTheButtonByTheSideThatOverflowsMore)
{
    struct Case
    {
        plat::Size picture;
        plat::Size shown;
    };
    // Pictures are only ever reduced here, and both sides by the same factor. 60 x 50 overflows
    // more in width, so the factor is 40 / 60 and the height becomes 33.3, cut to 33. 45 x 60
    // overflows in height and becomes 30 x 40, while 30 x 40 already fits and stays as it is.
    const std::vector<Case> cases = {
        {{100, 20}, {40, 8}}, {{20, 100}, {8, 40}}, {{60, 50}, {40, 33}},
        {{30, 40}, {30, 40}}, {{50, 10}, {40, 8}},  {{45, 60}, {30, 40}},
    };
    for (const Case& c : cases) {
        const plat::Size shown = FitPictureSize(c.picture, {40, 40});
        EXPECT_EQ(shown.cx, c.shown.cx) << c.picture.cx << "x" << c.picture.cy;
        EXPECT_EQ(shown.cy, c.shown.cy) << c.picture.cx << "x" << c.picture.cy;
    }
}

TEST(ObjectFields, StateTextsArePaddedToTheLongest)
{
    struct Case
    {
        std::array<std::string, 4> entered;
        std::array<std::string, 4> texts;
        int width;
    };
    // Blanks alone do not widen the field: with two blanks as the longest entry the width is 1,
    // not 2. It does not drop to 0 either, so even states without any visible character get one
    // cell.
    const std::vector<Case> cases = {
        {{"A", "", "ABC", "AB "}, {"A  ", "   ", "ABC", "AB "}, 3},
        {{"", "  ", "", ""}, {" ", " ", " ", " "}, 1},
        {{"ON", "OFF", "", "X"}, {"ON ", "OFF", "   ", "X  "}, 3},
    };
    for (const Case& c : cases) {
        const StateTextResult result = FitStateTexts(c.entered);
        EXPECT_EQ(result.texts, c.texts);
        EXPECT_EQ(result.width, c.width);
    }
}

TEST(ObjectFields, StateTextsOpenWithinTheRoomAndTwoValuedKindsCloseStatesZeroAndThree)
{
    detest::ModelFixture model;
    model.ResetPages();
    CDisplayPage& page = *model.Pages().GetCurrentPage();
    auto states = std::make_unique<CQuObject>(OBJ_KIND_ANWTEXT, plat::Rect{80, 24, 96, 32}, model.Context());
    // The page takes over ownership in the next line, which empties the unique_ptr; this pointer
    // keeps the object reachable for the rest of the test.
    CQuObject* object = states.get();
    page.AddObject(std::move(states));
    // 240 pixels of 8: 20 cells right of x 80, then an object at x 120 on the row.
    EXPECT_EQ(StateFieldRoom(page, *object, 240, {8, 8}), 20);
    page.AddObject(std::make_unique<CQuObject>(OBJ_KIND_STATUS, plat::Rect{120, 40, 160, 48}));
    EXPECT_EQ(StateFieldRoom(page, *object, 240, {8, 8}), 20) << "another row is no obstacle";
    page.AddObject(std::make_unique<CQuObject>(OBJ_KIND_STATUS, plat::Rect{120, 24, 160, 32}));
    // The obstacle begins at x 120, so the room from x 80 is 40 pixels, or 5 cells of 8. The limit
    // at 240 no longer matters.
    EXPECT_EQ(StateFieldRoom(page, *object, 240, {8, 8}), 5);
    // This one starts left of the field but reaches over x 80, and it shares just part of the row,
    // y 28 to 32. Such an overlap leaves no room at all.
    page.AddObject(std::make_unique<CQuObject>(OBJ_KIND_STATUS, plat::Rect{72, 28, 88, 36}));
    EXPECT_EQ(StateFieldRoom(page, *object, 240, {8, 8}), 0);

    object->SetStateText0("LONGER");
    object->SetState(0);
    // The 4 is the width in cells that the texts are cut to, and the 0 is an information kind that
    // leaves all four states open.
    const StateTextFields open = LoadStateTexts(*object, 4, 0);
    EXPECT_EQ(open.texts[0], "LONG");
    EXPECT_EQ(open.texts[1], object->GetStateText1());
    EXPECT_EQ(open.choice, 0);
    EXPECT_EQ(open.enabled, (std::array<bool, 4>{true, true, true, true}));

    // The object is still in state 0, which kind 3 closes, so the choice moves to state 1. The
    // closed states open as four blanks, although state 0 holds "LONGER" in the object.
    const StateTextFields twoValued = LoadStateTexts(*object, 4, 3);
    EXPECT_EQ(twoValued.choice, 1);
    EXPECT_EQ(twoValued.texts[0], "    ");
    EXPECT_EQ(twoValued.texts[3], "    ");
    EXPECT_EQ(twoValued.enabled, (std::array<bool, 4>{false, true, true, false}));
}

TEST(ObjectFields, StoredStateTextsRedrawOnlyTheStatesThatChanged)
{
    detest::ModelFixture model;
    CQuObject object(OBJ_KIND_ANWTEXT, {0, 0, 16, 8}, model.Context());
    // Kept to compare addresses later: the same pointer after storing shows that the picture of
    // state 1 was not replaced by a new one.
    const plat::MonoBitmap* kept = object.GetStateBitmap(1);
    ASSERT_NE(kept, nullptr);
    StateTextResult result;
    // State 1 keeps its text, and with it its picture.
    result.texts = {"ABC", object.GetStateText1(), "X  ", "   "};
    result.width = 3;
    // The last argument becomes the current state, and the object's own text follows it: with
    // state 2 chosen, GetText returns "X  ".
    StoreStateTexts(object, result, 2);
    EXPECT_EQ(object.GetStateText0(), "ABC");
    EXPECT_EQ(object.GetStateText2(), "X  ");
    EXPECT_EQ(object.GetLength(), 3);
    EXPECT_EQ(object.GetState(), 2);
    EXPECT_EQ(object.GetText(), "X  ");
    EXPECT_EQ(object.GetStateBitmap(1), kept);
    ASSERT_NE(object.GetStateBitmap(0), nullptr);
    // The new picture is read back as text, which shows that state 0 was really redrawn and not
    // merely given another string.
    EXPECT_EQ(model.ReadText(*object.GetStateBitmap(0)), "ABC");
}

} // namespace
