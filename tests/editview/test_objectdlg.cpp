// The property dialogs driven as the user drives them: opened on an object
// of each kind, values changed, then OK or Cancel; after each, the object,
// the undo stack and the document's modified flag.
#include "editview/dialogs/objectdlg.h"
#include "model/displaypage.h"
#include "model/docache.h"
#include "model/quobject.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"
#include "tests/editview/dialogscript.h"
#include "tests/support/modelfixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// What a dialog may change of an object, to compare before and after.
struct Record
{
    std::string text;
    int option;
    int start;
    std::uint32_t param1;
    std::uint32_t param2;
    // Compares the five members above. Length, state and link are not among them, so a test that
    // depends on those checks them itself.
    bool operator==(const Record&) const = default;
};

Record Of(const CQuObject& object)
{
    // The values fill the members in the order of their declaration. Option and start flag have
    // the same type, as do the two params, so a swapped pair would still compile.
    return {object.GetText(), object.GetOption(), object.GetStartFlag(), object.GetParam1(),
            object.GetParam2()};
}

// Starts each test with fresh pages and a saved document. Place puts objects on the current page,
// Link gives them a data object in entries, and the dialogs reach both through the context from
// FromView. Messages are recorded in model.messages, where tests count them.
class ObjectDialogs : public ::testing::Test
{
  protected:
    ObjectDialogs()
    {
        // The value format test expects a hint that is not empty for format 2, so the string needs
        // a text.
        plat::StringTable::Run().Set(IDS_FORMAT_MEASURED_HINT, "As measured");
        model.ResetPages();
        model.Pages().MarkSaved();
    }

    // left and top are pixels, while length counts cells of 8 pixels: length 5 at left 16 gives a
    // rectangle from 16 to 56.
    CQuObject& Place(std::uint16_t kind, int left, int top, std::uint16_t length)
    {
        auto object = std::make_unique<CQuObject>(kind, plat::Rect{left, top, left + 8 * length, top + 8},
                                                  model.Context());
        object->SetLength(length);
        CQuObject& placed = *object;
        // The page owns the object from here on. The reference is good as long as the page keeps
        // that object, so after an undo the object is read from the page again.
        model.Pages().GetCurrentPage()->AddObject(std::move(object));
        return placed;
    }

    ObjectDialogContext FromView()
    {
        ObjectDialogContext context;
        context.pages = &model.Pages();
        context.undoLevels = 10;
        // At level 1 the option box is hidden, so the tests that tick it need a higher level.
        context.operatingLevel = 3;
        context.displayLoaded = true;
        // Points at the vector itself, not at its elements, so it stays valid when Link makes the
        // vector grow.
        context.doEntries = &entries;
        context.displayWidth = 240;
        return context;
    }

    // Entry and object share the address, which is how a dialog gets from the object to the
    // information kind. Entries pile up, so a test that links the same address again clears the
    // list first.
    void Link(CQuObject& object, std::uint32_t address, std::uint32_t infoKind)
    {
        CDOEntry entry;
        entry.dwObjAdr = address;
        entry.dwInfoArt = infoKind;
        entries.push_back(entry);
        object.SetLink(address);
    }

    std::size_t UndoSteps() const { return static_cast<std::size_t>(model.Pages().GetUndoCount()); }
    bool Modified() const { return model.Pages().IsDocModified(); }

    static void Show(QDialog& dlg)
    {
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }
    static void Press(QDialog& dlg, const char* button)
    {
        QTest::mouseClick(dlg.findChild<QPushButton*>(button), Qt::LeftButton);
    }
    // Controls carry their number in decimal as object name, so IDC_ constants and plain numbers
    // both work. findChild gives null if the number or the control class does not match.
    template <typename Control> static Control* Find(QDialog& dlg, int id)
    {
        return dlg.findChild<Control*>(QString::number(id));
    }
    // Emptied first, because a full field refuses keystrokes. The text is then typed, so that the
    // field's limit is put to work on it.
    static void Retype(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        detest::TypeText(edit, text);
    }

    detest::ModelFixture model;
    std::vector<CDOEntry> entries;
};

TEST_F(ObjectDialogs, EachDataKindWritesOnOkAsOneUndoStepAndNothingOnCancel)
{
    struct Case
    {
        std::uint16_t kind;
        int text;   // the text edit
        int option; // 0: none
        int start;
        QString typed; // empty: the text is shown only
        // What the object holds after OK with 5 cells: "1.5" gets two blanks, "ABCDEFG" loses its
        // last two characters, and a text that cannot be edited stays "AB".
        std::string stored;
    };
    const std::vector<Case> cases = {
        {OBJ_KIND_MDTEXT, 1052, 1053, 1054, "", "AB"},
        {OBJ_KIND_TSWERT, 1056, 1057, 1058, "", "AB"},
        {OBJ_KIND_WERT, 1060, 1062, 1063, "1.5", "1.5  "},
        {OBJ_KIND_ZEIT, 1065, 1068, 1069, "12:00", "12:00"},
        {OBJ_KIND_BMWERT, 1071, 1074, 1075, "ABCDEFG", "ABCDE"},
        {OBJ_KIND_STATUS, 1077, 1078, 1079, "", "AB"},
        {OBJ_KIND_VERRIEGELUNG, 1081, 0, 1082, "", "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Drops the undo step left by the case before, so that the count of one below holds for
        // each case by itself.
        model.ResetPages();
        model.Pages().MarkSaved();
        CQuObject& object = Place(c.kind, 16, 24, 5);
        // A text shown only stays as it is: the blanks that would fill its
        // field show nothing.
        object.SetText("AB");
        // Taken after SetText, as this is what Cancel must leave and the undo must bring back.
        const Record before = Of(object);

        // Cancel goes first with the same changes entered as for OK, so anything it wrote would
        // show against before. OK then starts from an untouched object.
        for (const bool ok : {false, true}) {
            CDataObjectDlg dlg(object, FromView());
            Show(dlg);
            auto* text = Find<QLineEdit>(dlg, c.text);
            ASSERT_NE(text, nullptr);
            // An empty typed text stands for a kind whose text field is disabled.
            EXPECT_EQ(text->isEnabled(), !c.typed.isEmpty());
            if (!c.typed.isEmpty())
                Retype(text, c.typed);
            if (c.option != 0)
                Find<QCheckBox>(dlg, c.option)->setChecked(true);
            Find<QCheckBox>(dlg, c.start)->setChecked(true);
            Press(dlg, ok ? "1" : "2");
            EXPECT_FALSE(dlg.isVisible());
            if (!ok) {
                EXPECT_EQ(Of(object), before);
                EXPECT_EQ(UndoSteps(), 0u);
                EXPECT_FALSE(Modified());
            }
        }
        EXPECT_EQ(object.GetText(), c.stored);
        // Kinds without an option box, marked 0 in the table, must keep the option they had.
        EXPECT_EQ(object.GetOption(), c.option != 0 ? 1 : before.option);
        EXPECT_EQ(object.GetStartFlag(), 1);
        EXPECT_EQ(UndoSteps(), 1u);
        EXPECT_TRUE(Modified());
        // The undo step gives the object as it was.
        model.Pages().OnEditUndoLayout();
        const CDisplayPage& page = *model.Pages().GetCurrentPage();
        EXPECT_EQ(Of(*page.GetObjectAt(page.GetObjectCount() - 1)), before);
    }
}

// A keystroke into a field its text already fills is refused whole; the
// text shown from the start is what the field's limit compares with.
TEST_F(ObjectDialogs, AKeystrokeIntoAFullFieldKeepsItsText)
{
    struct Case
    {
        std::uint16_t kind;
        int text;
        std::string shown;
        // Where the caret stands when the key comes. At the start, a field that took it might push
        // out the last character or overwrite the first; at the end, it might grow to a sixth.
        Qt::Key at;
    };
    const std::vector<Case> cases = {
        {OBJ_KIND_WERT, 1060, "000.0", Qt::Key_Home},
        {OBJ_KIND_WERT, 1060, "000.0", Qt::Key_End},
        {OBJ_KIND_BMWERT, 1071, "ABCDE", Qt::Key_Home},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown + " " + std::to_string(c.at));
        model.ResetPages();
        CQuObject& object = Place(c.kind, 16, 24, 5);
        object.SetText(c.shown);
        CDataObjectDlg dlg(object, FromView());
        Show(dlg);
        auto* text = Find<QLineEdit>(dlg, c.text);
        ASSERT_NE(text, nullptr);
        text->setFocus();
        QTest::keyClick(text, c.at);
        detest::TypeText(text, "1");
        EXPECT_EQ(text->text().toStdString(), c.shown);
        // Room made first takes the keystroke.
        QTest::keyClick(text, Qt::Key_Home);
        // Delete frees one place at the start: "000.0" becomes "00.0", and the typed 1 makes it
        // "100.0".
        QTest::keyClick(text, Qt::Key_Delete);
        detest::TypeText(text, "1");
        EXPECT_EQ(text->text().toStdString(), "1" + c.shown.substr(1));
    }
}

TEST_F(ObjectDialogs, ValueFormatsFollowTheDataObjectAndTheHintFollowsTheChoice)
{
    CQuObject& value = Place(OBJ_KIND_WERT, 16, 24, 5);
    value.SetParam1(2);
    {
        // The last argument decides what can be chosen: 7 gives three formats here, and the 0 of
        // the second dialog gives none.
        CDOWertDlg dlg(value, FromView(), 7);
        Show(dlg);
        auto* formats = Find<QComboBox>(dlg, IDC_WERT_FORMAT);
        auto* hint = Find<QLabel>(dlg, IDC_WERT_HINT);
        ASSERT_EQ(formats->count(), 3);
        EXPECT_EQ(formats->currentData().toInt(), 2);
        EXPECT_FALSE(hint->text().isEmpty());
        // Looked up by the item's data, which holds the format number, so the test does not depend
        // on the order in the box.
        formats->setCurrentIndex(formats->findData(1));
        EXPECT_TRUE(hint->text().isEmpty());
        Find<QCheckBox>(dlg, IDC_WERT_FLAG)->setChecked(true);
        Retype(Find<QLineEdit>(dlg, 1060), "12");
        Press(dlg, "1");
        EXPECT_FALSE(dlg.isVisible());
    }
    EXPECT_EQ(value.GetParam1(), 1u);
    // The check box ends up in param 2, the chosen format in param 1.
    EXPECT_EQ(value.GetParam2(), 1u);
    EXPECT_EQ(value.GetText(), "12   ");
    // Padding is no cut: nothing to tell.
    EXPECT_TRUE(model.messages->shown.empty());

    // No display types: nothing to choose, and the format stays the
    // object's own, so that the OK is no edit.
    CDOWertDlg dlg(value, FromView(), 0);
    Show(dlg);
    EXPECT_FALSE(Find<QComboBox>(dlg, IDC_WERT_FORMAT)->isEnabled());
    Press(dlg, "1");
    EXPECT_EQ(value.GetParam1(), 1u);
    // Still the one step of the first dialog: the second OK found nothing to change.
    EXPECT_EQ(UndoSteps(), 1u);
}

TEST_F(ObjectDialogs, TimeNumbersOutOfRangeKeepTheDialogOpenWithNothingWritten)
{
    CQuObject& time = Place(OBJ_KIND_ZEIT, 16, 24, 8);
    const Record before = Of(time);
    CDOZeitDlg dlg(time, FromView());
    Show(dlg);
    // Each pair breaks one number: 32768 is one too many for the first, "x" is no number, and
    // 65536 is one too many for the second. The rounds share one dialog, so each also shows that
    // the refusal before it left the dialog working.
    for (const auto& [first, second] :
         std::vector<std::pair<QString, QString>>{{"32768", "0"}, {"x", "0"}, {"0", "65536"}}) {
        // Without this the count of one would fail from the second round on.
        model.messages->shown.clear();
        // Both fields are typed anew, so that the wrong value of the round before does not cause
        // the next refusal.
        Retype(Find<QLineEdit>(dlg, IDC_ZEIT_NUMBER1), first);
        Retype(Find<QLineEdit>(dlg, IDC_ZEIT_NUMBER2), second);
        Press(dlg, "1");
        EXPECT_TRUE(dlg.isVisible()) << first.toStdString() << " " << second.toStdString();
        ASSERT_EQ(model.messages->shown.size(), 1u);
        EXPECT_EQ(model.messages->shown[0].stringId, IDS_INT_RANGE);
    }
    EXPECT_EQ(Of(time), before);
    EXPECT_EQ(UndoSteps(), 0u);
    EXPECT_FALSE(Modified());

    // The largest numbers that are accepted, each one below a refused one. They go to param 1 and
    // param 2 together, in a single undo step.
    Retype(Find<QLineEdit>(dlg, IDC_ZEIT_NUMBER1), "32767");
    Retype(Find<QLineEdit>(dlg, IDC_ZEIT_NUMBER2), "65535");
    Press(dlg, "1");
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(time.GetParam1(), 32767u);
    EXPECT_EQ(time.GetParam2(), 65535u);
    EXPECT_EQ(UndoSteps(), 1u);
}

TEST_F(ObjectDialogs, LevelOneHidesTheOptionAndKeepsIt)
{
    CQuObject& status = Place(OBJ_KIND_STATUS, 16, 24, 4);
    status.SetOption(1);
    ObjectDialogContext context = FromView();
    context.operatingLevel = 1;
    CDOStatusDlg dlg(status, context);
    Show(dlg);
    // isHidden() tells whether the box itself was hidden, whereas isVisible() would also be false
    // for a box whose parent is not shown. 1078 is the option box of this kind, as in the table of
    // the first test.
    EXPECT_TRUE(Find<QCheckBox>(dlg, 1078)->isHidden());
    Press(dlg, "1");
    // OK has to write back the option the user could not see, not a cleared one.
    EXPECT_EQ(status.GetOption(), 1);
}

TEST_F(ObjectDialogs, AGalleryTemplateChangesAloneWithoutUndo)
{
    CQuObject& onPage = Place(OBJ_KIND_STATUS, 16, 24, 4);
    // Set so that the check at the end can tell whether an OK on the template takes the flag away
    // from an object on the page.
    onPage.SetStartFlag(1);
    CQuObject templ(OBJ_KIND_MDTEXT, {0, 0, 32, 8}, model.Context());
    templ.SetLength(4);
    templ.SetStartFlag(1);
    ObjectDialogContext context = FromView();
    // Null pages tell the dialog that its object lies on no page: there is no undo step, and the
    // start box is closed while the flag keeps its value.
    context.pages = nullptr;
    CDOMdTextDlg dlg(templ, context);
    Show(dlg);
    EXPECT_FALSE(Find<QCheckBox>(dlg, 1054)->isEnabled());
    Find<QCheckBox>(dlg, 1053)->setChecked(true);
    Press(dlg, "1");
    EXPECT_EQ(templ.GetOption(), 1);
    EXPECT_EQ(templ.GetStartFlag(), 1);
    EXPECT_EQ(onPage.GetStartFlag(), 1);
    EXPECT_EQ(UndoSteps(), 0u);
    EXPECT_FALSE(Modified());
}

TEST_F(ObjectDialogs, FourStateDialogShowsTheStatesOfItsDataObject)
{
    CQuObject& symbol = Place(OBJ_KIND_SYMBOL, 16, 24, 2);
    struct Case
    {
        std::uint32_t infoKind; // 0: not linked
        bool loaded;
        // How many state buttons remain. Kind 2 takes one away, but only with a display loaded;
        // without one the same link shows four, like an object with no link.
        int shown;
    };
    for (const Case& c : std::vector<Case>{{0, true, 4}, {2, true, 3}, {2, false, 4}, {5, true, 4}}) {
        // The symbol outlives the rounds, so the entry and the link of the round before must go
        // first. Otherwise address 40 would stand in the list twice, with different kinds.
        entries.clear();
        symbol.SetLink(0);
        if (c.infoKind != 0)
            Link(symbol, 40, c.infoKind);
        ObjectDialogContext context = FromView();
        context.displayLoaded = c.loaded;
        CAnimatedSymbolDlg dlg(symbol, context);
        Show(dlg);
        int shown = 0;
        for (int i = 0; i < 4; ++i) {
            const bool visible = !Find<QPushButton>(dlg, IDC_ANIM_STATE_FIRST + i)->isHidden();
            // A caption must come and go with its button, or a label would stand beside an empty
            // place.
            EXPECT_EQ(!Find<QLabel>(dlg, IDC_ANIM_CAPTION_FIRST + i)->isHidden(), visible);
            shown += visible ? 1 : 0;
        }
        EXPECT_EQ(shown, c.shown) << c.infoKind << " " << c.loaded;
        if (c.infoKind == 0 || !c.loaded) {
            EXPECT_EQ(Find<QLabel>(dlg, IDC_ANIM_CAPTION_FIRST + 2)->text(), "10");
        }
        Press(dlg, "2");
    }
    EXPECT_EQ(UndoSteps(), 0u);

    // Ticking the two boxes must not move the symbol to another state, so the state is noted
    // before OK.
    const int state = symbol.GetState();
    CAnimatedSymbolDlg dlg(symbol, FromView());
    Show(dlg);
    Find<QCheckBox>(dlg, IDC_ANIM_OPTION)->setChecked(true);
    Find<QCheckBox>(dlg, IDC_ANIM_START)->setChecked(true);
    Press(dlg, "1");
    EXPECT_EQ(symbol.GetOption(), 1);
    EXPECT_EQ(symbol.GetStartFlag(), 1);
    EXPECT_EQ(symbol.GetState(), state);
    EXPECT_EQ(UndoSteps(), 1u);
    EXPECT_TRUE(Modified());

    // Taking OK by itself leaves the object as it was, as one step.
    CAnimatedSymbolDlg automatic(symbol, FromView(), true);
    automatic.show();
    // No button is pressed here: the third argument makes the dialog accept by itself, and the
    // wait keeps events running until it has closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !automatic.isVisible(); }));
    EXPECT_EQ(automatic.result(), QDialog::Accepted);
    EXPECT_EQ(symbol.GetOption(), 1);
}

TEST_F(ObjectDialogs, StateTextsTakeTheLongestWidthAndTheChosenState)
{
    // The left edge is at 80 and the neighbour on the same row at 160, so (160 - 80) / 8 = 10
    // cells are free, although the object itself covers 2.
    CQuObject& states = Place(OBJ_KIND_ANWTEXT, 80, 24, 2);
    // An object on the row ten cells on leaves ten cells of room.
    Place(OBJ_KIND_STATUS, 160, 24, 4);
    const std::string before = states.GetStateText2();
    {
        CStateTextDlg dlg(states, FromView());
        Show(dlg);
        EXPECT_EQ(Find<QLineEdit>(dlg, IDC_STATE_FIELD_WIDTH)->text(), "10");
        Retype(Find<QLineEdit>(dlg, IDC_STATE_TEXT_FIRST), "ABCDEFGHIJKL");
        // Twelve characters are typed and the last two are refused, as the width field says 10.
        EXPECT_EQ(Find<QLineEdit>(dlg, IDC_STATE_TEXT_FIRST)->text(), "ABCDEFGHIJ");
        Retype(Find<QLineEdit>(dlg, IDC_STATE_TEXT_FIRST + 2), "Z");
        Press(dlg, "2");
    }
    EXPECT_EQ(states.GetStateText2(), before);
    EXPECT_EQ(UndoSteps(), 0u);
    EXPECT_FALSE(Modified());

    CStateTextDlg dlg(states, FromView());
    Show(dlg);
    // "ABC", the longest, sets the common width of 3. "A" then gets two blanks, and the empty
    // text, which is accepted, becomes three.
    const std::array<QString, 4> typed = {"A", "", "ABC", "AB "};
    for (int i = 0; i < 4; ++i)
        Retype(Find<QLineEdit>(dlg, IDC_STATE_TEXT_FIRST + i), typed[static_cast<std::size_t>(i)]);
    Find<QAbstractButton>(dlg, IDC_STATE_CHOICE_FIRST + 2)->setChecked(true);
    Press(dlg, "1");
    EXPECT_EQ(states.GetStateText0(), "A  ");
    EXPECT_EQ(states.GetStateText1(), "   ");
    EXPECT_EQ(states.GetStateText2(), "ABC");
    EXPECT_EQ(states.GetStateText3(), "AB ");
    EXPECT_EQ(states.GetLength(), 3);
    EXPECT_EQ(states.GetState(), 2);
    // The chosen state becomes the current one, so the object's own text and the picture of that
    // state have to follow the text just typed.
    EXPECT_EQ(states.GetText(), "ABC");
    ASSERT_NE(states.GetStateBitmap(2), nullptr);
    EXPECT_EQ(model.ReadText(*states.GetStateBitmap(2)), "ABC");
    EXPECT_EQ(UndoSteps(), 1u);
    EXPECT_TRUE(Modified());
}

TEST_F(ObjectDialogs, StateTextsOfATwoValuedDataObjectCloseStatesZeroAndThree)
{
    CQuObject& states = Place(OBJ_KIND_ANWTEXT, 16, 24, 2);
    // State 0 is one that information kind 3 lacks, so the dialog has to move the choice to state
    // 1 as it opens.
    states.SetState(0);
    Link(states, 41, 3);
    CStateTextDlg dlg(states, FromView());
    Show(dlg);
    EXPECT_TRUE(Find<QAbstractButton>(dlg, IDC_STATE_CHOICE_FIRST + 1)->isChecked());
    for (const int i : {0, 3}) {
        EXPECT_FALSE(Find<QLineEdit>(dlg, IDC_STATE_TEXT_FIRST + i)->isEnabled());
        EXPECT_FALSE(Find<QAbstractButton>(dlg, IDC_STATE_CHOICE_FIRST + i)->isEnabled());
        // Trimmed, because a closed field may hold blanks as wide as the object.
        EXPECT_TRUE(Find<QLineEdit>(dlg, IDC_STATE_TEXT_FIRST + i)->text().trimmed().isEmpty());
    }
    Press(dlg, "1");
    // Nothing but OK was pressed: the choice made on opening reaches the object with it. Linking a
    // state text object in state 0 to Isolator ends in state 1 as well.
    EXPECT_EQ(states.GetState(), 1);
}

} // namespace
